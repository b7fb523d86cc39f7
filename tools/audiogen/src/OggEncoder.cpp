/*
 * Turns one or two channels of float samples into a complete Ogg Vorbis stream held in memory.
 * Samples pass through Vorbis analysis into packets, the Ogg stream gathers packets into pages,
 * and appendPage copies each page's bytes to the result. The three header packets must go in
 * before any audio, and a write of zero frames closes the stream. An empty result means the
 * channel count or the encoder settings were refused.
 */
#include "OggEncoder.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>

#include "Audio.h"

namespace audiogen {

namespace {

// FNV-1a, trimmed to the positive range that Ogg serial numbers are usually kept in.
int serialFor(const std::string& title) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : title) {
        // The multiplication relies on unsigned arithmetic wrapping at 32 bits.
        h = (h ^ c) * 16777619u;
    }
    return static_cast<int>(h & 0x7fffffffu);
}

void appendPage(std::vector<unsigned char>& out, const ogg_page& page) {
    // The page only points into memory owned by the Ogg stream, so its bytes are copied before the
    // next call on that stream can reuse them.
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<unsigned char> OggEncoder::encode(const Audio& audio, float quality, const std::string& title) {
    std::vector<unsigned char> out;
    const int channels = static_cast<int>(audio.channels.size());
    if (channels < 1 || channels > 2) {
        return out;
    }

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, kSampleRate, quality) != 0) {
        // Only the info struct has been set up by now, so it alone needs clearing.
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", title.c_str());

    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serialFor(title));

    ogg_packet header;
    ogg_packet comments;
    ogg_packet codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    // The headers stand on pages of their own, so that audio starts on a fresh page.
    while (ogg_stream_flush(&os, &page) != 0) {
        appendPage(out, page);
    }

    const std::size_t frames = audio.frames();
    constexpr std::size_t kChunk = 4096;
    std::size_t done = 0;
    bool eos = false;
    while (!eos) {
        // With 10000 frames the passes take 4096, 4096, 1808 and finally 0.
        const std::size_t n = std::min(kChunk, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (int c = 0; c < channels; ++c) {
                std::copy_n(
                    audio.channels[static_cast<std::size_t>(c)].begin() + static_cast<std::ptrdiff_t>(done),
                    n, buffer[c]);
            }
        }
        // Writing zero frames tells the encoder that the stream ends here.
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        done += n;

        // The encoder looks ahead, so a write may yield no block yet or several at once; draining
        // here keeps them in order.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page) != 0) {
                        eos = true;
                    }
                }
            }
        }
        if (n == 0 && !eos) {
            // Everything has been handed over; push out whatever page is still open.
            while (ogg_stream_flush(&os, &page) != 0) {
                appendPage(out, page);
            }
            eos = true;
        }
    }

    // The info struct goes last because the analysis state still refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace audiogen
