/*
 * Draws on small canvases held in memory and compares the resulting image with the exact pixels,
 * edges or sizes expected. Most tests start from a blank white canvas with black selected, draw
 * with one or two calls, then collect the pixels of one colour and look at their list, count or
 * bounding box. The canvas carries state from call to call (position, colours, font, rotation), so
 * the order of calls in a test is part of what it checks. Saving is checked through the files
 * written to a temporary folder.
 */
#include "platform/qt/canvas.h"

#include <fstream>
#include <functional>

#include <QFontDatabase>
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "tests/platform/qt/qt_test_support.h"
#include "tests/support/temp_dir.h"

namespace curvola {
namespace {

using qt_test::bounds_of;
using qt_test::Pixel;
using qt_test::pixels_of;

// Colours are written without alpha. QImage::pixel returns an alpha byte on top, so single pixels
// are masked with 0xFFFFFF before they are compared with these.
constexpr unsigned white = 0xFFFFFF, black = 0x000000;

// The background must be set before clear(), because a new background colour reaches the pixels
// only with a clear or a resize. Index 0 then selects black, the colour most tests search for. The
// application object comes first since Qt's fonts need one.
Canvas white_canvas(int width = 40, int height = 30) {
    qt_test::application();
    Canvas canvas(width, height);
    canvas.set_background_rgb(white);
    canvas.clear();
    canvas.set_color_index(0);
    return canvas;
}

// The expected pixels are compared in order as well as by position. The lists run from the top row
// down, whatever way the line is drawn: the one from (5, 8) to (5, 4) is listed from y = 4 to y =
// 8.
struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
    std::vector<Pixel> expected;
};

TEST(CanvasLines, CoverBothEndPointsAndNothingElse) {
    const LineCase cases[] = {
        {"horizontal", 2, 3, 9, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3}}},
        {"vertical upwards", 5, 8, 5, 4, {{5, 4}, {5, 5}, {5, 6}, {5, 7}, {5, 8}}},
        {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"single point", 7, 7, 7, 7, {{7, 7}}},
        // A grid dash: from (c, y) to (c, y - 2).
        {"dash", 10, 20, 10, 18, {{10, 18}, {10, 19}, {10, 20}}},
    };
    for (const LineCase& c : cases) {
        // A fresh canvas for each case keeps the pixels of one line out of the list of the next.
        Canvas canvas = white_canvas();
        canvas.move_to(c.x1, c.y1);
        canvas.line_to(c.x2, c.y2);
        EXPECT_EQ(pixels_of(canvas.image(), black), c.expected) << c.name;
        // Drawing also moves the current position to the end point, which is what lets lines be
        // chained.
        EXPECT_EQ(canvas.x(), c.x2) << c.name;
        EXPECT_EQ(canvas.y(), c.y2) << c.name;
    }
}

TEST(CanvasLines, ContinueFromTheEndOfTheLastLine) {
    Canvas canvas = white_canvas();
    canvas.move_to(1, 1);
    canvas.line_to(4, 1);
    // There is no move_to before this line, so it must start at (4, 1). That corner belongs to
    // both lines but is one pixel, which leaves six in all.
    canvas.line_to(4, 3);
    EXPECT_EQ(pixels_of(canvas.image(), black),
              (std::vector<Pixel>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}}));
}

TEST(CanvasShapes, RectanglesCoverTheirCornersInEitherOrder) {
    Canvas filled = white_canvas();
    filled.rectangle(true, 8, 6, 3, 4);
    const auto inside = pixels_of(filled.image(), black);
    // Both corners are included: x from 3 to 8 is 6 columns and y from 4 to 6 is 3 rows, so 18
    // pixels.
    EXPECT_EQ(inside.size(), 6u * 3u);
    const auto box = bounds_of(inside);
    EXPECT_EQ(box.left, 3);
    EXPECT_EQ(box.top, 4);
    EXPECT_EQ(box.right, 8);
    EXPECT_EQ(box.bottom, 6);

    // The frame of a plot area: corners (left, bottom) and (right, top).
    Canvas outline = white_canvas();
    outline.rectangle(false, 2, 7, 9, 2);
    const auto frame = pixels_of(outline.image(), black);
    // The frame is 8 wide (2 to 9) and 6 high (2 to 7): two full rows of 8, and two columns of 4
    // once the corners are counted with the rows, 24 pixels in all.
    EXPECT_EQ(frame.size(), 2u * 8u + 2u * 4u);
    const auto frame_box = bounds_of(frame);
    EXPECT_EQ(frame_box.left, 2);
    EXPECT_EQ(frame_box.top, 2);
    EXPECT_EQ(frame_box.right, 9);
    EXPECT_EQ(frame_box.bottom, 7);
    // A point inside the frame keeps the background, so the outline does not fill.
    EXPECT_EQ(outline.image().pixel(5, 4) & 0xFFFFFFu, white);
}

TEST(CanvasShapes, EllipsesFillTheirBoxExactly) {
    // The data-point markers: boxes of 5, 9 and 15 pixels around (20, 15).
    for (int d : {2, 4, 7}) {
        // Filled and outlined markers must have the same extent. The centre pixel tells the two
        // apart, and the corner of the box, which stays white, tells an ellipse from a rectangle.
        for (bool filled : {true, false}) {
            Canvas canvas = white_canvas();
            canvas.ellipse(filled, 20 - d, 15 - d, 20 + d, 15 + d);
            const auto box = bounds_of(pixels_of(canvas.image(), black));
            EXPECT_EQ(box.left, 20 - d) << "d=" << d << " filled=" << filled;
            EXPECT_EQ(box.right, 20 + d) << "d=" << d << " filled=" << filled;
            EXPECT_EQ(box.top, 15 - d) << "d=" << d << " filled=" << filled;
            EXPECT_EQ(box.bottom, 15 + d) << "d=" << d << " filled=" << filled;
            EXPECT_EQ(canvas.image().pixel(20, 15) & 0xFFFFFFu, filled ? black : white) << "d=" << d;
            EXPECT_EQ(canvas.image().pixel(20 - d, 15 - d) & 0xFFFFFFu, white) << "corner, d=" << d;
        }
    }
}

TEST(CanvasColours, StandardPaletteRemappedEntriesAndRgb) {
    Canvas canvas = white_canvas();
    for (int i = 0; i < 16; ++i) {
        canvas.set_color_index(i);
        EXPECT_EQ(canvas.color(), standard_palette[i]) << "index " << i;
    }
    // An index past the sixteen standard entries reads as black until it is remapped. It stays
    // selected here, so the first line below is drawn with 27 without choosing it again.
    canvas.set_color_index(27);
    EXPECT_EQ(canvas.color(), 0x000000u);
    canvas.remap_palette_rgb(27, 0x707070);
    canvas.remap_palette_rgb(25, 0x505050);
    // The remapped colour reaches an index selected before the remapping too.
    canvas.move_to(0, 0);
    canvas.line_to(3, 0);
    canvas.set_color_index(25);
    canvas.move_to(0, 1);
    canvas.line_to(3, 1);
    canvas.set_color_rgb(0x123456);
    canvas.move_to(0, 2);
    canvas.line_to(3, 2);
    // Each line runs from x = 0 to 3 on a row of its own, so no colour covers another and each
    // leaves exactly 4 pixels.
    EXPECT_EQ(pixels_of(canvas.image(), 0x707070).size(), 4u);
    EXPECT_EQ(pixels_of(canvas.image(), 0x505050).size(), 4u);
    EXPECT_EQ(pixels_of(canvas.image(), 0x123456).size(), 4u);
    // Out-of-range indices change nothing.
    canvas.set_color_index(300);
    canvas.remap_palette_rgb(-1, 0xFF0000);
    EXPECT_EQ(canvas.color(), 0x123456u);
}

TEST(CanvasFonts, FacesAreAcceptedWhenThemOrTheirSubstitutesAreInstalled) {
    qt_test::application();
    // Whether Tahoma is installed depends on the machine, so the expected answer is taken from
    // Qt's font list instead of being fixed.
    const bool tahoma = QFontDatabase::families().contains("Tahoma", Qt::CaseInsensitive);
    // The accepted form is a quoted face name followed by h and a height above zero. The later
    // rows break one part each: no quotes, no closing quote, no height, height zero, a letter for
    // the height, an empty name.
    const struct {
        const char* options;
        bool accepted;
    } cases[] = {
        {"t'Arial'h43", true},
        {"t'times new roman'h46", true},
        {"t'courier new'h40", true},
        {"t'ARIAL'h16", true},
        {"t'Liberation Sans'h16", true},
        {"t'Tahoma'h40", tahoma},
        {"t'CAC FUTURA CASUAL'h40", false},
        {"t'No Such Face'h16", false},
        {"", false},
        {"Arial", false},
        {"t'Arial", false},
        {"t'Arial'h", false},
        {"t'Arial'h0", false},
        {"t'Arial'hx", false},
        {"t''h16", false},
    };
    for (const auto& c : cases) {
        Canvas canvas = white_canvas();
        // Any result from zero up counts as accepted; the check after the loop fixes the refusal
        // value as -1.
        EXPECT_EQ(canvas.set_font(c.options) >= 0, c.accepted) << c.options;
    }
    Canvas canvas = white_canvas();
    EXPECT_EQ(canvas.set_font("t'CAC FUTURA CASUAL'h40"), -1);
}

TEST(CanvasText, TopLeftCornerAtTheCurrentPosition) {
    Canvas canvas = white_canvas(200, 100);
    ASSERT_GE(canvas.set_font("t'Arial'h16"), 0);
    canvas.move_to(50, 30);
    canvas.draw_text("Wait. Reading data!   ");
    const auto box = bounds_of(pixels_of(canvas.image(), black));
    ASSERT_FALSE(box.empty());
    // Glyphs seldom start exactly at the text position, so a small gap is allowed: up to 2 pixels
    // on the left and 4 above. Nothing may lie left of or above the position, and the text must
    // stay within the 16 rows of its height.
    EXPECT_GE(box.left, 50);
    EXPECT_LE(box.left, 52);
    EXPECT_GE(box.top, 30);
    EXPECT_LE(box.top, 34);
    EXPECT_LT(box.bottom, 30 + 16);
    EXPECT_GT(box.right - box.left, 80);

    // Trailing blanks draw nothing; leading blanks move the text right.
    Canvas plain = white_canvas(200, 100);
    plain.set_font("t'Arial'h16");
    plain.move_to(50, 30);
    plain.draw_text("Wait. Reading data!");
    EXPECT_EQ(plain.image(), canvas.image());
    Canvas leading = white_canvas(200, 100);
    leading.set_font("t'Arial'h16");
    leading.move_to(50, 30);
    leading.draw_text("  Wait");
    // 52 is the furthest left edge allowed above for text without leading blanks, so anything
    // beyond it must come from the blanks.
    EXPECT_GT(bounds_of(pixels_of(leading.image(), black)).left, 52);

    // Text takes the drawing colour.
    Canvas red = white_canvas(200, 100);
    red.set_font("t'Arial'h16");
    red.set_color_index(12);
    red.move_to(10, 10);
    red.draw_text("Title");
    EXPECT_FALSE(pixels_of(red.image(), 0xFF0000).empty());
}

TEST(CanvasText, RotationNineHundredReadsUpwards) {
    Canvas canvas = white_canvas(100, 200);
    ASSERT_GE(canvas.set_font("t'Arial'h16"), 0);
    // A rotation of 900 is a quarter turn anticlockwise. The height of the text then runs along x,
    // hence the limit of 16 columns below, and its length runs up from y = 150.
    canvas.set_text_rotation(900);
    canvas.move_to(40, 150);
    canvas.draw_text("Wl");
    const auto pixels = pixels_of(canvas.image(), black);
    const auto box = bounds_of(pixels);
    ASSERT_FALSE(box.empty());
    // The text runs up from the position, its top towards the left.
    EXPECT_GE(box.left, 40);
    EXPECT_LT(box.right, 40 + 16);
    EXPECT_LE(box.bottom, 150);
    EXPECT_GE(box.bottom, 146);
    EXPECT_GT(box.bottom - box.top, box.right - box.left);
    // The first letter is at the bottom: what "l" adds lies above the "W".
    Canvas first = white_canvas(100, 200);
    first.set_font("t'Arial'h16");
    first.set_text_rotation(900);
    first.move_to(40, 150);
    first.draw_text("W");
    const auto w_box = bounds_of(pixels_of(first.image(), black));
    // Both canvases place the W identically, so a black pixel of "Wl" that is not black here
    // belongs to the l. A smaller y is higher up, so each one must lie above the top of the W.
    for (const Pixel& p : pixels)
        if ((first.image().pixel(p.x, p.y) & 0xFFFFFFu) != black) {
            EXPECT_LT(p.y, w_box.top) << p.x << "," << p.y;
        }
}

TEST(CanvasText, LinesOfTextGoDownInTheTextColour) {
    Canvas canvas = white_canvas(300, 60);
    canvas.set_text_color_index(0);
    canvas.write_text_line("Failed to get current directory");
    canvas.write_text_line("second");
    const auto box = bounds_of(pixels_of(canvas.image(), black));
    // Text lines are 16 pixels apart: the first starts within rows 0 to 15, and the second must
    // end within rows 16 to 31.
    EXPECT_LT(box.top, 16);
    EXPECT_GE(box.bottom, 16);
    EXPECT_LT(box.bottom, 32);
    // Clearing also sends the next text line back to the top; otherwise "again" would land on a
    // third line, below row 16.
    canvas.clear();
    canvas.write_text_line("again");
    EXPECT_LT(bounds_of(pixels_of(canvas.image(), black)).bottom, 16);
}

// Clearing and resizing give the background colour at the canvas's size,
// whether the canvas was drawn on, looked at or never touched.
TEST(CanvasClearing, GivesTheBackgroundAtTheCanvasSize) {
    constexpr unsigned red = 0xFF0000;
    // Each case starts from a white canvas of 40 by 30. A new background colour alone leaves the
    // old pixels in place; the next clear or resize applies it.
    const struct {
        const char* name;
        std::function<void(Canvas&)> steps;
        QSize size;
        unsigned colour;
    } cases[] = {
        {"drawn, then cleared", [](Canvas& c) { c.line_to(10, 10); c.clear(); }, {40, 30}, white},
        {"drawn, then resized to its own size", [](Canvas& c) { c.line_to(10, 10); c.resize(40, 30); }, {40, 30}, white},
        {"drawn, then resized", [](Canvas& c) { c.line_to(10, 10); c.resize(64, 48); }, {64, 48}, white},
        {"looked at, then resized", [](Canvas& c) { (void)c.image(); c.resize(20, 10); }, {20, 10}, white},
        {"cleared in a new colour", [](Canvas& c) { c.set_background_rgb(red); c.clear(); }, {40, 30}, red},
        {"drawn, then cleared in a new colour", [](Canvas& c) { c.line_to(5, 5); c.set_background_rgb(red); c.clear(); }, {40, 30}, red},
        {"a new colour without a clear", [](Canvas& c) { c.set_background_rgb(red); }, {40, 30}, white},
        {"resized in a new colour", [](Canvas& c) { c.set_background_rgb(red); c.resize(64, 48); }, {64, 48}, red},
    };
    for (const auto& c : cases) {
        Canvas canvas = white_canvas();
        c.steps(canvas);
        EXPECT_EQ(QSize(canvas.width(), canvas.height()), c.size) << c.name;
        EXPECT_EQ(canvas.image().size(), c.size) << c.name;
        // The background must account for the whole area, for example 40 * 30 = 1200 pixels, so a
        // single leftover pixel of the line fails the case.
        EXPECT_EQ(pixels_of(canvas.image(), c.colour).size(), static_cast<std::size_t>(c.size.width() * c.size.height()))
            << c.name;
    }
    // A line drawn on a resized blank canvas lies on the background at the new size.
    Canvas canvas = white_canvas();
    canvas.resize(64, 48);
    canvas.move_to(0, 47);
    canvas.line_to(63, 47);
    // The line fills the last row of the new size, 64 pixels, and the other 47 rows stay white.
    // Together they make up the whole 64 by 48 image, so nothing is clipped at the old 40 by 30.
    EXPECT_EQ(pixels_of(canvas.image(), black).size(), 64u);
    EXPECT_EQ(pixels_of(canvas.image(), white).size(), 64u * 47u);
}

TEST(CanvasSave, BmpUnlessTheNameEndsInPng) {
    TempDir dir;
    Canvas canvas = white_canvas(64, 48);
    // The first bytes of the file show the format really written. The suffix is matched without
    // regard to case, and a name without one gives a BMP.
    const struct {
        const char* name;
        std::string magic;
    } cases[] = {{"graph.bmp", "BM"}, {"graph.PNG", "\x89PNG"}, {"graph", "BM"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(canvas.save((dir.path() / c.name).string())) << c.name;
        std::ifstream in(dir.path() / c.name, std::ios::binary);
        std::string head(c.magic.size(), '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        EXPECT_EQ(head, c.magic) << c.name;
        // Loading the file again shows that it is a complete image, not just a correct header. Qt
        // can recognise the format from the content, which the name without a suffix relies on.
        EXPECT_EQ(QImage(QString::fromStdString((dir.path() / c.name).string())).size(), QSize(64, 48)) << c.name;
    }
}

}  // namespace
}  // namespace curvola
