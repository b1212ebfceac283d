// The player's options (user_data\Option.dat): palette, music on, effect volume, ranking
// registration mode and the registered name.
#pragma once
#include "common/record.h"

#include <string>

class cOption : public cDataRecord {
public:
    int32_t m_nPalette = 0;
    int32_t m_bBgm = 1;
    int32_t m_nVolume = 7;       // 0-10
    int32_t m_nRankingMode = 0;  // 0-3, named by g_szRankingMode
    std::string m_strName = "aaa";

    cOption();
    cOption(const cOption& o) : cDataRecord(o) { Copy(o); }
    cOption& operator=(const cOption& o) {
        Copy(o);
        return *this;
    }
    void DeclareFields(int nVersion) override;
    // The volume as an index of the volume table (a damaged file can hold anything).
    int VolumeIndex() const { return m_nVolume < 0 ? 0 : m_nVolume > 10 ? 10 : m_nVolume; }
};

extern const char* const g_szRankingMode[4];
