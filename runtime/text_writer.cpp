#include "runtime/text_writer.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/program_exit.h"
#include "runtime/writer_system_calls.h"

namespace curvola {
namespace fs = std::filesystem;

namespace {

int system_open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int system_reserve(int fd, off_t offset, off_t length) { return ::posix_fallocate(fd, offset, length); }
ssize_t system_write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int system_truncate(int fd, off_t length) { return ::ftruncate(fd, length); }
int system_sync(int fd) { return ::fsync(fd); }

constexpr WriterSystemCalls system_calls{system_open, system_reserve, system_write, system_truncate,
                                         system_sync};

WriterSystemCalls calls_in_use = system_calls;

}  // namespace

WriterSystemCalls& writer_system_calls() { return calls_in_use; }
const WriterSystemCalls& system_writer_calls() { return system_calls; }

namespace {

// The one new file per target is hidden and bears the program's name, so
// that no file of the user has it: ".<entry>.curvola-new".
constexpr std::string_view temp_prefix = ".";
constexpr std::string_view temp_suffix = ".curvola-new";

std::string temp_name(std::string_view entry) {
    std::string name(temp_prefix);
    name += entry;
    name += temp_suffix;
    return name;
}

// Writes all of `data` at the descriptor's position; false with errno set.
bool write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t put = calls_in_use.write(fd, data.data(), data.size());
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
    const FileDescriptor fd(::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) ::fsync(fd.get());
}

// The file that a write of `path` changes: a symbolic link is followed to the
// file it points to (which need not exist yet), a relative target taken from
// the link's own directory. As many links are followed as the system follows
// in opening a name; false with errno set beyond that or on a loop.
constexpr int max_links_followed = 40;

bool follow_links(std::string& path) {
    for (int followed = 0;; ++followed) {
        std::error_code ec;
        const fs::file_status entry = fs::symlink_status(path, ec);
        if (ec || !fs::is_symlink(entry)) return true;
        if (followed == max_links_followed) {
            errno = ELOOP;
            return false;
        }
        const fs::path link = fs::read_symlink(path, ec);
        if (ec) {
            errno = ec.value();
            return false;
        }
        path = link.is_absolute() ? link.string() : (fs::path(path).parent_path() / link).string();
    }
}

// The new file of a killed write of `entry`: exactly the new-file name, the
// entry in any letter case (an earlier write may have spelt a new target so).
bool is_stale_temp(std::string_view candidate, std::string_view entry) {
    if (candidate.size() != temp_prefix.size() + entry.size() + temp_suffix.size()) return false;
    return candidate.substr(0, temp_prefix.size()) == temp_prefix &&
           same_name(candidate.substr(temp_prefix.size(), entry.size()), entry) &&
           candidate.substr(temp_prefix.size() + entry.size()) == temp_suffix;
}

// Removes what killed writes of the target left: regular files of the
// new-file name only, never a link, a directory or any other name.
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

// Gives the new file the owner, the group and the permission bits of the
// target it replaces. Where the system refuses the owner or the group (a
// user may not give files away), the file stays this user's.
void take_owner_and_mode(int fd, int target_fd) {
    struct stat target {};
    if (::fstat(target_fd, &target) != 0) return;
    // A user may not give a file away but may give it a group he belongs
    // to; what the system refuses is left as it is.
    if (::fchown(fd, target.st_uid, target.st_gid) != 0) {
        const int group_only = ::fchown(fd, static_cast<uid_t>(-1), target.st_gid);
        (void)group_only;
    }
    // After the owner, whose change may clear permission bits.
    ::fchmod(fd, target.st_mode & 0777);
}

bool user_may_write(mode_t mode) { return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0; }

}  // namespace

struct TextWriter::Opening {
    std::optional<TextWriter> writer;
    int error = 0;           // the system's error number of a failure (0 when it gave none)
    bool directory = false;  // the name is a directory
};

TextWriter::TextWriter(std::string name, std::string target_path, std::string temp_path, FileDescriptor fd,
                       bool in_place)
    : name_(std::move(name)),
      target_path_(std::move(target_path)),
      temp_path_(std::move(temp_path)),
      fd_(std::move(fd)),
      in_place_(in_place) {}

// Opening a writer tells at once whether the file can be written: the new
// file is created now, or, where the directory refuses new entries to this
// user, the target itself is opened for writing. Any other failure to create
// the new file (a full disk, an entry of its name) fails the opening.
TextWriter::Opening TextWriter::open_file(const std::string& name) {
    auto fail = [](int why, bool directory = false) {
        Opening failed;
        failed.error = why;
        failed.directory = directory;
        return failed;
    };
    std::string target = resolve_file_name(name);
    if (!follow_links(target)) return fail(errno);

    FileDescriptor target_fd;
    struct stat entry {};
    if (::stat(target.c_str(), &entry) == 0) {
        if (S_ISDIR(entry.st_mode)) return fail(EISDIR, true);
        if (!S_ISREG(entry.st_mode)) return fail(0);
        // A read-only file is not replaced, even where the directory would allow it.
        if (!user_may_write(entry.st_mode)) return fail(EACCES);
        target_fd = FileDescriptor(calls_in_use.open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
        if (!target_fd) return fail(errno);
    } else if (errno != ENOENT) {
        return fail(errno);
    }

    const SplitName split = split_name(target);
    remove_stale_temps(split);
    const std::string temp = split.directory + temp_name(split.entry);
    // The new file of an existing target is private until it has the
    // target's owner and permission bits; a new target takes the umask.
    FileDescriptor temp_fd(calls_in_use.open(temp.c_str(),
                                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                                             target_fd ? 0600 : 0666));
    Opening opened;
    if (temp_fd) {
        if (target_fd) take_owner_and_mode(temp_fd.get(), target_fd.get());
        opened.writer = TextWriter(name, target, temp, std::move(temp_fd), false);
        return opened;
    }
    const int temp_error = errno;
    if (!target_fd || (temp_error != EACCES && temp_error != EPERM)) return fail(temp_error);
    struct stat target_entry {};
    if (::fstat(target_fd.get(), &target_entry) != 0 || !S_ISREG(target_entry.st_mode)) return fail(temp_error);
    opened.writer = TextWriter(name, target, std::string(), std::move(target_fd), true);
    return opened;
}

std::optional<TextWriter> TextWriter::open(const std::string& name, OpenStatus* status) {
    Opening opening = open_file(name);
    if (status) *status = opening.writer ? OpenStatus::ok : OpenStatus::open_failed;
    return std::move(opening.writer);
}

TextWriter TextWriter::open_or_throw(const std::string& name) {
    Opening opening = open_file(name);
    if (!opening.writer) {
        throw RuntimeFileError(opening.directory ? FileErrorKind::open_failed : FileErrorKind::write_failed,
                               name, system_reason(opening.error));
    }
    return std::move(*opening.writer);
}

TextWriter::TextWriter(TextWriter&& other) noexcept
    : name_(std::move(other.name_)),
      target_path_(std::move(other.target_path_)),
      temp_path_(std::exchange(other.temp_path_, std::string())),
      fd_(std::move(other.fd_)),
      in_place_(other.in_place_),
      buffer_(std::move(other.buffer_)),
      stage_(other.stage_),
      error_(other.error_) {}

TextWriter& TextWriter::operator=(TextWriter&& other) noexcept {
    if (this != &other) {
        discard();
        name_ = std::move(other.name_);
        target_path_ = std::move(other.target_path_);
        temp_path_ = std::exchange(other.temp_path_, std::string());
        fd_ = std::move(other.fd_);
        in_place_ = other.in_place_;
        buffer_ = std::move(other.buffer_);
        stage_ = other.stage_;
        error_ = other.error_;
    }
    return *this;
}

TextWriter::~TextWriter() { discard(); }

void TextWriter::discard() noexcept {
    fd_ = FileDescriptor();
    if (!temp_path_.empty()) ::unlink(temp_path_.c_str());
    temp_path_.clear();
}

void TextWriter::write_line(std::string_view text) {
    buffer_ += text;
    buffer_ += "\r\n";
}

void TextWriter::write(std::string_view text) { buffer_ += text; }

void TextWriter::create_target_now() {
    if (in_place_ || stage_ != Stage::open) return;
    const FileDescriptor fd(
        ::open(target_path_.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!fd) throw RuntimeFileError(FileErrorKind::write_failed, name_, system_reason(errno));
}

// The new file: written, on disk, then given the target's name, so the
// content reaches the disk before the name points at it.
bool TextWriter::commit_new_file() {
    if (!write_all(fd_.get(), buffer_) || calls_in_use.sync(fd_.get()) != 0) {
        error_ = errno;
        return false;
    }
    if (!fd_.close() || ::rename(temp_path_.c_str(), target_path_.c_str()) != 0) {
        error_ = errno;
        return false;
    }
    temp_path_.clear();
    sync_directory(split_name(target_path_).directory);
    return true;
}

// The target itself: the new length reserved first, so that a full disk
// refuses the write before any of the old content is overwritten; the new
// content written from the start over the old, then the file cut to its
// length and put on disk. A kill in between leaves the new content followed
// by the end of the old, never an emptied file.
bool TextWriter::commit_in_place() {
    const auto length = static_cast<off_t>(buffer_.size());
    if (length > 0) {
        const int reserved = calls_in_use.reserve(fd_.get(), 0, length);
        if (reserved != 0) {
            error_ = reserved;
            return false;
        }
    }
    if (::lseek(fd_.get(), 0, SEEK_SET) != 0 || !write_all(fd_.get(), buffer_) ||
        calls_in_use.truncate(fd_.get(), length) != 0 || calls_in_use.sync(fd_.get()) != 0 || !fd_.close()) {
        error_ = errno;
        return false;
    }
    return true;
}

bool TextWriter::commit() {
    if (stage_ != Stage::open) return stage_ == Stage::committed;
    stage_ = Stage::failed;
    if (!fd_) return false;
    if (!(in_place_ ? commit_in_place() : commit_new_file())) {
        discard();
        return false;
    }
    stage_ = Stage::committed;
    return true;
}

void TextWriter::commit_or_throw() {
    if (!commit()) throw RuntimeFileError(FileErrorKind::write_failed, name_, system_reason(error_));
}

}  // namespace curvola
