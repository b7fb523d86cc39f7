#pragma once

#include <cstdint>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace artgen {

// One finished picture: premultiplied ARGB pixels (cairo's image format) and the offset at which
// the game places its lower-left corner inside the holder node (pixels, y up).
class Picture {
  public:
    Picture(std::string name, int width, int height);
    ~Picture();
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) noexcept;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    cairo_surface_t* surface() const { return surface_; }
    // Premultiplied 0xAARRGGBB of the pixel in column x, row y (rows from the top).
    std::uint32_t pixel(int x, int y) const;

    int offsetX = 0;
    int offsetY = 0;
    // For an animation frame: the animation's name and the frame index; empty for a still picture.
    std::string animation;
    int frame = 0;

  private:
    std::string name_;
    int width_;
    int height_;
    cairo_surface_t* surface_;
};

}  // namespace artgen
