#include "runtime/text_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>

#include <fcntl.h>
#include <locale.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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
// case, in byte order.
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

std::string resolve_file_name(const std::string& name) {
    if (name.empty()) return name;
    const SplitName split = split_name(name);
    const std::vector<std::string> found = matching_entries(split);
    if (!found.empty()) return split.directory + found.front();
    // A directory that may not be listed still opens the name as spelt.
    return name;
}

std::string system_reason(int error_number) {
    if (error_number == 0) return {};
    // The messages around the reason are in English; so is the reason,
    // whatever language the user's locale asks for.
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    if (c_locale != locale_t{}) return strerror_l(error_number, c_locale);
    return std::strerror(error_number);
}

// ---------------------------------------------------------------- TextReader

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
        const int created = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
        if (created < 0) return fail(OpenStatus::open_failed, errno);
        ::close(created);
        result.content.emplace();
        return result;
    }
    // Only a plain file is read: a directory, a device or a pipe is an open
    // failure (a pipe would block the program).
    if (S_ISDIR(entry.st_mode)) return fail(OpenStatus::open_failed, EISDIR);
    if (!S_ISREG(entry.st_mode)) return fail(OpenStatus::open_failed, 0);
    // Not blocking on open, in case the entry became a pipe since it was looked at.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return fail(OpenStatus::open_failed, errno);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return fail(OpenStatus::open_failed, 0);
    }
    std::string content;
    if (opened.st_size > 0) content.reserve(static_cast<std::size_t>(opened.st_size));
    char block[65536];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return fail(OpenStatus::open_failed, error);
        }
        if (got == 0) break;
        content.append(block, static_cast<std::size_t>(got));
    }
    ::close(fd);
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

// ---------------------------------------------------------------- TextWriter

namespace {

// The suffix of the one new file per target.
constexpr std::string_view temp_suffix = ".new";

// Writes all of `data` at the descriptor's position; false with errno set.
bool write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t put = ::write(fd, data.data(), data.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// Flushes a directory's entries to disk, so that a rename in it survives a power loss.
void sync_directory(const std::string& directory) {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The file that a write of `path` changes: a symbolic link is followed to the
// file it points to (which need not exist yet). False with errno set on a loop.
bool follow_links(std::string& path) {
    for (int depth = 0; depth < 40; ++depth) {
        std::error_code ec;
        const fs::file_status entry = fs::symlink_status(path, ec);
        if (ec || !fs::is_symlink(entry)) return true;
        const fs::path link = fs::read_symlink(path, ec);
        if (ec) {
            errno = ec.value();
            return false;
        }
        path = link.is_absolute() ? link.string() : (fs::path(path).parent_path() / link).string();
    }
    errno = ELOOP;
    return false;
}

// A new file left behind by a killed write of `entry`: the one-per-target
// name, whatever its letter case, or the numbered names ("<entry>.new-1f3a")
// that earlier writers made.
bool is_stale_temp(std::string_view candidate, std::string_view entry) {
    if (candidate.size() < entry.size() + temp_suffix.size()) return false;
    if (!same_name(candidate.substr(0, entry.size()), entry)) return false;
    std::string_view rest = candidate.substr(entry.size());
    if (!same_name(rest.substr(0, temp_suffix.size()), temp_suffix)) return false;
    rest.remove_prefix(temp_suffix.size());
    if (rest.empty()) return true;
    if (rest.front() != '-' || rest.size() < 2 || rest.size() > 17) return false;
    return std::all_of(rest.begin() + 1, rest.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

void remove_stale_temps(const SplitName& target) {
    std::error_code ec;
    const fs::path directory = target.directory.empty() ? fs::path(".") : fs::path(target.directory);
    std::vector<fs::path> stale;
    fs::directory_iterator it(directory, ec);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        std::error_code type_ec;
        if (is_stale_temp(candidate, target.entry) && fs::is_regular_file(it->symlink_status(type_ec)))
            stale.push_back(it->path());
    }
    for (const fs::path& path : stale) fs::remove(path, ec);
}

bool user_may_write(mode_t mode) { return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0; }

}  // namespace

TextWriter::TextWriter(std::string name, std::string target_path, std::string temp_path, int fd,
                       bool in_place)
    : name_(std::move(name)),
      target_path_(std::move(target_path)),
      temp_path_(std::move(temp_path)),
      fd_(fd),
      in_place_(in_place) {}

// Opening a writer tells at once whether the file can be written: the new
// file is created now, or, where the directory refuses it, the target itself
// is opened for writing.
std::optional<TextWriter> TextWriter::open_file(const std::string& name, int& error, bool& directory) {
    error = 0;
    directory = false;
    auto fail = [&](int why) -> std::optional<TextWriter> {
        error = why;
        return std::nullopt;
    };
    std::string target = resolve_file_name(name);
    if (!follow_links(target)) return fail(errno);

    int target_fd = -1;
    struct stat entry {};
    if (::stat(target.c_str(), &entry) == 0) {
        if (S_ISDIR(entry.st_mode)) {
            directory = true;
            return fail(EISDIR);
        }
        if (!S_ISREG(entry.st_mode)) return fail(0);
        // A read-only file is not replaced, even where the directory would allow it.
        if (!user_may_write(entry.st_mode)) return fail(EACCES);
        target_fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (target_fd < 0) return fail(errno);
    } else if (errno != ENOENT) {
        return fail(errno);
    }

    const SplitName split = split_name(target);
    remove_stale_temps(split);
    const std::string temp = target + std::string(temp_suffix);
    const int temp_fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (temp_fd >= 0) {
        if (target_fd >= 0) ::close(target_fd);
        return TextWriter(name, target, temp, temp_fd, false);
    }
    const int temp_error = errno;
    if (target_fd < 0) return fail(temp_error);
    struct stat opened {};
    if (::fstat(target_fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(target_fd);
        return fail(temp_error);
    }
    return TextWriter(name, target, std::string(), target_fd, true);
}

std::optional<TextWriter> TextWriter::open(const std::string& name, OpenStatus* status) {
    int error = 0;
    bool directory = false;
    std::optional<TextWriter> writer = open_file(name, error, directory);
    if (status) *status = writer ? OpenStatus::ok : OpenStatus::open_failed;
    return writer;
}

TextWriter TextWriter::open_or_throw(const std::string& name) {
    int error = 0;
    bool directory = false;
    std::optional<TextWriter> writer = open_file(name, error, directory);
    if (!writer) {
        throw RuntimeFileError(directory ? FileErrorKind::open_failed : FileErrorKind::write_failed, name,
                               system_reason(error));
    }
    return std::move(*writer);
}

TextWriter::TextWriter(TextWriter&& other) noexcept
    : name_(std::move(other.name_)),
      target_path_(std::move(other.target_path_)),
      temp_path_(std::exchange(other.temp_path_, std::string())),
      fd_(std::exchange(other.fd_, -1)),
      in_place_(other.in_place_),
      buffer_(std::move(other.buffer_)),
      committed_(other.committed_),
      commit_ok_(other.commit_ok_),
      error_(other.error_) {}

TextWriter& TextWriter::operator=(TextWriter&& other) noexcept {
    if (this != &other) {
        discard();
        name_ = std::move(other.name_);
        target_path_ = std::move(other.target_path_);
        temp_path_ = std::exchange(other.temp_path_, std::string());
        fd_ = std::exchange(other.fd_, -1);
        in_place_ = other.in_place_;
        buffer_ = std::move(other.buffer_);
        committed_ = other.committed_;
        commit_ok_ = other.commit_ok_;
        error_ = other.error_;
    }
    return *this;
}

TextWriter::~TextWriter() { discard(); }

void TextWriter::discard() noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_path_.empty()) ::unlink(temp_path_.c_str());
    temp_path_.clear();
}

void TextWriter::write_line(std::string_view text) {
    buffer_ += text;
    buffer_ += "\r\n";
}

void TextWriter::write(std::string_view text) { buffer_ += text; }

void TextWriter::create_target_now() {
    if (in_place_ || committed_) return;
    const int fd = ::open(target_path_.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) throw RuntimeFileError(FileErrorKind::write_failed, name_, system_reason(errno));
    ::close(fd);
}

bool TextWriter::commit() {
    if (committed_) return commit_ok_;
    committed_ = true;
    if (fd_ < 0) return commit_ok_ = false;
    // The content reaches the disk before the name points at it.
    bool written = true;
    if (in_place_) written = ::ftruncate(fd_, 0) == 0 && ::lseek(fd_, 0, SEEK_SET) == 0;
    written = written && write_all(fd_, buffer_) && ::fsync(fd_) == 0;
    if (!written) error_ = errno;
    if (::close(std::exchange(fd_, -1)) != 0 && written) {
        error_ = errno;
        written = false;
    }
    if (written && !in_place_) {
        if (::rename(temp_path_.c_str(), target_path_.c_str()) == 0) {
            temp_path_.clear();
            sync_directory(split_name(target_path_).directory);
        } else {
            error_ = errno;
            written = false;
        }
    }
    if (!written) {
        discard();
        return commit_ok_ = false;
    }
    return commit_ok_ = true;
}

void TextWriter::commit_or_throw() {
    if (!commit()) throw RuntimeFileError(FileErrorKind::write_failed, name_, system_reason(error_));
}

// ---------------------------------------------------------------- directory lock

DirectoryLock DirectoryLock::acquire(const std::string& directory) {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return DirectoryLock(-1, State::unavailable);
    int locked = 0;
    do locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0) return DirectoryLock(fd, State::held);
    const State state = errno == EWOULDBLOCK ? State::taken : State::unavailable;
    ::close(fd);
    return DirectoryLock(-1, state);
}

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(std::exchange(other.state_, State::unavailable)) {}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        state_ = std::exchange(other.state_, State::unavailable);
    }
    return *this;
}

DirectoryLock::~DirectoryLock() { release(); }

void DirectoryLock::release() noexcept {
    // Closing the only descriptor of the directory gives the lock up.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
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
