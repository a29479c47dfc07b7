/*
 * Holds a picture and the drawing state kept between calls: palette, current colour, background,
 * position and text rotation. Palette indices outside 0 to 255 are ignored.
 */
#include "platform/canvas.h"

#include "platform/platform.h"

namespace curvola {

// Placeholder: drawing is filled in with the real window.
Canvas::Canvas(int width, int height) : image_(width, height, QImage::Format_RGB32) {
    for (int i = 0; i < 256; ++i) palette_[i] = i < 16 ? standard_palette[i] : 0;
    image_.fill(0);
}
// A new QImage starts with undefined pixels, so it must be cleared at once; palette, current
// colour and position carry over.
void Canvas::resize(int width, int height) { image_ = QImage(width, height, QImage::Format_RGB32); clear(); }
void Canvas::set_background_rgb(std::uint32_t rgb) { background_ = rgb; }
void Canvas::clear() { image_.fill(QColor::fromRgb(background_)); }
void Canvas::remap_palette_rgb(int index, std::uint32_t rgb) { if (index >= 0 && index < 256) palette_[index] = rgb; }
// Copies the palette entry, so remapping that index later leaves the current colour as it was.
void Canvas::set_color_index(int index) { if (index >= 0 && index < 256) color_ = palette_[index]; }
void Canvas::set_color_rgb(std::uint32_t rgb) { color_ = rgb; }
void Canvas::move_to(int x, int y) { x_ = x; y_ = y; }
void Canvas::line_to(int x, int y) { x_ = x; y_ = y; }
void Canvas::rectangle(bool, int, int, int, int) {}
void Canvas::ellipse(bool, int, int, int, int) {}
int Canvas::set_font(std::string_view) { return -1; }
void Canvas::set_text_rotation(int tenths) { rotation_ = tenths; }
void Canvas::draw_text(std::string_view) {}
bool Canvas::save(const std::string& path) const { return image_.save(QString::fromStdString(path)); }

}  // namespace curvola
