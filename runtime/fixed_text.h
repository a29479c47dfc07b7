#pragma once
// The package's files and dialogs hold texts in fixed, blank-padded fields;
// the program holds them without their trailing blanks. These helpers make and
// undo the padding at that boundary, and fold the case of such a text.
#include <cstddef>
#include <string>
#include <string_view>

namespace curvola {

// A padded text as it is drawn or shown: trailing blanks gone, leading ones kept.
inline std::string_view without_trailing_blanks(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// What a field of `length` characters keeps of `text`, as the program holds
// it: the first `length` characters, trailing blanks gone, leading ones kept.
inline std::string cut_to_field(std::string_view text, std::size_t length) {
    return std::string(without_trailing_blanks(text.substr(0, length)));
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

// The one case fold of the program: "A" to "Z" as "a" to "z", every other
// byte as it is, whatever the user's locale.
constexpr char fold_case(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Replaces "A" to "Z" by "a" to "z"; every other byte stays.
inline void to_lower_ascii(std::string& text) {
    for (char& c : text) c = fold_case(c);
}

}  // namespace curvola
