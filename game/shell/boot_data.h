// user_data\Boot.dat: the draw mode the start-up dialog chose and whether it is shown again.
#pragma once
#include "common/record.h"

#include <cstdint>

class cBootData : public cDataRecord {
public:
    int32_t m_nDrawMode = 1;   // 1 Direct3D, 0 DirectDraw
    int32_t m_bNoDialog = 0;   // 1: start without asking

    cBootData() { cBootData::DeclareFields(kDataVersion); }
    void DeclareFields(int nVersion) override;
    // The record base's read, kept only when the whole record was there: a short or damaged
    // file leaves the values as they were.
    void Read(cFileStream* fp) override;
};

extern cBootData g_Boot;
