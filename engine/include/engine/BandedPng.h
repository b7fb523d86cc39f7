#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// An ordinary RGBA PNG whose compressed stream can be decoded in bands of rows at the same time.
// Every band starts at a full flush of the stream (byte aligned, nothing referred to before it) with
// a row whose filter reads no row above, and a private chunk "flSH" before the image data lists where
// each band starts: its first row and its byte in the image data. Any PNG reader reads the file as
// usual; this one decodes the bands on several threads and premultiplies the pixels on the way.
class BandedPng {
  public:
    struct Band {
        int firstRow;
        std::uint32_t offset;  // in the image data (the one IDAT chunk), where its deflate blocks start
    };
    struct Layout {
        int width = 0;
        int height = 0;
        std::vector<Band> bands;
        const std::uint8_t* data = nullptr;  // the image data, inside the file's bytes
        std::size_t dataSize = 0;
        int rowsOf(std::size_t band) const;
    };

    // Straight-alpha RGBA rows (width × 4 bytes each, top first) as a banded PNG of `rowsPerBand` rows a
    // band; false when zlib fails.
    static bool encode(const std::uint8_t* rgba, int width, int height, int rowsPerBand,
                       std::vector<std::uint8_t>& png);

    // The layout of a banded PNG of 8-bit RGBA, not interlaced, with its image data in one chunk; false
    // for anything else, including a list of bands that does not fit the picture.
    static bool parse(const std::uint8_t* bytes, std::size_t size, Layout& layout);

    // Decodes one band into `rows`: rowsOf(band) rows of width × 4 bytes, premultiplied RGBA (each
    // colour × alpha / 255, rounded). False for damaged data.
    static bool decodeBand(const Layout& layout, std::size_t band, std::uint8_t* rows);
};

}  // namespace engine
