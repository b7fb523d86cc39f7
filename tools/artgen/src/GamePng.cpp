/*
 * Turns a cairo ARGB32 surface into straight-alpha RGBA bytes, has them encoded as a PNG in bands
 * of rows, and opens the output file only once the encoding has succeeded.
 */
#include "GamePng.h"

#include "engine/BandedPng.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace artgen {

bool GamePng::write(cairo_surface_t* surface, const std::string& path) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (data == nullptr || w <= 0 || h <= 0 ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        return false;
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t pixel = 0;
            // Each pixel is one native-endian 32-bit word with alpha in the top byte, so the
            // shifts below work on either byte order. Rows step by stride, which may be wider than
            // w * 4.
            std::memcpy(&pixel, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 4];
            const std::uint32_t alpha = pixel >> 24;
            // Without this case the divisions below would divide by zero.
            if (alpha == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            // Adding alpha / 2 rounds to nearest: a stored red of 64 at alpha 128 gives (16320 +
            // 64) / 128 = 128.
            out[0] = static_cast<std::uint8_t>((((pixel >> 16) & 0xff) * 255 + alpha / 2) / alpha);
            out[1] = static_cast<std::uint8_t>((((pixel >> 8) & 0xff) * 255 + alpha / 2) / alpha);
            out[2] = static_cast<std::uint8_t>(((pixel & 0xff) * 255 + alpha / 2) / alpha);
            out[3] = static_cast<std::uint8_t>(alpha);
        }
    }
    std::vector<std::uint8_t> png;
    if (!engine::BandedPng::encode(rgba.data(), w, h, kRowsPerBand, png)) {
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing first flushes the buffer, so that a late write error still shows in good().
    file.close();
    return file.good();
}

}  // namespace artgen
