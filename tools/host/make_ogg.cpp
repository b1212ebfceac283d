// Writes a short Ogg Vorbis tone for the music tests, encoded with libvorbis.
// Usage: make_ogg <out.ogg> <channels 1|2> <sample rate> <milliseconds>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
bool WritePage(FILE* fp, const ogg_page& og) {
    return fwrite(og.header, 1, (size_t)og.header_len, fp) == (size_t)og.header_len &&
           fwrite(og.body, 1, (size_t)og.body_len, fp) == (size_t)og.body_len;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: make_ogg <out.ogg> <channels> <rate> <ms>\n");
        return 2;
    }
    int channels = atoi(argv[2]);
    long rate = atol(argv[3]);
    long frames = rate * atol(argv[4]) / 1000;
    if (channels < 1 || channels > 2 || rate < 8000 || frames <= 0) {
        fprintf(stderr, "make_ogg: bad arguments\n");
        return 2;
    }
    FILE* fp = fopen(argv[1], "wb");
    if (!fp) {
        perror(argv[1]);
        return 1;
    }

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.3f) != 0) {
        fprintf(stderr, "make_ogg: encoder set-up failed\n");
        return 1;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 4242);

    ogg_packet hdr, hdrComm, hdrCode;
    vorbis_analysis_headerout(&vd, &vc, &hdr, &hdrComm, &hdrCode);
    ogg_stream_packetin(&os, &hdr);
    ogg_stream_packetin(&os, &hdrComm);
    ogg_stream_packetin(&os, &hdrCode);
    ogg_page og;
    bool ok = true;
    while (ogg_stream_flush(&os, &og)) ok = ok && WritePage(fp, og);

    // A tone per channel (440 Hz, 660 Hz) with 10 ms ramps at both ends.
    const double freq[2] = {440.0, 660.0};
    const long ramp = rate / 100;
    long done = 0;
    bool eos = false;
    while (!eos) {
        long n = frames - done < 1024 ? frames - done : 1024;
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, (int)n);
            for (long i = 0; i < n; i++) {
                long t = done + i;
                double gain = 0.3;
                if (t < ramp) gain *= (double)t / ramp;
                if (frames - t < ramp) gain *= (double)(frames - t) / ramp;
                for (int c = 0; c < channels; c++)
                    buf[c][i] = (float)(gain * std::sin(2.0 * M_PI * freq[c] * (double)t / (double)rate));
            }
            vorbis_analysis_wrote(&vd, (int)n);
            done += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    ok = ok && WritePage(fp, og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    if (fclose(fp) != 0) ok = false;
    if (!ok) {
        fprintf(stderr, "make_ogg: writing %s failed\n", argv[1]);
        remove(argv[1]);
        return 1;
    }
    return 0;
}
