#pragma once
// Sequential text files opened for writing. Lines are written ending in CR LF.
// A failure that the system refuses carries the system's reason ("Permission
// denied") in its error.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/file_descriptor.h"
#include "runtime/file_names.h"

namespace curvola {

// A text file opened for writing. The lines go into a new file beside the
// target, which replaces the target only at commit(): the target holds either
// what it held before or all of the new lines, never part of them, also after
// a power loss. A writer destroyed without commit() leaves the target
// untouched. A target that is a symbolic link keeps being one: the file it
// points to is replaced. The new file keeps the permission bits of the one it
// replaces, and its owner and group where the system allows; a file that did
// not exist takes the umask. The new file has one name per target, hidden and
// the program's own (".<name>.curvola-new"), so a write that was killed
// leaves nothing that the next write of that target does not take away, and
// no file of the user is taken for one.
//
// Where the directory refuses this user a new file (EACCES, EPERM) but the
// target itself can be written, the target is rewritten in place at
// commit(): its new length is reserved before any of it is overwritten, so
// that a full disk leaves the old content whole, but a failure or a kill
// during the write itself can leave it part old, part new. Any other failure
// to make the new file fails the opening, the target untouched.
class TextWriter {
public:
    // Opens for writing (the file's spelling found without regard to case);
    // nullopt with `status` when neither the directory nor the file allows it.
    static std::optional<TextWriter> open(const std::string& name, OpenStatus* status = nullptr);
    // As open(), throwing RuntimeFileError (open_failed for a directory,
    // write_failed otherwise) with the system's reason.
    static TextWriter open_or_throw(const std::string& name);

    TextWriter(TextWriter&&) noexcept;
    TextWriter& operator=(TextWriter&&) noexcept;
    ~TextWriter();

    const std::string& name() const { return name_; }

    // Appends `text` followed by CR LF.
    void write_line(std::string_view text);
    // Appends text without a line end.
    void write(std::string_view text);

    // Creates the target empty when no file of its name exists yet, now
    // rather than at commit(); an existing target keeps its content until then.
    // Throws RuntimeFileError(write_failed) when it cannot be created.
    void create_target_now();

    // Writes the file and puts it in place; false when that failed (the target
    // is then unchanged, except when it is rewritten in place).
    bool commit();
    // As commit(), throwing RuntimeFileError(write_failed) on failure.
    void commit_or_throw();

    // The system's error number of the failed commit (0 when none).
    int error() const { return error_; }

private:
    enum class Stage {
        open,       // lines are being gathered
        committed,  // the file is in place
        failed,     // the commit failed
    };
    struct Opening;
    TextWriter(std::string name, std::string target_path, std::string temp_path, FileDescriptor fd,
               bool in_place);
    static Opening open_file(const std::string& name);
    bool commit_new_file();
    bool commit_in_place();
    void discard() noexcept;
    std::string name_;
    std::string target_path_;  // the file that receives the lines (a link followed)
    std::string temp_path_;    // the new file beside the target, until commit
    FileDescriptor fd_;        // the new file, or the target itself when written in place
    bool in_place_ = false;
    std::string buffer_;
    Stage stage_ = Stage::open;
    int error_ = 0;
};

}  // namespace curvola
