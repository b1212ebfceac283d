// Expected file images of database records, written out field by field.
#pragma once
#include "data/data_versions.h"
#include "data/database_list.h"
#include "tests/support/test_support.h"

#include <string>
#include <vector>

struct AnimeFrameV { int frame = 0, time = 1, exec = 0; };

inline void PutAnimeFrame(Bytes& b, const AnimeFrameV& f) { b.i32(3).i32(f.frame).i32(f.time).i32(f.exec).i32(0); }

// An animation in the layout of version v (sample fields from 55).
inline void PutAnime(Bytes& b, int v, const std::string& name, const std::vector<AnimeFrameV>& frames,
                     int16_t sampleNo = 0, int8_t sampleKind = 1, int16_t sampleFrame = 0) {
    if (v >= kDbVerAnimeSample) b.i32(3).i16(sampleNo).u8((uint8_t)sampleKind).i16(sampleFrame);
    else b.i32(0);
    b.i32(1).str(name);
    b.i32((int32_t)frames.size());
    for (auto& f : frames) PutAnimeFrame(b, f);
}

// An animation set's base part in the layout of version v (fly shift from 119); the animations follow.
inline void PutAnimeSetBase(Bytes& b, int v, const std::string& name, int inv = 4, int block = 8, int fly = 0) {
    if (v >= kDbVerFlyShift) b.i32(3).i32(inv).i32(block).i32(fly);
    else b.i32(2).i32(inv).i32(block);
    b.i32(1).str(name);
}

// The default animation set: four one-frame animations with the basic names.
inline void PutDefaultAnimeSet(Bytes& b) {
    PutAnimeSetBase(b, 646, "");
    b.i32(4);
    for (const char* n : {"立ち", "立ち移動", "飛行", "飛行移動"}) PutAnime(b, 646, n, {{}});
}

inline void PutBmpCharaExc(Bytes& b, int v, const std::string& name, const std::string& path, int flag = 0,
                           int giant = 0, int size = 2) {
    if (v >= kDbVerCharaExcGiant) b.i32(3).i32(flag).i32(giant).i32(size);
    else if (v >= kDbVerCharaExcNameFromFile) b.i32(1).i32(flag);
    else b.i32(0);
    b.i32(2).str(name).str(path);
}

struct SwordPosV { int ox = 0, oy = 0, fx = 1, fy = 0, dir = 0, sx = 0, sy = 0, w = 0, h = 0, time = 0; };

inline void PutSwordPos(Bytes& b, int v, const SwordPosV& p) {
    if (v >= kDbVerSwordFlip) b.i32(10).i32(p.ox).i32(p.oy).i32(p.fx).i32(p.fy);
    else b.i32(8).i32(p.ox).i32(p.oy);
    b.i32(p.dir).i32(p.sx).i32(p.sy).i32(p.w).i32(p.h).i32(p.time).i32(0);
}

inline void PutSwordType(Bytes& b, int v, const std::string& name, const std::string& left, const std::string& right,
                         const std::vector<SwordPosV>& pos, int flag = 0) {
    if (v >= kDbVerNameFromFile) b.i32(1).i32(flag);
    else b.i32(0);
    b.i32(3).str(name).str(left).str(right);
    b.i32((int32_t)pos.size());
    for (auto& p : pos) PutSwordPos(b, v, p);
}

inline void PutEffect(Bytes& b, int v, const std::string& name, const std::string& path,
                      const std::vector<std::pair<int, int>>& frames, int flag = 0, int w = 32, int h = 32, int giant = 0) {
    if (v >= kDbVerNameFromFile) b.i32(4).i32(flag);
    else b.i32(3);
    b.i32(w).i32(h).i32(giant);
    b.i32(2).str(name).str(path);
    b.i32((int32_t)frames.size());
    for (auto& f : frames) b.i32(2).i32(f.first).i32(f.second).i32(0);
}

inline void PutKindRecord(Bytes& b, const std::string& name, int kind, const std::vector<int>& params = {0, 0, 0, 0, 0}) {
    b.i32(2).i32(kind);
    for (int p : params) b.i32(p);
    b.i32(1).str(name);
}

// Picture, sound and music share one layout.
inline void PutMedia(Bytes& b, int v, const std::string& name, const std::string& path, int flag = 0) {
    if (v >= kDbVerNameFromFile) b.i32(1).i32(flag);
    else b.i32(0);
    b.i32(2).str(name).str(path);
}

// A list file: version, count, then the records already put into body.
inline std::vector<uint8_t> ListFile(int v, int count, const Bytes& body) {
    Bytes b;
    b.i32(v).i32(count).raw(body);
    return b;
}

// Reads a list from bytes put at path "in.dat", then saves it to "out.dat".
template <class T>
std::vector<uint8_t> ReadAndResave(cVector<T>& list, const std::vector<uint8_t>& file) {
    PutFile("in.dat", file);
    EXPECT_EQ(LoadRecordListFile(list, "in.dat"), 1);
    EXPECT_EQ(SaveRecordListFile(list, "out.dat"), 1);
    return FileBytes("out.dat");
}
