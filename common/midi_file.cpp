// Standard MIDI File reading, track merging and stream-event conversion.
#include "common/midi_file.h"
#include "common/file_stream.h"
#include "common/log.h"

#include <algorithm>
#include <cstring>
#include <vector>

int WriteVarLen(uint8_t* out, unsigned value) {
    if (value > 0x0FFFFFFF) return 0;
    uint8_t tmp[4];
    int n = 0;
    do {
        tmp[n++] = (uint8_t)(value & 0x7F);
        value >>= 7;
    } while (value);
    for (int i = 0; i < n; i++) out[i] = (uint8_t)(tmp[n - 1 - i] | (i < n - 1 ? 0x80 : 0));
    return n;
}

int ReadVarLen(const uint8_t* in, size_t left, unsigned* value) {
    unsigned v = 0;
    for (int i = 0; i < 4; i++) {
        if ((size_t)i >= left) return 0;
        v = (v << 7) | (in[i] & 0x7F);
        if (!(in[i] & 0x80)) {
            *value = v;
            return i + 1;
        }
    }
    return 0;
}

int ReadVarLen(const uint8_t* in, unsigned* value) { return ReadVarLen(in, 4, value); }

namespace {

uint32_t Be32(const uint8_t* p) { return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3]; }
uint16_t Be16(const uint8_t* p) { return (uint16_t)(p[0] << 8 | p[1]); }
void PutBe32(uint8_t* p, uint32_t v) {
    p[0] = (uint8_t)(v >> 24);
    p[1] = (uint8_t)(v >> 16);
    p[2] = (uint8_t)(v >> 8);
    p[3] = (uint8_t)v;
}
void PutLe32(uint8_t* p, uint32_t v) {
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
    p[2] = (uint8_t)(v >> 16);
    p[3] = (uint8_t)(v >> 24);
}

// One event of a source track: its data (after the status byte) stays in the file's bytes.
struct MIDIREC {
    uint64_t time;
    const uint8_t* data;
    uint32_t len;
    uint8_t status;
};

const uint8_t kEndData[2] = {0x2F, 0x00};

constexpr uint64_t kMaxDelta = 0x0FFFFFFF;  // the largest variable-length number
// An empty text event: it plays nothing and carries a delta time.
const uint8_t kFillEvent[3] = {0xFF, 0x01, 0x00};

// Writes (or with out null only counts) the delta d: above the largest number, empty events of
// that delta first carry the rest. The bytes taken.
size_t PutDelta(uint8_t* out, uint64_t d) {
    uint8_t tmp[4];
    size_t n = 0;
    for (; d > kMaxDelta; d -= kMaxDelta) {
        n += (size_t)WriteVarLen(out ? out + n : tmp, (unsigned)kMaxDelta);
        if (out) memcpy(out + n, kFillEvent, sizeof kFillEvent);
        n += sizeof kFillEvent;
    }
    return n + (size_t)WriteVarLen(out ? out + n : tmp, (unsigned)d);
}

// Bytes of a long message event holding n bytes.
int LongEventSize(uint32_t n) { return 12 + (int)((n + 3) & ~3u); }

// Data bytes after the status byte of the event at p (p .. end), 0 when it runs past end.
// For the end of a track (FF 2F 00) *eot is set.
size_t EventDataLen(uint8_t status, const uint8_t* p, const uint8_t* end, bool* eot) {
    size_t left = (size_t)(end - p);
    *eot = false;
    unsigned count = 0;
    int n;
    switch (status) {
    case 0xF0:
    case 0xF7:
        n = ReadVarLen(p, left, &count);
        if (!n || count > left - n) return 0;
        return n + count;
    case 0xFF:
        if (left >= 2 && p[0] == 0x2F && p[1] == 0x00) {
            *eot = true;
            return 2;
        }
        if (left < 2) return 0;
        n = ReadVarLen(p + 1, left - 1, &count);
        if (!n || count > left - 1 - n) return 0;
        return 1 + n + count;
    default:
        if (status >= 0xC0 && status <= 0xDF) return left >= 1 ? 1 : 0;
        return left >= 2 ? 2 : 0;
    }
}

}  // namespace

cMidiFile::cMidiFile(const char* path) {
    m_strName = path ? path : "";
    Load(path);
}

cMidiFile::~cMidiFile() { delete[] m_pImage; }

void cMidiFile::Load(const char* path) {
    m_strName = path ? path : "";
    std::vector<uint8_t> bytes;
    if (!path || !ReadWholeFile(path, bytes)) {
        ReportLogEC("Midi %s Create ファイルが開けません", m_strName.c_str());
        delete[] m_pImage;
        m_pImage = nullptr;
        return;
    }
    LoadBytes(path, bytes.data(), bytes.size());
}

void cMidiFile::LoadBytes(const char* name, const uint8_t* bytes, size_t size) {
    m_strName = name ? name : "";
    delete[] m_pImage;
    m_pImage = Parse(bytes, size);
}

int cMidiFile::ImageEnd() const { return m_pImage ? kMidiHeadSize + (int)Be32(m_pImage + 18) : 0; }

uint8_t* cMidiFile::Parse(const uint8_t* b, size_t size) {
    const char* name = m_strName.c_str();
    if (size < 4 || memcmp(b, "MThd", 4) != 0) {
        ReportLogEC("Midi %s Init 標準MIDIでない(4)", name);
        return nullptr;
    }
    if (size < 14 || Be32(b + 4) != 6) {
        ReportLogEC("Midi %s Init 標準MIDIでない(6)", name);
        return nullptr;
    }
    int format = Be16(b + 8);
    if (format == 2) {
        ReportLogEC("Midi %s Init 対応フォーマットが2でない", name);
        return nullptr;
    }
    if (format > 2) {
        ReportLogEC("Midi %s Init 対応フォーマットが0または1でない", name);
        return nullptr;
    }
    if (size < 22 || memcmp(b + 14, "MTrk", 4) != 0) {
        ReportLogEC("Midi %s Init 標準MIDIでない(4)", name);
        return nullptr;
    }
    return MergeTracks(b, size);
}

uint8_t* cMidiFile::MergeTracks(const uint8_t* b, size_t size) {
    const char* name = m_strName.c_str();
    int tracks = Be16(b + 10);
    std::vector<MIDIREC> recs;
    uint64_t latest = 0;

    // Collect: every chunk is taken by its length, so bytes after a track's End-of-Track and
    // chunks of other kinds are passed over; no read goes past its chunk.
    size_t off = 14;
    for (int t = 0; t < tracks;) {
        if (size - off < 8) {
            ReportLogEC("Midi %s Init トラック%dが見つからない", name, t);
            return nullptr;
        }
        uint32_t len = Be32(b + off + 4);
        if (len > size - off - 8) {
            ReportLogEC("Midi %s Init トラック%dが途中で切れている", name, t);
            return nullptr;
        }
        const uint8_t* p = b + off + 8;
        const uint8_t* end = p + len;
        bool isTrack = memcmp(b + off, "MTrk", 4) == 0;
        off += 8 + (size_t)len;
        if (!isTrack) continue;

        uint64_t time = 0;
        uint8_t running = 0;  // channel status for running status; 0 before the first
        while (p < end) {
            unsigned delta;
            int n = ReadVarLen(p, (size_t)(end - p), &delta);
            if (!n || p + n >= end) {
                ReportLogEC("Midi %s Init トラック%dが壊れている", name, t);
                return nullptr;
            }
            p += n;
            time += delta;
            uint8_t status;
            if (*p & 0x80) {
                status = *p++;
            } else if (running) {
                status = running;
            } else {
                ReportLogEC("Midi %s Init トラック%dが壊れている", name, t);
                return nullptr;
            }
            if (status < 0xF0) running = status;
            bool eot;
            size_t dlen = EventDataLen(status, p, end, &eot);
            if (!dlen) {
                ReportLogEC("Midi %s Init トラック%dが壊れている", name, t);
                return nullptr;
            }
            if (eot) break;
            if ((status == 0xF0 || status == 0xF7)) {
                unsigned count = 0;
                int vn = ReadVarLen(p, dlen, &count);
                // A message no stream buffer can hold would never be sent: it is left out.
                if (LongEventSize(1 + count) > kMidiBufSize) {
                    ReportLogEC("Midi %s Init 大きすぎるエクスクルーシブを省略(%u)", name, count);
                    p += vn + count;
                    continue;
                }
            }
            recs.push_back({time, p, (uint32_t)dlen, status});
            p += dlen;
        }
        latest = std::max(latest, time);
        t++;
    }

    // Sort: by time; equal times keep the order of their tracks.
    std::stable_sort(recs.begin(), recs.end(), [](const MIDIREC& a, const MIDIREC& c) { return a.time < c.time; });
    recs.push_back({latest, kEndData, 2, 0xFF});

    // Build. A left-out message's time goes to the next event, whose delta may then pass what a
    // variable-length number holds: PutDelta splits it.
    size_t total = 0;
    uint64_t prev = 0;
    for (auto& r : recs) {
        total += PutDelta(nullptr, r.time - prev) + 1 + r.len;
        prev = r.time;
    }
    if (total > 0x7FFFFFFF - kMidiHeadSize) {
        ReportLogEC("Midi %s Init 大きすぎる", name);
        return nullptr;
    }
    uint8_t* img = new uint8_t[kMidiHeadSize + total];
    memcpy(img, "MThd\0\0\0\x06\0\0\0\x01", 12);
    img[12] = b[12];
    img[13] = b[13];
    memcpy(img + 14, "MTrk", 4);
    PutBe32(img + 18, (uint32_t)total);
    uint8_t* w = img + kMidiHeadSize;
    prev = 0;
    for (auto& r : recs) {
        w += PutDelta(w, r.time - prev);
        prev = r.time;
        *w++ = r.status;
        memcpy(w, r.data, r.len);
        w += r.len;
    }
    return img;
}

int FillStreamBuffer(const uint8_t* img, int end, int* pos, uint8_t* buf, int size) {
    memset(buf, 0, (size_t)size);
    int w = 0, last = -1;
    int p = *pos;
    while (p < end) {
        unsigned delta;
        int n = ReadVarLen(img + p, (size_t)(end - p), &delta);
        if (!n || p + n >= end) {
            p = end;
            break;
        }
        const uint8_t* q = img + p + n;
        uint8_t status = *q++;
        bool eot;
        size_t dlen = EventDataLen(status, q, img + end, &eot);
        if (!dlen) {
            p = end;
            break;
        }
        int next = (int)(q + dlen - img);
        uint32_t event;
        int evSize = 12;
        const uint8_t* longData = nullptr;
        uint32_t longLen = 0;
        if (eot) {
            // Played as no message: only its callback matters.
            event = mevt::Nop | mevt::Callback | mevt::EndOfTrack;
        } else if (status == 0xF0 || status == 0xF7) {
            unsigned count = 0;
            int vn = ReadVarLen(q, dlen, &count);
            longData = q + vn;
            longLen = 1 + count;
            evSize = LongEventSize(longLen);
            event = mevt::LongMsg | longLen;
            if (evSize > size) {  // no buffer holds it: only its time is kept
                longData = nullptr;
                evSize = 12;
                event = mevt::Nop;
                if (!delta) {
                    p = next;
                    continue;
                }
            }
        } else if (status == 0xFF) {
            unsigned count = 0;
            int vn = ReadVarLen(q + 1, dlen - 1, &count);
            if (q[0] == 0x51 && count == 3) {
                const uint8_t* t = q + 1 + vn;
                event = mevt::Tempo | (uint32_t)t[0] << 16 | (uint32_t)t[1] << 8 | t[2];
            } else if (delta) {
                event = mevt::Nop;  // keeps the time of a meta that is not played
            } else {
                p = next;
                continue;
            }
        } else if (status >= 0xC0 && status <= 0xDF) {
            event = mevt::ShortMsg | status | (uint32_t)q[0] << 8;
        } else {
            event = mevt::ShortMsg | status | (uint32_t)q[0] << 8 | (uint32_t)q[1] << 16;
        }
        if (w + evSize > size) break;
        PutLe32(buf + w, delta);
        PutLe32(buf + w + 4, 0);
        PutLe32(buf + w + 8, event);
        if (longData) {
            buf[w + 12] = status;
            memcpy(buf + w + 13, longData, longLen - 1);
        }
        last = w;
        w += evSize;
        p = next;
        if (eot) break;
    }
    if (last >= 0) buf[last + 11] |= (uint8_t)(mevt::Callback >> 24);
    *pos = p;
    return w;
}
