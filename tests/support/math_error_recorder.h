#pragma once
// Records the math errors reported while it lives; by default the program goes
// on, or each report ends it as the viewer's report does.
#include <string>
#include <utility>
#include <vector>

#include "runtime/checked_math.h"
#include "runtime/program_exit.h"

namespace curvola {

class MathErrorRecorder {
public:
    enum class AfterReport { go_on, end_program };

    explicit MathErrorRecorder(AfterReport after = AfterReport::go_on)
        : previous_(set_math_error_hook([this, after](std::string_view name, int kind) {
              errors.emplace_back(std::string(name), kind);
              if (after == AfterReport::end_program) exit_program(0);
          })) {}
    ~MathErrorRecorder() { set_math_error_hook(std::move(previous_)); }
    MathErrorRecorder(const MathErrorRecorder&) = delete;
    MathErrorRecorder& operator=(const MathErrorRecorder&) = delete;

    std::vector<std::pair<std::string, int>> errors;

private:
    MathErrorHook previous_;
};

}  // namespace curvola
