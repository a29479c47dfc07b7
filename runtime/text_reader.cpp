#include "runtime/text_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/file_descriptor.h"
#include "runtime/fixed_text.h"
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

}  // namespace

TextReader::TextReader(std::string content, std::string name)
    : buffer_(std::move(content)), name_(std::move(name)) {}

TextReader::TextReader(FileDescriptor file, std::string name) : name_(std::move(name)), file_(std::move(file)) {}

TextReader TextReader::from_string(std::string content, std::string name) {
    return TextReader(std::move(content), std::move(name));
}

namespace {

// A file opened for reading, or the status and the reason of the failure
// (empty where there is none to give).
struct ReadOpening {
    FileDescriptor file;
    bool opened = false;
    OpenStatus status = OpenStatus::ok;
    std::string reason;
};

// Why an entry of this kind is not read: a directory, a device or a pipe;
// nothing for a plain file.
std::optional<std::string> kind_refused(mode_t mode) {
    if (S_ISDIR(mode)) return system_reason(EISDIR);
    if (!S_ISREG(mode)) return std::string("not a regular file");
    return std::nullopt;
}

ReadOpening open_for_reading(const std::string& name, OpenMode mode) {
    ReadOpening result;
    auto fail = [&](OpenStatus why, std::string reason) {
        result.status = why;
        result.reason = std::move(reason);
        return std::move(result);
    };
    const std::string path = resolve_file_name(name);
    struct stat entry {};
    if (::stat(path.c_str(), &entry) != 0) {
        const int error = errno;
        if (error != ENOENT && error != ENOTDIR) return fail(OpenStatus::open_failed, system_reason(error));
        if (mode != OpenMode::create_if_missing) return fail(OpenStatus::not_found, {});
        const FileDescriptor created(::open(path.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666));
        if (!created) return fail(OpenStatus::open_failed, system_reason(errno));
        // A file created empty is read as empty, without opening it again.
        result.opened = true;
        return result;
    }
    // Only a plain file is read: a directory, a device or a pipe is an open
    // failure, and is not even opened where it shows as such (opening a pipe
    // or some devices would block the program or act on the device).
    if (auto refused = kind_refused(entry.st_mode)) return fail(OpenStatus::open_failed, std::move(*refused));
    // Not blocking on open, in case the entry became a pipe since it was looked at.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd) return fail(OpenStatus::open_failed, system_reason(errno));
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0) return fail(OpenStatus::open_failed, system_reason(errno));
    if (auto refused = kind_refused(opened.st_mode)) return fail(OpenStatus::open_failed, std::move(*refused));
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags == -1 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) == -1)
        return fail(OpenStatus::open_failed, system_reason(errno));
    result.file = std::move(fd);
    result.opened = true;
    return result;
}

}  // namespace

std::optional<TextReader> TextReader::open_file(const std::string& name, OpenMode mode, OpenStatus& status,
                                                std::string& reason) {
    ReadOpening opening = open_for_reading(name, mode);
    status = opening.status;
    reason = std::move(opening.reason);
    if (!opening.opened) return std::nullopt;
    TextReader reader(std::move(opening.file), name);
    // The first block is read at once: a file that cannot be read at all
    // fails to open, as one that cannot be opened.
    const int error = reader.read_block();
    if (error != 0) {
        status = OpenStatus::open_failed;
        reason = system_reason(error);
        return std::nullopt;
    }
    return reader;
}

std::optional<TextReader> TextReader::open(const std::string& name, OpenMode mode,
                                           OpenStatus* status) {
    OpenStatus got = OpenStatus::ok;
    std::string reason;
    std::optional<TextReader> reader = open_file(name, mode, got, reason);
    if (status) *status = got;
    return reader;
}

TextReader TextReader::open_or_throw(const std::string& name, OpenMode mode) {
    OpenStatus status = OpenStatus::ok;
    std::string reason;
    std::optional<TextReader> reader = open_file(name, mode, status, reason);
    if (!reader) {
        if (status == OpenStatus::not_found) throw RuntimeFileError(FileErrorKind::file_not_found, name);
        throw RuntimeFileError(FileErrorKind::open_failed, name, reason);
    }
    return std::move(*reader);
}

int TextReader::read_block() {
    if (!file_) return 0;
    // What has been read is dropped, so that the text held is the line being
    // read and one block at most.
    buffer_.erase(0, pos_);
    pos_ = 0;
    const std::size_t held = buffer_.size();
    try {
        buffer_.resize(held + block_size);
    } catch (const std::bad_alloc&) {
        buffer_.resize(held);
        return ENOMEM;
    }
    ssize_t got = 0;
    do got = ::read(file_.get(), buffer_.data() + held, block_size);
    while (got < 0 && errno == EINTR);
    const int error = got < 0 ? errno : 0;
    buffer_.resize(held + (got > 0 ? static_cast<std::size_t>(got) : 0));
    if (got <= 0) file_ = FileDescriptor();
    return error;
}

// The next line without its line end (LF or CR LF); false at the end of the
// text. The line stays valid until the next one is taken.
bool TextReader::next_line(std::string_view& line) {
    std::size_t length = 0;
    bool found = false;
    for (;;) {
        const std::size_t rest = buffer_.size() - pos_;
        if (const void* end = std::memchr(buffer_.data() + pos_ + scanned_, '\n', rest - scanned_)) {
            length = static_cast<std::size_t>(static_cast<const char*>(end) - (buffer_.data() + pos_));
            found = true;
            break;
        }
        scanned_ = rest;
        if (!file_) break;
        if (const int error = read_block(); error != 0) fail_to_read(error);
    }
    if (!found) {
        length = buffer_.size() - pos_;
        if (length == 0) return false;
    }
    const char* start = buffer_.data() + pos_;
    pos_ += found ? length + 1 : length;
    scanned_ = 0;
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
            bool stored = false;
            try {
                stored = store_value(done, line.substr(start, i - start));
            } catch (const std::bad_alloc&) {
                fail_for_memory();
            }
            if (!stored) return ReadStatus::conversion_error;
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
    try {
        line.assign(text);
    } catch (const std::bad_alloc&) {
        fail_for_memory();
    }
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
        text = padded_to(line.substr(i, end - i), length);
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
                    text = padded_to(collected, length);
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

bool TextReader::at_end() {
    while (pos_ >= buffer_.size() && file_) {
        if (const int error = read_block(); error != 0) fail_to_read(error);
    }
    return pos_ >= buffer_.size();
}

void TextReader::fail_to_read(int error) const {
    throw RuntimeFileError(FileErrorKind::read_failed, name_, system_reason(error));
}

}  // namespace curvola
