#pragma once
// Drawing of the platform's primitives onto an image: the 16-colour palette
// with remapped entries, one-pixel lines without antialiasing, rectangles and
// ellipses outlined or filled, fonts chosen by option text, rotated text.
// Every primitive covers its end points and corners. A blank canvas is held as
// its colour alone; its image is made when something is drawn or it is looked at.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <QImage>
#include <QStringList>

class QPainter;

namespace curvola {

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // The picture is cleared to the background colour, at the new size.
    void resize(int width, int height);

    void set_background_rgb(std::uint32_t rgb);
    // Fills the canvas with the background colour and puts the text cursor home.
    void clear();
    // Whether the canvas is held as its colour blank_rgb() alone: nothing was
    // drawn since it was cleared, nor was its image asked for.
    bool blank() const { return blank_; }
    std::uint32_t blank_rgb() const { return blank_rgb_; }
    // Blank in the colour a clear would give it.
    bool blank_in_background() const { return blank_ && blank_rgb_ == background_; }
    void remap_palette_rgb(int index, std::uint32_t rgb);
    void set_color_index(int index);
    void set_color_rgb(std::uint32_t rgb);
    // The drawing colour as 0xRRGGBB; a palette colour is looked up now, so a
    // remapped entry takes effect for the selected index as well.
    std::uint32_t color() const;
    std::uint32_t palette_rgb(int index) const;

    void move_to(int x, int y);
    int x() const { return x_; }
    int y() const { return y_; }
    void line_to(int x, int y);
    void rectangle(bool filled, int x1, int y1, int x2, int y2);
    void ellipse(bool filled, int x1, int y1, int x2, int y2);

    // "t'Arial'h16": face between apostrophes, h and the character height in
    // pixels. Returns -1 when the face (or its metric-compatible substitute) is
    // not installed or the text cannot be read, else a non-negative value.
    int set_font(std::string_view options);
    void set_text_rotation(int tenths_of_degree);
    // At the current position (top-left corner of the text), in the current
    // font and drawing colour; trailing blanks are not drawn. The position
    // moves to the end of the text.
    void draw_text(std::string_view text);

    // A line of plain text at the text cursor, in the text colour.
    void set_text_color_index(int index);
    void write_text_line(std::string_view text);

    const QImage& image() const;
    bool save(const std::string& path) const;  // PNG when the name ends in .png, else BMP

private:
    void begin(QPainter& painter);
    const QStringList& families();
    // Gives a blank canvas its image, for drawing or for a look at it.
    void fill_blank() const;

    int width_, height_;
    mutable QImage image_;  // of a blank canvas: made by fill_blank, perhaps left from before
    mutable bool blank_ = true;
    std::uint32_t blank_rgb_ = 0x000000;
    std::uint32_t palette_[256];
    int color_index_ = 15;        // -1 while an RGB colour is selected
    std::uint32_t color_rgb_ = 0xFFFFFF;
    int text_color_index_ = 15;
    std::uint32_t background_ = 0x000000;
    int x_ = 0, y_ = 0;
    int text_row_ = 0;
    int rotation_ = 0;
    QString font_family_;  // empty until a font is selected
    int font_pixel_size_ = 0;
    std::optional<QStringList> families_;
};

}  // namespace curvola
