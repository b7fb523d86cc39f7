/*
 * Writes and reads RGBA PNG pictures whose rows are cut into bands that can be unpacked one by
 * one. encode filters each row, compresses all of them into one zlib stream with a full flush
 * between bands, and stores each band's first row and stream offset in a flSH chunk ahead of the
 * pixel data. parse checks the chunks and that list and fills a Layout, which decodeBand then uses
 * to inflate one band and hand back premultiplied rows. decodeBand only reads the Layout and has
 * its own inflate state, so bands may be decoded in any order.
 */
#include "engine/BandedPng.h"

#include <zlib.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

enum Filter : std::uint8_t { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

// Each byte is widened before its shift: as a plain int, a first byte of 0x80 or more would not
// fit once moved up 24 bits.
std::uint32_t bigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.insert(out.end(), {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                           static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
}

// The CRC covers the type and the data but not the length, hence size + 4. The start is kept as an
// index because the inserts may move the vector's storage.
void putChunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data, std::size_t size) {
    putBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    const auto crc = crc32(0, out.data() + typeAt, static_cast<uInt>(size + 4));
    putBigEndian(out, static_cast<std::uint32_t>(crc));
}

// The row filtered as `filter` says; `above` is null for a row that may not read the row above.
void filterRow(Filter filter, const std::uint8_t* row, const std::uint8_t* above, std::size_t bytes,
               std::uint8_t* out) {
    for (std::size_t i = 0; i < bytes; ++i) {
        const int left = i >= 4 ? row[i - 4] : 0;
        const int up = above != nullptr ? above[i] : 0;
        // Differences may be negative and wrap modulo 256 in the cast: 3 - 5 is stored as 254, and
        // the decoder's 254 + 5 = 259 wraps back to 3.
        const int v = filter == kSub ? row[i] - left : filter == kUp ? row[i] - up : row[i];
        out[i] = static_cast<std::uint8_t>(v);
    }
}

// The filter that leaves the smallest residuals, of those that decode fastest (none, sub, up).
Filter chooseFilter(const std::uint8_t* row, const std::uint8_t* above, std::size_t bytes,
                    std::vector<std::uint8_t>& scratch) {
    Filter best = kNone;
    long bestCost = LONG_MAX;
    for (Filter f : {kNone, kSub, kUp}) {
        if (f == kUp && above == nullptr) {
            continue;
        }
        filterRow(f, row, above, bytes, scratch.data());
        long cost = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            // Residuals count by their distance from zero in either direction, so 250 is read as
            // -6 and costs 6.
            cost += std::abs(static_cast<int>(static_cast<std::int8_t>(scratch[i])));
        }
        // On a tie the earlier filter stays, so a row of zeros is stored with kNone.
        if (cost < bestCost) {
            bestCost = cost;
            best = f;
        }
    }
    return best;
}

// Adding 127 rounds to the nearest value: c = 3 with a = 128 gives 511 / 255 = 2, where plain
// division would give 1. Full alpha leaves c unchanged and zero alpha gives 0.
std::uint8_t premultiply(unsigned c, unsigned a) {
    return static_cast<std::uint8_t>((c * a + 127) / 255);
}

}  // namespace

// The last band ends at the picture's height, so it may be shorter: 10 rows in bands of 4 start at
// 0, 4 and 8, and the last has 2. `band` must be a valid index.
int BandedPng::Layout::rowsOf(std::size_t band) const {
    const int next = band + 1 < bands.size() ? bands[band + 1].firstRow : height;
    return next - bands[band].firstRow;
}

// `rgba` holds width * height pixels of straight alpha with no padding between rows. `png` is
// replaced only once compression has succeeded; a false return leaves it as it was.
bool BandedPng::encode(const std::uint8_t* rgba, int width, int height, int rowsPerBand,
                       std::vector<std::uint8_t>& png) {
    // The width limit keeps a row with its filter byte, width * 4 + 1, within an int and so within
    // zlib's 32-bit counts.
    if (width <= 0 || height <= 0 || rowsPerBand <= 0 || width > (INT_MAX - 1) / 4) {
        return false;
    }
    const std::size_t bytes = static_cast<std::size_t>(width) * 4;
    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) {
        return false;
    }
    std::vector<std::uint8_t> data;
    std::vector<std::uint8_t> line(bytes + 1), scratch(bytes);
    std::uint8_t buffer[1 << 16];
    std::vector<Band> bands;
    bool ok = true;
    auto feed = [&](const std::uint8_t* in, std::size_t size, int flush) {
        z.next_in = const_cast<Bytef*>(in);
        z.avail_in = static_cast<uInt>(size);
        // A full buffer may mean deflate holds more output, so it is called again until it leaves
        // room. The extra call may find nothing to do and return Z_BUF_ERROR, which is why only
        // Z_STREAM_ERROR counts as failure.
        do {
            z.next_out = buffer;
            z.avail_out = sizeof buffer;
            const int result = deflate(&z, flush);
            ok = ok && result != Z_STREAM_ERROR;
            data.insert(data.end(), buffer, buffer + (sizeof buffer - z.avail_out));
        } while (z.avail_out == 0 || z.avail_in > 0);
    };
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * bytes;
        const bool firstOfBand = y % rowsPerBand == 0;
        if (firstOfBand) {
            // Everything so far is out, byte aligned, and nothing after this refers back to it.
            if (y > 0) {
                feed(nullptr, 0, Z_FULL_FLUSH);
            }
            // The first band starts after the two-byte zlib header, which deflate has not written
            // yet at this point, so its offset is given as 2. For later bands the flush has just
            // emptied deflate, which makes data.size() the exact start.
            bands.push_back(Band{y, static_cast<std::uint32_t>(y == 0 ? 2 : data.size())});
        }
        // Without a row above, chooseFilter cannot pick kUp, so a band's first row never depends
        // on the band before it.
        const std::uint8_t* above = firstOfBand ? nullptr : row - bytes;
        const Filter f = chooseFilter(row, above, bytes, scratch);
        line[0] = f;
        // Filtered again because `scratch` holds the last filter tried, not necessarily the chosen
        // one.
        filterRow(f, row, above, bytes, line.data() + 1);
        feed(line.data(), line.size(), Z_NO_FLUSH);
    }
    feed(nullptr, 0, Z_FINISH);
    deflateEnd(&z);
    // A PNG chunk's length may not exceed 0x7fffffff. The same limit means every offset stored
    // above fits its 32 bits.
    if (!ok || data.size() < 2 || data.size() > 0x7fffffffu) {
        return false;
    }

    png.assign(kSignature, kSignature + 8);
    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    putChunk(png, "IHDR", header.data(), header.size());
    std::vector<std::uint8_t> list;
    putBigEndian(list, static_cast<std::uint32_t>(bands.size()));
    for (const Band& b : bands) {
        putBigEndian(list, static_cast<std::uint32_t>(b.firstRow));
        putBigEndian(list, b.offset);
    }
    // The list must precede IDAT, and the pixel data must be a single IDAT because offsets count
    // from its first byte; parse refuses anything else. The lower-case first letter marks flSH as
    // optional, so other PNG readers skip it.
    putChunk(png, "flSH", list.data(), list.size());
    putChunk(png, "IDAT", data.data(), data.size());
    putChunk(png, "IEND", nullptr, 0);
    return true;
}

// `layout.data` points into `bytes`, which must outlive the layout. Bands are added only in the
// last loop, so after a false return the list is empty and decodeBand refuses every index.
bool BandedPng::parse(const std::uint8_t* bytes, std::size_t size, Layout& layout) {
    layout = Layout{};
    if (bytes == nullptr || size < 8 + 25 || std::memcmp(bytes, kSignature, 8) != 0) {
        return false;
    }
    const std::uint8_t* list = nullptr;
    std::size_t listSize = 0;
    int idats = 0;
    bool header = false, ended = false;
    for (std::size_t at = 8; at < size && !ended;) {
        if (size - at < 12) {
            return false;
        }
        const std::uint32_t length = bigEndian(bytes + at);
        // Compared by subtraction so that a huge length cannot wrap the sum; the check above
        // ensures at least 12 bytes remain. With 67 bytes left, a chunk may carry up to 55.
        if (length > size - at - 12) {
            return false;
        }
        const std::uint8_t* type = bytes + at + 4;
        const std::uint8_t* data = bytes + at + 8;
        if (!header) {
            // The header comes first: 8-bit RGBA, deflate, adaptive filters, not interlaced.
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13 || data[8] != 8 || data[9] != 6 ||
                data[10] != 0 || data[11] != 0 || data[12] != 0) {
                return false;
            }
            const std::uint32_t w = bigEndian(data), h = bigEndian(data + 4);
            if (w == 0 || h == 0 || w > (1u << 24) || h > (1u << 24)) {
                return false;
            }
            layout.width = static_cast<int>(w);
            layout.height = static_cast<int>(h);
            header = true;
        } else if (std::memcmp(type, "flSH", 4) == 0) {
            if (idats > 0 || list != nullptr) {
                return false;
            }
            list = data;
            listSize = length;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            if (++idats > 1) {
                return false;
            }
            layout.data = data;
            layout.dataSize = length;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        } else if ((type[0] & 0x20) == 0 && std::memcmp(type, "PLTE", 4) != 0) {
            // A critical chunk this reader does not know.
            return false;
        }
        at += 12 + length;
    }
    if (!header || idats != 1 || list == nullptr || listSize < 4 || layout.dataSize < 2) {
        return false;
    }
    const std::uint32_t count = bigEndian(list);
    // Each band has at least one row, so there cannot be more bands than rows, and the list must
    // be exactly as long as its count says: 3 bands take 28 bytes.
    if (count == 0 || count > static_cast<std::uint32_t>(layout.height) ||
        listSize != 4 + 8 * std::size_t{count}) {
        return false;
    }
    // A zlib stream without a preset dictionary.
    const std::uint8_t cmf = layout.data[0], flg = layout.data[1];
    // The two header bytes, read as one big-endian number, must divide by 31: 0x78 0x9c is 30876 =
    // 31 * 996. The window limit of 7 matches the 32 KiB window decodeBand inflates with.
    if ((cmf & 0x0f) != 8 || (cmf >> 4) > 7 || (cmf * 256 + flg) % 31 != 0 || (flg & 0x20) != 0) {
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t row = bigEndian(list + 4 + 8 * i);
        const std::uint32_t offset = bigEndian(list + 8 + 8 * i);
        const bool first = i == 0;
        // Rows and offsets must both rise strictly from 0 and 2 and stay inside the picture and
        // the data. This is what makes rowsOf at least 1 and keeps decodeBand's start within the
        // stream.
        if ((first && (row != 0 || offset != 2)) ||
            (!first && (row <= static_cast<std::uint32_t>(layout.bands.back().firstRow) ||
                        offset <= layout.bands.back().offset)) ||
            row >= static_cast<std::uint32_t>(layout.height) || offset >= layout.dataSize) {
            layout = Layout{};
            return false;
        }
        layout.bands.push_back(Band{static_cast<int>(row), offset});
    }
    return true;
}

// `rows` receives the band's own rows from its start, rowsOf(band) * width * 4 bytes, not at their
// place in the whole picture. A bad filter byte is found row by row, so earlier rows may already
// be written when this returns false.
bool BandedPng::decodeBand(const Layout& layout, std::size_t band, std::uint8_t* rows) {
    if (band >= layout.bands.size() || rows == nullptr) {
        return false;
    }
    const std::size_t bytes = static_cast<std::size_t>(layout.width) * 4;
    const std::size_t stride = bytes + 1;
    const auto count = static_cast<std::size_t>(layout.rowsOf(band));
    std::vector<std::uint8_t> raw(stride * count);
    z_stream z{};
    // Negative window bits mean raw deflate: a band starts in the middle of the zlib stream, where
    // there is no header to read.
    if (inflateInit2(&z, -15) != Z_OK) {
        return false;
    }
    const std::uint32_t offset = layout.bands[band].offset;
    z.next_in = const_cast<Bytef*>(layout.data + offset);
    // The input runs to the end of the stream, not of the band; inflating stops when the band's
    // rows are full.
    z.avail_in = static_cast<uInt>(layout.dataSize - offset);
    z.next_out = raw.data();
    z.avail_out = static_cast<uInt>(raw.size());
    int result = Z_OK;
    while (z.avail_out > 0 && result == Z_OK) {
        result = inflate(&z, Z_SYNC_FLUSH);
    }
    inflateEnd(&z);
    // A band that yields too few bytes leaves room in the output and fails. Z_OK is the normal
    // result for a band followed by others, since the stream goes on.
    if (z.avail_out != 0 || (result != Z_OK && result != Z_STREAM_END)) {
        return false;
    }
    // Unfiltered in place, straight alpha; the premultiplied copy goes to the caller's rows.
    for (std::size_t y = 0; y < count; ++y) {
        // Skips the filter byte, which stays reachable as row[-1]. For a width of 2 the stride is
        // 9, so row 1 starts at raw[10].
        std::uint8_t* row = raw.data() + y * stride + 1;
        const std::uint8_t filter = row[-1];
        const std::uint8_t* above = y > 0 ? row - stride : nullptr;
        // In band 0 a missing row above counts as zeros, but in a later band that row exists and
        // belongs to another band, so filters that need it are refused.
        if (above == nullptr && band > 0 && filter != kNone && filter != kSub) {
            return false;
        }
        switch (filter) {
            case kNone:
                break;
            case kSub:
                // The first pixel has no left neighbour and stays as stored. Going upwards
                // matters: row[i - 4] must already be restored.
                for (std::size_t i = 4; i < bytes; ++i) {
                    row[i] = static_cast<std::uint8_t>(row[i] + row[i - 4]);
                }
                break;
            case kUp:
                if (above != nullptr) {
                    for (std::size_t i = 0; i < bytes; ++i) {
                        row[i] = static_cast<std::uint8_t>(row[i] + above[i]);
                    }
                }
                break;
            case kAverage:
                for (std::size_t i = 0; i < bytes; ++i) {
                    const unsigned left = i >= 4 ? row[i - 4] : 0;
                    const unsigned up = above != nullptr ? above[i] : 0;
                    // The sum is taken before halving without wrapping at 255: 200 and 101 give
                    // 150.
                    row[i] = static_cast<std::uint8_t>(row[i] + ((left + up) >> 1));
                }
                break;
            case kPaeth:
                for (std::size_t i = 0; i < bytes; ++i) {
                    const int a = i >= 4 ? row[i - 4] : 0;
                    const int b = above != nullptr ? above[i] : 0;
                    const int c = above != nullptr && i >= 4 ? above[i - 4] : 0;
                    const int p = a + b - c;
                    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    // Takes the neighbour closest to a + b - c, with ties going to left, then up.
                    // For a = 10, b = 20, c = 12 the estimate is 18, the distances are 8, 2 and 6,
                    // and b is added.
                    row[i] = static_cast<std::uint8_t>(row[i] + (pa <= pb && pa <= pc ? a
                                                                 : pb <= pc           ? b
                                                                                      : c));
                }
                break;
            default:
                return false;
        }
        std::uint8_t* out = rows + y * bytes;
        for (std::size_t i = 0; i < bytes; i += 4) {
            const unsigned a = row[i + 3];
            // The result must not go back into `raw`: the next row's filter adds to the straight
            // values of this one.
            out[i] = premultiply(row[i], a);
            out[i + 1] = premultiply(row[i + 1], a);
            out[i + 2] = premultiply(row[i + 2], a);
            out[i + 3] = static_cast<std::uint8_t>(a);
        }
    }
    return true;
}

}  // namespace engine
