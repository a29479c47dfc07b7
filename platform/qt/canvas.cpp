/*
 * Draws lines, boxes, ellipses and text with QPainter onto a 32-bit QImage that is made late:
 * clear() only records a colour, and fill_blank() paints it once something draws or asks for the
 * image. The shape methods and draw_text() share begin(), which readies the image and takes the
 * pen from the current colour. move_to(), line_to() and draw_text() work on one shared position,
 * while write_text_line() keeps its own row, colour and font. set_font() settles the family and
 * pixel size that later draw_text() calls use.
 */
#include "platform/qt/canvas.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include "platform/platform.h"
#include "runtime/fixed_text.h"
#include "runtime/numbers.h"

namespace curvola {

namespace {

QColor to_qcolor(std::uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb & 0xFFFFFFu)); }

// The program's texts are fixed-length byte strings: one byte per character.
QString to_qstring(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string lower(std::string_view text) {
    std::string out(text);
    to_lower_ascii(out);
    return out;
}

// The installed faces that stand in, metric for metric, for faces a Linux
// system does not ship.
const char* metric_substitute(const std::string& face) {
    // Compared exactly, so the face must arrive in lower case; set_font passes it through lower()
    // first.
    if (face == "arial") return "Liberation Sans";
    if (face == "times new roman") return "Liberation Serif";
    if (face == "courier new") return "Liberation Mono";
    return nullptr;
}

// A height of 0 means no h option was given; set_font refuses it.
struct FontOptions {
    std::string face;
    int height = 0;
};

// Option letters: t'face', h<height>, w<width>; the style letters b f p v r e i u
// are accepted and have no effect here. Anything else makes the text unreadable.
std::optional<FontOptions> parse_font_options(std::string_view options) {
    FontOptions result;
    bool have_face = false;
    std::size_t i = 0;
    // Reads digits from the shared position i and leaves i on the first character after them. No
    // digits at all counts as failure, so a bare "h" makes the text unreadable.
    auto read_number = [&](int& value) {
        std::size_t start = i;
        long long v = 0;
        while (i < options.size() && std::isdigit(static_cast<unsigned char>(options[i]))) {
            v = v * 10 + (options[i] - '0');
            // Checked after every digit, so v stays far below overflow however long the run of
            // digits is.
            if (v > 100000) return false;
            ++i;
        }
        value = static_cast<int>(v);
        return i > start;
    };
    while (i < options.size()) {
        const char c = fold_case(options[i++]);
        if (c == 't') {
            if (i >= options.size() || options[i] != '\'') return std::nullopt;
            // In "t'Arial'h16" the closing apostrophe is at 7, the face is the 5 characters from
            // 2, and reading goes on at 8, the h. A face therefore cannot contain an apostrophe.
            std::size_t close = options.find('\'', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            result.face = std::string(options.substr(i + 1, close - i - 1));
            have_face = true;
            i = close + 1;
        } else if (c == 'h') {
            if (!read_number(result.height)) return std::nullopt;
        } else if (c == 'w') {
            // The width is dropped, but its digits must be consumed: the loop would otherwise meet
            // them as option letters and reject the text.
            int ignored = 0;
            if (!read_number(ignored)) return std::nullopt;
        } else if (std::string_view("bfpvreiu").find(c) == std::string_view::npos && c != ' ') {
            return std::nullopt;
        }
    }
    if (!have_face || result.face.empty()) return std::nullopt;
    return result;
}

QFont make_font(const QString& family, int pixel_size) {
    QFont font(family);
    font.setPixelSize(std::max(1, pixel_size));
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The height of an option text is the character cell (ascent plus descent),
// so the em size is the largest whose cell fits.
int pixel_size_for_cell(const QString& family, int cell_height) {
    auto cell_of = [&](int size) { return QFontMetrics(make_font(family, size)).height(); };
    // If the cell at the full size already fits, that size is taken. Otherwise the guess shrinks
    // it in proportion: for a cell of 16 where size 16 measures 18, 16 * 16 / 18 gives 14, and the
    // loops then step down or up from there, staying below the 16 known not to fit. Heights of 1
    // or less must return here, since the clamp's upper bound would fall below its lower one.
    const int full = cell_of(cell_height);
    if (full <= cell_height || cell_height <= 1) return std::max(1, cell_height);
    // Each size tried loads a font, so start from the proportional guess and step from there.
    int size = std::clamp(cell_height * cell_height / full, 1, cell_height - 1);
    while (size > 1 && cell_of(size) > cell_height) --size;
    while (size + 1 < cell_height && cell_of(size + 1) <= cell_height) ++size;
    return size;
}

constexpr int text_line_height = 16;

}  // namespace

Canvas::Canvas(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
    // Entries from 16 up are black until remapped.
    for (int i = 0; i < 256; ++i) palette_[i] = i < 16 ? standard_palette[i] : 0;
    clear();
}

// The position, colours, font and rotation carry over; only the picture and the text row start
// afresh.
void Canvas::resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    // An image of another size is of no more use.
    if (image_.width() != width_ || image_.height() != height_) image_ = QImage();
    clear();
}

// Shows only from the next clear(): a canvas already blank keeps the colour copied into
// blank_rgb_.
void Canvas::set_background_rgb(std::uint32_t rgb) { background_ = rgb & 0xFFFFFFu; }

void Canvas::clear() {
    blank_ = true;
    blank_rgb_ = background_;
    text_row_ = 0;
}

// Const because image() needs it, so it works on mutable members. Once blank_ is false it returns
// at once, which keeps later calls from wiping what was drawn.
void Canvas::fill_blank() const {
    if (!blank_) return;
    if (image_.width() != width_ || image_.height() != height_) image_ = QImage(width_, height_, QImage::Format_RGB32);
    image_.fill(to_qcolor(blank_rgb_));
    blank_ = false;
}

const QImage& Canvas::image() const {
    fill_blank();
    return image_;
}

void Canvas::remap_palette_rgb(int index, std::uint32_t rgb) {
    if (index >= 0 && index < 256) palette_[index] = rgb & 0xFFFFFFu;
}

void Canvas::set_color_index(int index) {
    if (index >= 0 && index < 256) color_index_ = index;
}

void Canvas::set_color_rgb(std::uint32_t rgb) {
    // The -1 makes color() use color_rgb_ until a palette index is selected again.
    color_index_ = -1;
    color_rgb_ = rgb & 0xFFFFFFu;
}

std::uint32_t Canvas::color() const { return color_index_ >= 0 ? palette_[color_index_] : color_rgb_; }

std::uint32_t Canvas::palette_rgb(int index) const {
    return index >= 0 && index < 256 ? palette_[index] : 0;
}

void Canvas::begin(QPainter& painter) {
    // Must come before the painter opens: it may replace image_, and a painter needs an image that
    // exists.
    fill_blank();
    painter.begin(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    QPen pen(to_qcolor(color()));
    pen.setWidth(1);
    // A flat cap would leave out the line's end point.
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
}

void Canvas::move_to(int x, int y) {
    x_ = x;
    y_ = y;
}

void Canvas::line_to(int x, int y) {
    QPainter painter;
    begin(painter);
    painter.drawLine(x_, y_, x, y);
    x_ = x;
    y_ = y;
}

void Canvas::rectangle(bool filled, int x1, int y1, int x2, int y2) {
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    QPainter painter;
    begin(painter);
    if (filled) {
        // A QRect built from two points includes both, so 2 to 5 fills four columns.
        painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), to_qcolor(color()));
    } else {
        painter.drawLine(left, top, right, top);
        painter.drawLine(left, bottom, right, bottom);
        painter.drawLine(left, top, left, bottom);
        painter.drawLine(right, top, right, bottom);
    }
}

void Canvas::ellipse(bool filled, int x1, int y1, int x2, int y2) {
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    QPainter painter;
    begin(painter);
    // The pen from begin() still draws the outline, in the same colour as the fill.
    if (filled) painter.setBrush(to_qcolor(color()));
    // A one-pixel pen round a box of (right - left) x (bottom - top) covers
    // both corner columns and rows.
    painter.drawEllipse(QRectF(left, top, right - left, bottom - top));
}

const QStringList& Canvas::families() {
    // Read once and kept, so the indices set_font returns stay comparable for the life of the
    // canvas.
    if (!families_) families_ = QFontDatabase::families();
    return *families_;
}

int Canvas::set_font(std::string_view options) {
    // Fonts need the application's font database; without one no face is installed.
    if (!QGuiApplication::instance()) return -1;
    std::optional<FontOptions> parsed = parse_font_options(options);
    // Every failing return comes before the font members are assigned, so a refused option text
    // leaves the previous font in force.
    if (!parsed || parsed->height <= 0 || parsed->height > 2000) return -1;
    const std::string face = lower(parsed->face);
    const QStringList& installed = families();
    auto find = [&](const QString& name) -> int {
        for (int i = 0; i < installed.size(); ++i)
            if (installed[i].compare(name, Qt::CaseInsensitive) == 0) return i;
        return -1;
    };
    // The face asked for wins when installed; the substitute is tried only after it.
    int index = find(QString::fromStdString(parsed->face));
    if (index < 0)
        if (const char* substitute = metric_substitute(face)) index = find(QString::fromLatin1(substitute));
    if (index < 0) return -1;
    font_family_ = installed[index];
    font_pixel_size_ = pixel_size_for_cell(font_family_, parsed->height);
    return index;
}

void Canvas::set_text_rotation(int tenths_of_degree) { rotation_ = tenths_of_degree; }

void Canvas::draw_text(std::string_view text) {
    text = without_trailing_blanks(text);
    if (text.empty() || !QGuiApplication::instance()) return;
    // Before any font is chosen, text appears in the sans-serif face at 16 pixels.
    const QFont font = font_family_.isEmpty()
                           ? make_font(QStringLiteral("Liberation Sans"), pixel_size_for_cell("Liberation Sans", 16))
                           : make_font(font_family_, font_pixel_size_);
    const QString qtext = to_qstring(text);
    const QFontMetrics metrics(font);
    QPainter painter;
    begin(painter);
    painter.setFont(font);
    // Moving the origin first makes the text turn about its own top-left corner.
    painter.translate(x_, y_);
    // Tenths of a degree counter-clockwise on the screen: 900 reads upwards.
    painter.rotate(-rotation_ / 10.0);
    // drawText expects the baseline, which lies one ascent below the top of the text.
    painter.drawText(0, metrics.ascent(), qtext);
    painter.end();
    const int advance = metrics.horizontalAdvance(qtext);
    const double radians = rotation_ / 10.0 * 3.14159265358979323846 / 180.0;
    // With an advance of 40 and a rotation of 900, the cosine gives 0 and the sine 1: x stays and
    // y drops by 40, upwards because y grows downwards.
    x_ += truncate_to_int(std::round(advance * std::cos(radians)));
    y_ -= truncate_to_int(std::round(advance * std::sin(radians)));
}

void Canvas::set_text_color_index(int index) {
    if (index >= 0 && index < 256) text_color_index_ = index;
}

void Canvas::write_text_line(std::string_view text) {
    if (QGuiApplication::instance()) {
        const QFont font = make_font(QStringLiteral("Liberation Mono"),
                                     pixel_size_for_cell("Liberation Mono", text_line_height));
        // Called directly because this painter bypasses begin(), which would set the drawing
        // colour instead of the text colour.
        fill_blank();
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(to_qcolor(palette_[text_color_index_]));
        // Row 3 has its top at 48. Nothing scrolls: rows below the bottom edge are clipped until
        // clear() returns to row 0.
        painter.drawText(0, text_row_ * text_line_height + QFontMetrics(font).ascent(), to_qstring(text));
    }
    // Counted even without an application, when nothing is drawn.
    ++text_row_;
}

bool Canvas::save(const std::string& path) const {
    const QString name = QString::fromStdString(path);
    const char* format = name.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ? "PNG" : "BMP";
    // Going through image() gives a blank canvas its pixels first, so it is saved as a plain
    // picture of its colour.
    return image().save(name, format);
}

}  // namespace curvola
