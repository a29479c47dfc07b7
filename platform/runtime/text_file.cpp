/*
 * Readers own their text in memory, along with a name that goes into the errors they throw. Their
 * read calls report end of file, and opening by name gives not_found, as a status or as an
 * exception. Writers append text to a buffer, and commit reports false, which commit_or_throw
 * turns into a write_failed error.
 */
#include "platform/runtime/text_file.h"

#include "platform/runtime/program_exit.h"

namespace curvola {
// Placeholder until the sequential files are written.
std::string resolve_file_name(const std::string& name) { return name; }
TextReader::TextReader(std::string content, std::string name) : content_(std::move(content)), name_(std::move(name)) {}
TextReader TextReader::from_string(std::string content, std::string name) { return TextReader(std::move(content), std::move(name)); }
// The status pointer may be null when the caller needs only the empty optional.
std::optional<TextReader> TextReader::open(const std::string&, OpenMode, OpenStatus* status) { if (status) *status = OpenStatus::not_found; return std::nullopt; }
TextReader TextReader::open_or_throw(const std::string& name, OpenMode) { throw RuntimeFileError(FileErrorKind::file_not_found, name); }
ReadStatus TextReader::read(std::span<const ReadTarget>) { return ReadStatus::end_of_file; }
ReadStatus TextReader::read_row(std::span<double>) { return ReadStatus::end_of_file; }
ReadStatus TextReader::read_row(std::span<float>) { return ReadStatus::end_of_file; }
ReadStatus TextReader::skip_line() { return ReadStatus::end_of_file; }
ReadStatus TextReader::read_line(std::string&) { return ReadStatus::end_of_file; }
ReadStatus TextReader::read_fixed_real(int, float&) { return ReadStatus::end_of_file; }
ReadStatus TextReader::read_text(std::string&, std::size_t) { return ReadStatus::end_of_file; }
// Any status other than ok becomes an end_of_file error, whatever its cause.
void TextReader::require(ReadStatus status) const { if (status != ReadStatus::ok) throw RuntimeFileError(FileErrorKind::end_of_file, name_); }
// Empty content is at its end from the start, since 0 >= 0.
bool TextReader::at_end() const { return pos_ >= content_.size(); }
TextWriter::TextWriter(std::string name, std::string target_path) : name_(std::move(name)), target_path_(std::move(target_path)) {}
std::optional<TextWriter> TextWriter::open(const std::string& name, OpenStatus*) { return TextWriter(name, name); }
TextWriter TextWriter::open_or_throw(const std::string& name) { return TextWriter(name, name); }
TextWriter::TextWriter(TextWriter&&) noexcept = default;
TextWriter& TextWriter::operator=(TextWriter&&) noexcept = default;
TextWriter::~TextWriter() = default;
// The line end is CR LF, so "ab" adds four characters. A line can be built in pieces with write,
// which adds no ending, and closed here.
void TextWriter::write_line(std::string_view text) { buffer_ += text; buffer_ += "\r\n"; }
void TextWriter::write(std::string_view text) { buffer_ += text; }
bool TextWriter::commit() { committed_ = true; return false; }
// The committed_ flag is already set by the time this throws.
void TextWriter::commit_or_throw() { if (!commit()) throw RuntimeFileError(FileErrorKind::write_failed, name_); }
int delete_files(const std::string&) { return 0; }
std::string get_current_dir() { return {}; }
bool change_dir(const std::string&) { return false; }
}  // namespace curvola
