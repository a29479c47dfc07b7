#include "runtime/text_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <system_error>
#include <utility>

#include "runtime/program_exit.h"

namespace curvola {
namespace fs = std::filesystem;

namespace {

// Longest quoted text that read_text accepts.
constexpr std::size_t quoted_text_limit = 2049;

// Names are compared by ASCII letter case only; other bytes must match exactly.
char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

// The directory part of `name` as written ("" for a bare name) and its last component.
struct SplitName {
    std::string directory;
    std::string entry;
};

SplitName split_name(const std::string& name) {
    const std::size_t slash = name.find_last_of('/');
    if (slash == std::string::npos) return {"", name};
    return {name.substr(0, slash + 1), name.substr(slash + 1)};
}

// Every entry of the directory whose name matches `entry` without regard to
// case, in name order.
std::vector<std::string> matching_entries(const SplitName& split) {
    std::vector<std::string> found;
    if (split.entry.empty() || split.entry == "." || split.entry == "..") return found;
    std::error_code ec;
    const fs::path directory = split.directory.empty() ? fs::path(".") : fs::path(split.directory);
    fs::directory_iterator it(directory, ec);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (same_name(candidate, split.entry)) found.push_back(std::move(candidate));
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool entry_exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A real field: [sign] (digits [. digits] | . digits) [(E|e|D|d) [sign] digits],
// or [sign] NaN / Inf / Infinity, the forms the number writers produce for
// values that are not finite. A value beyond the range of T reads as an
// infinity, one too small for it as zero: the IEEE rounding of the decimal.
template <class T>
bool parse_real(std::string_view field, T& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    const std::string_view body = field.substr(i);
    if (same_name(body, "nan")) {
        value = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    if (same_name(body, "inf") || same_name(body, "infinity")) {
        value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }

    std::string text;
    text.reserve(field.size());
    if (negative) text += '-';
    // Decimal order of the leading significant digit, for values out of range.
    long long order = 0;
    bool seen_significant = false;
    std::size_t digits = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i, ++digits) {
        text += field[i];
        if (seen_significant || field[i] != '0') {
            if (seen_significant) ++order;
            seen_significant = true;
        }
    }
    if (i < field.size() && field[i] == '.') {
        text += field[i++];
        long long zeros = 0;
        for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i, ++digits) {
            text += field[i];
            if (!seen_significant) {
                ++zeros;
                if (field[i] != '0') {
                    seen_significant = true;
                    order = -zeros;
                }
            }
        }
    }
    if (digits == 0) return false;
    if (i < field.size()) {
        const char letter = fold(field[i]);
        if (letter != 'e' && letter != 'd') return false;
        text += 'e';
        ++i;
        bool exponent_negative = false;
        if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
            exponent_negative = field[i] == '-';
            if (exponent_negative) text += '-';
            ++i;
        }
        const std::size_t first = i;
        long long exponent = 0;
        for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
            text += field[i];
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (field[i] - '0');
        }
        if (i == first || i != field.size()) return false;
        order += exponent_negative ? -exponent : exponent;
    }

    T parsed{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ptr != text.data() + text.size()) return false;
    if (result.ec == std::errc::result_out_of_range) {
        const T magnitude = order >= 0 ? std::numeric_limits<T>::infinity() : T(0);
        parsed = negative ? -magnitude : magnitude;
    } else if (result.ec != std::errc()) {
        return false;
    }
    value = parsed;
    return true;
}

// An integer field: an optionally signed string of digits within 32 bits.
bool parse_integer(std::string_view field, std::int32_t& value) {
    // from_chars takes a minus sign but no plus sign.
    const std::size_t i = !field.empty() && field[0] == '+' ? 1 : 0;
    const char* first = field.data() + i;
    const char* last = field.data() + field.size();
    if (first == last || (*first == '-' && first + 1 == last)) return false;
    std::int32_t parsed = 0;
    const auto result = std::from_chars(first, last, parsed);
    if (result.ec != std::errc() || result.ptr != last) return false;
    value = parsed;
    return true;
}

bool store(const ReadTarget& target, std::string_view field) {
    switch (target.kind()) {
        case ReadTarget::Kind::integer:
            return parse_integer(field, *static_cast<std::int32_t*>(target.pointer()));
        case ReadTarget::Kind::single:
            return parse_real(field, *static_cast<float*>(target.pointer()));
        case ReadTarget::Kind::real:
            return parse_real(field, *static_cast<double*>(target.pointer()));
    }
    return false;
}

std::string fitted(std::string text, std::size_t length) {
    text.resize(length, ' ');
    return text;
}

}  // namespace

std::string resolve_file_name(const std::string& name) {
    if (name.empty() || entry_exists(name)) return name;
    const SplitName split = split_name(name);
    const std::vector<std::string> found = matching_entries(split);
    if (found.empty()) return name;
    return split.directory + found.front();
}

// ---------------------------------------------------------------- TextReader

TextReader::TextReader(std::string content, std::string name)
    : content_(std::move(content)), name_(std::move(name)) {}

TextReader TextReader::from_string(std::string content, std::string name) {
    return TextReader(std::move(content), std::move(name));
}

std::optional<TextReader> TextReader::open(const std::string& name, OpenMode mode,
                                           OpenStatus* status) {
    auto fail = [status](OpenStatus why) -> std::optional<TextReader> {
        if (status) *status = why;
        return std::nullopt;
    };
    const std::string path = resolve_file_name(name);
    std::error_code ec;
    const fs::file_status entry = fs::status(path, ec);
    if (entry.type() == fs::file_type::not_found) {
        if (mode != OpenMode::create_if_missing) return fail(OpenStatus::not_found);
        std::ofstream created(path, std::ios::binary | std::ios::app);
        if (!created) return fail(OpenStatus::open_failed);
        if (status) *status = OpenStatus::ok;
        return TextReader(std::string(), name);
    }
    // Only a plain file is read: a directory, a device or a pipe is an open
    // failure (a pipe would block the program).
    if (ec || entry.type() != fs::file_type::regular) return fail(OpenStatus::open_failed);
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(OpenStatus::open_failed);
    std::ostringstream content;
    if (in.peek() != std::char_traits<char>::eof()) content << in.rdbuf();
    if (in.bad() || content.bad()) return fail(OpenStatus::open_failed);
    if (status) *status = OpenStatus::ok;
    return TextReader(std::move(content).str(), name);
}

TextReader TextReader::open_or_throw(const std::string& name, OpenMode mode) {
    OpenStatus status = OpenStatus::ok;
    std::optional<TextReader> reader = open(name, mode, &status);
    if (!reader) {
        throw RuntimeFileError(status == OpenStatus::not_found ? FileErrorKind::file_not_found
                                                               : FileErrorKind::open_failed,
                               name);
    }
    return std::move(*reader);
}

// The next line without its line end (LF or CR LF); false at the end of the text.
bool TextReader::next_line(std::string_view& line) {
    if (pos_ >= content_.size()) return false;
    const char* start = content_.data() + pos_;
    const std::size_t rest = content_.size() - pos_;
    const void* found = std::memchr(start, '\n', rest);
    std::size_t length = found ? static_cast<std::size_t>(static_cast<const char*>(found) - start) : rest;
    pos_ += found ? length + 1 : length;
    if (length > 0 && start[length - 1] == '\r') --length;
    line = std::string_view(start, length);
    return true;
}

// Values are separated by blanks or by one comma with blanks around it. Forms
// the package's files never use are read soundly as failures: an empty value
// (two commas in a row, or a comma opening a line), a repeat count (3*1.5) and
// a slash are conversion errors, never values left unchanged without notice.
template <class Store>
ReadStatus TextReader::read_values(std::size_t count, Store&& store_value) {
    std::string_view line;
    if (count == 0) return next_line(line) ? ReadStatus::ok : ReadStatus::end_of_file;
    std::size_t done = 0;
    while (next_line(line)) {
        std::size_t i = 0;
        while (done < count) {
            while (i < line.size() && is_blank(line[i])) ++i;
            if (i == line.size()) break;
            if (line[i] == ',') return ReadStatus::conversion_error;
            const std::size_t start = i;
            while (i < line.size() && !is_blank(line[i]) && line[i] != ',') ++i;
            if (!store_value(done, line.substr(start, i - start))) return ReadStatus::conversion_error;
            ++done;
            while (i < line.size() && is_blank(line[i])) ++i;
            if (i < line.size() && line[i] == ',') ++i;
        }
        if (done == count) return ReadStatus::ok;
    }
    return ReadStatus::end_of_file;
}

ReadStatus TextReader::read(std::span<const ReadTarget> targets) {
    return read_values(targets.size(),
                       [&](std::size_t k, std::string_view field) { return store(targets[k], field); });
}

ReadStatus TextReader::read_row(std::span<double> values) {
    return read_values(values.size(),
                       [&](std::size_t k, std::string_view field) { return parse_real(field, values[k]); });
}

ReadStatus TextReader::read_row(std::span<float> values) {
    return read_values(values.size(),
                       [&](std::size_t k, std::string_view field) { return parse_real(field, values[k]); });
}

ReadStatus TextReader::skip_line() {
    std::string_view line;
    return next_line(line) ? ReadStatus::ok : ReadStatus::end_of_file;
}

ReadStatus TextReader::read_line(std::string& line) {
    std::string_view text;
    if (!next_line(text)) return ReadStatus::end_of_file;
    line.assign(text);
    return ReadStatus::ok;
}

ReadStatus TextReader::read_fixed_real(int width, float& value) {
    std::string_view line;
    if (!next_line(line)) return ReadStatus::end_of_file;
    const std::size_t length = width > 0 ? std::min(line.size(), static_cast<std::size_t>(width)) : 0;
    std::string field;
    for (char c : line.substr(0, length))
        if (c != ' ' && c != '\t') field += c;
    if (field.empty()) {
        value = 0.0f;
        return ReadStatus::ok;
    }
    return parse_real(std::string_view(field), value) ? ReadStatus::ok : ReadStatus::conversion_error;
}

ReadStatus TextReader::read_text(std::string& text, std::size_t length) {
    std::string_view line;
    std::size_t i = 0;
    // Blanks and empty lines before the text are passed over.
    for (;;) {
        if (!next_line(line)) return ReadStatus::end_of_file;
        i = 0;
        while (i < line.size() && is_blank(line[i])) ++i;
        if (i < line.size()) break;
    }
    const char quote = line[i];
    if (quote != '"' && quote != '\'') {
        // Unquoted: the first word. A comma or slash at once gives an empty text.
        std::size_t end = i;
        while (end < line.size() && !is_blank(line[end]) && line[end] != ',' && line[end] != '/') ++end;
        text = fitted(std::string(line.substr(i, end - i)), length);
        return ReadStatus::ok;
    }
    std::string collected;
    ++i;
    for (;;) {
        for (; i < line.size(); ++i) {
            if (line[i] == quote) {
                if (i + 1 < line.size() && line[i + 1] == quote) {
                    ++i;  // a doubled quote stands for one
                } else {
                    text = fitted(std::move(collected), length);
                    return ReadStatus::ok;
                }
            }
            if (collected.size() == quoted_text_limit) return ReadStatus::conversion_error;
            collected += line[i];
        }
        // A line end inside the quotes adds nothing.
        if (!next_line(line)) return ReadStatus::end_of_file;
        i = 0;
    }
}

void TextReader::require(ReadStatus status) const {
    if (status == ReadStatus::ok) return;
    throw RuntimeFileError(status == ReadStatus::conversion_error ? FileErrorKind::conversion_error
                                                                  : FileErrorKind::end_of_file,
                           name_);
}

bool TextReader::at_end() const { return pos_ >= content_.size(); }

// ---------------------------------------------------------------- TextWriter

TextWriter::TextWriter(std::string name, std::string target_path, std::string temp_path)
    : name_(std::move(name)), target_path_(std::move(target_path)), temp_path_(std::move(temp_path)) {}

std::optional<TextWriter> TextWriter::open(const std::string& name, OpenStatus* status) {
    auto fail = [status]() -> std::optional<TextWriter> {
        if (status) *status = OpenStatus::open_failed;
        return std::nullopt;
    };
    const std::string target = resolve_file_name(name);
    std::error_code ec;
    const fs::file_status entry = fs::status(target, ec);
    if (entry.type() != fs::file_type::not_found) {
        if (ec || entry.type() != fs::file_type::regular) return fail();
        // A read-only file is not replaced, even where the directory would allow it.
        constexpr fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        if ((entry.permissions() & writable) == fs::perms::none) return fail();
        std::FILE* probe = std::fopen(target.c_str(), "ab");
        if (!probe) return fail();
        std::fclose(probe);
    }
    // The new lines go into a file of their own beside the target; creating it
    // now tells at once whether the directory can be written.
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[32];
        const std::uint64_t tag = (std::uint64_t{random()} << 32) | random();
        const auto end = std::to_chars(suffix, suffix + sizeof suffix, tag, 16).ptr;
        const std::string temp = target + ".new-" + std::string(suffix, end);
        errno = 0;
        if (std::FILE* file = std::fopen(temp.c_str(), "wbx")) {
            if (std::fclose(file) != 0) {
                fs::remove(temp, ec);
                return fail();
            }
            if (status) *status = OpenStatus::ok;
            return TextWriter(name, target, temp);
        }
        if (errno != EEXIST) break;
    }
    return fail();
}

TextWriter TextWriter::open_or_throw(const std::string& name) {
    std::optional<TextWriter> writer = open(name);
    if (!writer) {
        std::error_code ec;
        const bool directory = fs::is_directory(resolve_file_name(name), ec);
        throw RuntimeFileError(directory ? FileErrorKind::open_failed : FileErrorKind::write_failed, name);
    }
    return std::move(*writer);
}

TextWriter::TextWriter(TextWriter&& other) noexcept
    : name_(std::move(other.name_)),
      target_path_(std::move(other.target_path_)),
      temp_path_(std::exchange(other.temp_path_, std::string())),
      buffer_(std::move(other.buffer_)),
      committed_(other.committed_),
      commit_ok_(other.commit_ok_) {}

TextWriter& TextWriter::operator=(TextWriter&& other) noexcept {
    if (this != &other) {
        discard();
        name_ = std::move(other.name_);
        target_path_ = std::move(other.target_path_);
        temp_path_ = std::exchange(other.temp_path_, std::string());
        buffer_ = std::move(other.buffer_);
        committed_ = other.committed_;
        commit_ok_ = other.commit_ok_;
    }
    return *this;
}

TextWriter::~TextWriter() { discard(); }

void TextWriter::discard() noexcept {
    if (temp_path_.empty()) return;
    std::error_code ec;
    fs::remove(temp_path_, ec);
    temp_path_.clear();
}

void TextWriter::write_line(std::string_view text) {
    buffer_ += text;
    buffer_ += "\r\n";
}

void TextWriter::write(std::string_view text) { buffer_ += text; }

bool TextWriter::commit() {
    if (committed_) return commit_ok_;
    committed_ = true;
    if (temp_path_.empty()) return commit_ok_ = false;
    bool written = false;
    if (std::FILE* file = std::fopen(temp_path_.c_str(), "wb")) {
        written = std::fwrite(buffer_.data(), 1, buffer_.size(), file) == buffer_.size();
        written = std::fflush(file) == 0 && written;
        written = std::fclose(file) == 0 && written;
    }
    std::error_code ec;
    if (written) fs::rename(temp_path_, target_path_, ec);
    if (!written || ec) {
        discard();
        return commit_ok_ = false;
    }
    temp_path_.clear();
    return commit_ok_ = true;
}

void TextWriter::commit_or_throw() {
    if (!commit()) throw RuntimeFileError(FileErrorKind::write_failed, name_);
}

// ---------------------------------------------------------------- directory

int delete_files(const std::string& name) {
    // Every spelling of the name goes, so that no other-case copy is read later.
    const SplitName split = split_name(name);
    int deleted = 0;
    for (const std::string& entry : matching_entries(split)) {
        const std::string path = split.directory + entry;
        std::error_code ec;
        if (fs::is_directory(fs::symlink_status(path, ec))) continue;
        if (fs::remove(path, ec) && !ec) ++deleted;
    }
    return deleted;
}

std::string get_current_dir() {
    std::error_code ec;
    fs::path current = fs::current_path(ec);
    return ec ? std::string() : current.string();
}

bool change_dir(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::current_path(path, ec);
    return !ec;
}

}  // namespace curvola
