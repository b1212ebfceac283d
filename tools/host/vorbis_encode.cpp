// Ogg Vorbis encoding with libvorbis: headers, then the samples in blocks of 1024 frames.
#include "vorbis_encode.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

std::vector<uint8_t> EncodeVorbis(const std::vector<float>& pcm, int channels, long rate, int serial,
                                  const char* title) {
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // If the encoder cannot be set up at quality 0.3, the function returns an empty vector after
    // releasing the info.
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.3f) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    // With no title, the comment header carries no tags.
    if (title) vorbis_comment_add_tag(&vc, "TITLE", title);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    ogg_packet hdr, comm, code;
    vorbis_analysis_headerout(&vd, &vc, &hdr, &comm, &code);
    ogg_stream_packetin(&os, &hdr);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    ogg_page og;
    auto page = [&]() {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    };
    while (ogg_stream_flush(&os, &og)) page();
    // A trailing partial frame is dropped by the division.
    const size_t frames = pcm.size() / (size_t)channels;
    bool eos = false;
    for (size_t pos = 0; !eos;) {
        size_t n = std::min<size_t>(1024, frames - pos);
        // Once every frame is written, n is 0, and writing 0 frames tells the encoder the input
        // has ended.
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, (int)n);
            for (size_t i = 0; i < n; i++)
                for (int c = 0; c < channels; c++) buf[c][i] = pcm[(size_t)channels * (pos + i) + (size_t)c];
            vorbis_analysis_wrote(&vd, (int)n);
            pos += n;
        }
        // Every block ready after this write is analysed and paged right away.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    page();
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        // The loop ends after the end-of-input pass even if no end-of-stream page came out; the
        // flush below writes whatever is left.
        if (n == 0) eos = true;
    }
    while (ogg_stream_flush(&os, &og)) page();
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}
