/*
 * Manages the cairo image surface behind a picture and reads single pixels from it. Each surface
 * has one owning Picture: a move hands the pointer over and leaves null behind, which the
 * destructor skips.
 */
#include "Picture.h"

#include <cairo.h>

#include <utility>

namespace artgen {

Picture::Picture(std::string name, int width, int height)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}

Picture::~Picture() {
    if (surface_ != nullptr) {
        cairo_surface_destroy(surface_);
    }
}

Picture::Picture(Picture&& other) noexcept
    : offsetX(other.offsetX),
      offsetY(other.offsetY),
      animation(std::move(other.animation)),
      frame(other.frame),
      name_(std::move(other.name_)),
      width_(other.width_),
      height_(other.height_),
      surface_(std::exchange(other.surface_, nullptr)) {}

Picture& Picture::operator=(Picture&& other) noexcept {
    // Without this test a self-move would destroy the surface and then keep the dead pointer.
    if (this != &other) {
        if (surface_ != nullptr) {
            cairo_surface_destroy(surface_);
        }
        offsetX = other.offsetX;
        offsetY = other.offsetY;
        animation = std::move(other.animation);
        frame = other.frame;
        name_ = std::move(other.name_);
        width_ = other.width_;
        height_ = other.height_;
        surface_ = std::exchange(other.surface_, nullptr);
    }
    return *this;
}

std::uint32_t Picture::pixel(int x, int y) const {
    // Cairo may hold back drawing; the flush must come before the memory is read directly.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    // Rows are stride bytes apart and pixels 4 bytes: with stride 40, pixel (3, 2) starts at byte
    // 92.
    return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
}

}  // namespace artgen
