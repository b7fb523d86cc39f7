/*
 * Decodes Ogg Vorbis sound, from a path or from bytes in memory, into one float vector per
 * channel. The two public functions differ only in how they open the decoder; both hand it to
 * readAll and release it with ov_clear. A failure gives a result with ok false and no samples.
 */
#include "Decoded.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

Decoded readAll(OggVorbis_File& vf) {
    Decoded d;
    const vorbis_info* vi = ov_info(&vf, -1);
    if (vi == nullptr) {
        return d;
    }
    d.rate = vi->rate;
    d.channels.resize(static_cast<std::size_t>(vi->channels));
    int section = 0;
    while (true) {
        float** pcm = nullptr;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == 0) {
            break;
        }
        // A negative count is an error or a gap in the data: the samples gathered so far are
        // dropped.
        if (n < 0) {
            return Decoded{};
        }
        for (std::size_t c = 0; c < d.channels.size(); ++c) {
            d.channels[c].insert(d.channels[c].end(), pcm[c], pcm[c] + n);
        }
    }
    d.ok = true;
    return d;
}

struct Memory {
    const std::vector<unsigned char>* bytes;
    std::size_t pos;
};

std::size_t memRead(void* ptr, std::size_t size, std::size_t count, void* source) {
    auto* m = static_cast<Memory*>(source);
    // Clamped to what is left: with 10 bytes and pos at 8, a request for 4 single bytes copies 2,
    // and the next one returns 0, the end of the stream.
    const std::size_t n = std::min(size * count, m->bytes->size() - m->pos);
    std::memcpy(ptr, m->bytes->data() + m->pos, n);
    m->pos += n;
    return size == 0 ? 0 : n / size;
}

}  // namespace

Decoded Decoded::fromFile(const std::string& path) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) {
        return Decoded{};
    }
    Decoded d = readAll(vf);
    ov_clear(&vf);
    return d;
}

Decoded Decoded::fromBytes(const std::vector<unsigned char>& bytes) {
    // The decoder keeps a pointer to m, so m must live until ov_clear.
    Memory m{&bytes, 0};
    // Not seekable: the decoder reads straight through.
    const ov_callbacks callbacks{memRead, nullptr, nullptr, nullptr};
    OggVorbis_File vf;
    if (ov_open_callbacks(&m, &vf, nullptr, 0, callbacks) != 0) {
        return Decoded{};
    }
    Decoded d = readAll(vf);
    ov_clear(&vf);
    return d;
}
