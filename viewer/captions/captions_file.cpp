// The captions file "NOMES": seven lines, one quoted caption each.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/text_file.h"
#include "viewer/captions/caption_text.h"
#include "viewer/captions/captions.h"
#include "viewer/viewer.h"

namespace curvola {

namespace {

// Characters of a caption that go on an edited line (the function line keeps more).
constexpr std::size_t edited_width = 112;
constexpr std::size_t edited_function_width = 150;

// A caption between double quotes. A double quote inside it is doubled, as the
// reading expects, so that the caption comes back whole instead of ending there.
std::string quoted(std::string_view text) {
    std::string line = "\"";
    for (char c : text) {
        line += c;
        if (c == '"') line += '"';
    }
    return line + "\"";
}

// The name by which the captions file is opened: "NOMES" in the start
// directory, entered through the descriptor the platform holds, so that it is
// the file of the directory the program was started in whatever that is
// called by now and however long its path; the path in captions_path only
// where no descriptor is held. Nullopt when the start directory is held but
// cannot be entered: nothing is then opened under any other name.
std::optional<std::string> captions_file_name(const Viewer& viewer) {
    if (!viewer.platform.start_directory()) return viewer.captions_path;
    if (!viewer.return_to_start_dir()) return std::nullopt;
    return std::string(captions_file_entry);
}

// Writes the lines through a new file that replaces the old one only when all
// are written, so a failure leaves the previous captions in place. Failures are
// not reported: the next reading shows what the file holds.
void write_captions_file(const Viewer& viewer, const std::string (&lines)[7]) {
    const std::optional<std::string> name = captions_file_name(viewer);
    if (!name) return;
    std::optional<TextWriter> writer = TextWriter::open(*name);
    if (!writer) return;
    for (const std::string& line : lines) writer->write_line(line);
    writer->commit();
}

}  // namespace

void write_default_captions(Viewer& viewer) {
    const GraphMemory& memory = viewer.graph_memory;
    // A free-form text item that opens a line is preceded by one blank; the
    // legend and function lines are written character by character, without it.
    const std::string lines[7] = {
        " " + quoted(default_title),
        " " + quoted(" "),
        " " + quoted(default_legend),
        quoted(memory.captions.legend_text),
        " " + quoted(default_x_axis_title),
        " " + quoted(default_y_axis_title(memory)),
        quoted(padded_to(memory.function_description.function_text, function_text_length)),
    };
    write_captions_file(viewer, lines);
}

void write_edited_captions(Viewer& viewer) {
    const Captions& captions = viewer.graph_memory.captions;
    std::string lines[7];
    for (std::size_t i = 0; i < std::size(caption_fields); ++i) {
        const CaptionField& field = caption_fields[i];
        const std::size_t width =
            field.text == &Captions::function_line ? edited_function_width : edited_width;
        std::string kept = padded_to(captions.*field.text, width);
        if (kept.front() == ' ') kept.erase(0, 1);
        lines[i] = quoted(kept);
    }
    write_captions_file(viewer, lines);
}

CaptionsStatus read_captions(Viewer& viewer) {
    const std::optional<std::string> name = captions_file_name(viewer);
    if (!name) return CaptionsStatus::open_failed;
    std::optional<TextReader> reader = TextReader::open(*name, OpenMode::create_if_missing);
    if (!reader) return CaptionsStatus::open_failed;
    // A failed reading leaves its caption as it was; the next one is still read.
    ReadStatus status = ReadStatus::ok;
    for (const CaptionField& field : caption_fields) {
        std::string text;
        status = reader->read_text(text, field.length);
        if (status == ReadStatus::ok)
            viewer.graph_memory.captions.*field.text = cut_to_field(text, field.length);
    }
    return status == ReadStatus::ok ? CaptionsStatus::ok : CaptionsStatus::read_failed;
}

}  // namespace curvola
