#pragma once
// Drawing of the platform's primitives onto an image: the 16-colour palette
// with remapped entries, one-pixel lines without antialiasing, rectangles and
// ellipses outlined or filled, fonts chosen by option text, rotated text.
#include <cstdint>
#include <string>
#include <string_view>

#include <QImage>

namespace curvola {

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    // A new canvas size; the picture is cleared to the background colour.
    void resize(int width, int height);

    void set_background_rgb(std::uint32_t rgb);
    void clear();
    void remap_palette_rgb(int index, std::uint32_t rgb);
    void set_color_index(int index);
    void set_color_rgb(std::uint32_t rgb);
    std::uint32_t color() const { return color_; }

    void move_to(int x, int y);
    void line_to(int x, int y);
    void rectangle(bool filled, int x1, int y1, int x2, int y2);
    void ellipse(bool filled, int x1, int y1, int x2, int y2);

    // "t'Arial'h16": face between apostrophes, h and the height in pixels.
    // Returns -1 when the face (or its metric-compatible substitute) is not
    // installed or the text cannot be read, else a non-negative value.
    int set_font(std::string_view options);
    void set_text_rotation(int tenths_of_degree);
    // At the current position (top-left corner of the text), in the current
    // font and drawing colour; trailing blanks are not drawn.
    void draw_text(std::string_view text);

    const QImage& image() const { return image_; }
    bool save(const std::string& path) const;  // format by the name's ending

private:
    QImage image_;
    std::uint32_t palette_[256];
    std::uint32_t color_ = 0xFFFFFF;
    std::uint32_t background_ = 0x000000;
    int x_ = 0, y_ = 0;
    int rotation_ = 0;
    std::string font_family_;
    int font_height_ = 16;
};

}  // namespace curvola
