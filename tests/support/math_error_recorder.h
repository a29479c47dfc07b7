#pragma once
// Records the math errors reported while it lives, instead of ending the program.
#include <string>
#include <utility>
#include <vector>

#include "runtime/checked_math.h"

namespace curvola {

class MathErrorRecorder {
public:
    MathErrorRecorder()
        : previous_(set_math_error_hook([this](std::string_view name, int kind) {
              errors.emplace_back(std::string(name), kind);
          })) {}
    ~MathErrorRecorder() { set_math_error_hook(std::move(previous_)); }
    MathErrorRecorder(const MathErrorRecorder&) = delete;
    MathErrorRecorder& operator=(const MathErrorRecorder&) = delete;

    std::vector<std::pair<std::string, int>> errors;

private:
    MathErrorHook previous_;
};

}  // namespace curvola
