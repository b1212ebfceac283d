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

    // Takes the file's values only when the whole record could be read: a missing, short or
    // damaged file leaves the record as it was. 1 when the values were taken.
    int LoadFile(const char* path);
};

extern cBootData g_Boot;
