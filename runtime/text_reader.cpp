#include "runtime/text_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <type_traits>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/file_descriptor.h"
#include "runtime/number_fields.h"
#include "runtime/program_exit.h"

namespace curvola {

namespace {

// Longest quoted text that read_text accepts.
constexpr std::size_t quoted_text_limit = 2049;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool store(const ReadTarget& target, std::string_view field) {
    return std::visit(
        [field](auto* variable) {
            if constexpr (std::is_same_v<decltype(variable), std::int32_t*>)
                return parse_integer(field, *variable);
            else
                return parse_real(field, *variable);
        },
        target.variable());
}

std::string fitted(std::string text, std::size_t length) {
    text.resize(length, ' ');
    return text;
}

}  // namespace

TextReader::TextReader(std::string content, std::string name)
    : content_(std::move(content)), name_(std::move(name)) {}

TextReader TextReader::from_string(std::string content, std::string name) {
    return TextReader(std::move(content), std::move(name));
}

namespace {

// The content of a file opened for reading, or the status and the system's
// error number of the failure (0 where the system gave none).
struct ReadOpening {
    std::optional<std::string> content;
    OpenStatus status = OpenStatus::ok;
    int error = 0;
};

ReadOpening read_whole_file(const std::string& name, OpenMode mode) {
    ReadOpening result;
    auto fail = [&](OpenStatus why, int error) {
        result.status = why;
        result.error = error;
        return result;
    };
    const std::string path = resolve_file_name(name);
    struct stat entry {};
    if (::stat(path.c_str(), &entry) != 0) {
        const int error = errno;
        if (error != ENOENT && error != ENOTDIR) return fail(OpenStatus::open_failed, error);
        if (mode != OpenMode::create_if_missing) return fail(OpenStatus::not_found, error);
        const FileDescriptor created(::open(path.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666));
        if (!created) return fail(OpenStatus::open_failed, errno);
        result.content.emplace();
        return result;
    }
    // Only a plain file is read: a directory, a device or a pipe is an open
    // failure (a pipe would block the program).
    if (S_ISDIR(entry.st_mode)) return fail(OpenStatus::open_failed, EISDIR);
    if (!S_ISREG(entry.st_mode)) return fail(OpenStatus::open_failed, 0);
    // Not blocking on open, in case the entry became a pipe since it was looked at.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd) return fail(OpenStatus::open_failed, errno);
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return fail(OpenStatus::open_failed, 0);
    std::string content;
    if (opened.st_size > 0) content.reserve(static_cast<std::size_t>(opened.st_size));
    char block[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(OpenStatus::open_failed, errno);
        if (got == 0) break;
        content.append(block, static_cast<std::size_t>(got));
    }
    result.content = std::move(content);
    return result;
}

}  // namespace

std::optional<TextReader> TextReader::open(const std::string& name, OpenMode mode,
                                           OpenStatus* status) {
    ReadOpening opening = read_whole_file(name, mode);
    if (status) *status = opening.status;
    if (!opening.content) return std::nullopt;
    return TextReader(std::move(*opening.content), name);
}

TextReader TextReader::open_or_throw(const std::string& name, OpenMode mode) {
    ReadOpening opening = read_whole_file(name, mode);
    if (!opening.content) {
        throw RuntimeFileError(opening.status == OpenStatus::not_found ? FileErrorKind::file_not_found
                                                                       : FileErrorKind::open_failed,
                               name, opening.status == OpenStatus::not_found ? std::string()
                                                                             : system_reason(opening.error));
    }
    return TextReader(std::move(*opening.content), name);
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

}  // namespace curvola
