#pragma once
// The package's files and dialogs hold texts in fixed, blank-padded fields.
// These helpers make and undo the padding at that boundary.
#include <cstddef>
#include <string>
#include <string_view>

namespace curvola {

// A padded text as it is drawn or shown: trailing blanks gone, leading ones kept.
inline std::string_view without_trailing_blanks(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// `text` cut or blank-padded to `length` characters.
inline std::string padded_to(std::string_view text, std::size_t length) {
    std::string out(text.substr(0, length));
    out.resize(length, ' ');
    return out;
}

// `text` blank-padded to at least `length` characters; a longer text stays whole.
inline std::string padded_to_at_least(std::string_view text, std::size_t length) {
    std::string out(text);
    if (out.size() < length) out.resize(length, ' ');
    return out;
}

}  // namespace curvola
