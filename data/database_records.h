// The records of the ten database lists (animation sets, animations, dedicated character
// bitmaps, sword types, effects, character and screen effects, pictures, sounds, music) and
// their sub-records, with the layouts of every data version and the upgrades of old files.
#pragma once
#include "common/checked.h"
#include "common/record.h"
#include "data/cstring.h"

#include <cstdint>

// One entry of an animation pattern.
class cEdAnimeFrame : public cDataRecord {
public:
    int32_t m_nFrame;        // frame number in the graphic
    int32_t m_nTime;         // display time, 1/10 s
    int32_t m_bExecCommand;  // the frame runs the owner's command

    cEdAnimeFrame() { DeclareFields(kDataVersion); Init(); }
    void DeclareFields(int nVersion) override;
    void Init();
};

// One animation; also the four basic animations of an animation set.
class cEdAnime : public cDataRecord {
public:
    cString m_strName;
    cVector<cEdAnimeFrame> m_vFrame;
    int16_t m_nSampleNo;     // graphic the editor previews the animation on
    int8_t m_nSampleKind;    // its graphic kind (1: character)
    int16_t m_nSampleFrame;  // its first frame

    cEdAnime() { DeclareFields(kDataVersion); Init(); }
    void DeclareFields(int nVersion) override;
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;
    void Init();
};

// The basic animations of a character: standing, walking, flying, flying and moving.
class cEdAnimeSet : public cDataRecord {
public:
    cString m_strName;
    int32_t m_nInvincibleShift;  // frame shift while invincible
    int32_t m_nBlockShift;       // frame shift while blocking
    int32_t m_nFlyShift;         // frame shift while flying
    cVector<cEdAnime> m_vAnime;  // always four

    cEdAnimeSet() { DeclareFields(kDataVersion); Init(); }
    void DeclareFields(int nVersion) override;
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;
    void Init();
};

// A bitmap dedicated to characters.
class cEdBmpCharaExc : public cDataRecord {
public:
    cString m_strName;
    int32_t m_bNameFromFile;  // the name follows the file name
    cString m_strPath;
    int32_t m_bGiant;
    int32_t m_nGiantSize;     // 2-10: the character covers n x n blocks

    cEdBmpCharaExc() { DeclareFields(kDataVersion); Init(); }
    void DeclareFields(int nVersion) override;
    void Read(cFileStream* fp) override;
    void Init();
};

// One position of a sword over time.
class cEdSwordPos : public cDataRecord {
public:
    int32_t m_nOffsetX, m_nOffsetY;
    int32_t m_bFlipX, m_bFlipY;  // the offset is mirrored when the owner faces right
    int32_t m_nDir;              // attack direction, g_szSwordDir
    int32_t m_nSrcX, m_nSrcY;    // source rectangle in the bitmap
    int32_t m_nWidth, m_nHeight;
    int32_t m_nTime;             // display time, 1/10 s

    cEdSwordPos() { DeclareFields(kDataVersion); Init(); }
    void DeclareFields(int nVersion) override;
    void Init();
};

class cEdSwordType : public cDataRecord {
public:
    cString m_strName;
    int32_t m_bNameFromFile;
    cString m_strLeftPath;   // bitmap for facing left
    cString m_strRightPath;  // bitmap for facing right
    cVector<cEdSwordPos> m_vPos;

    cEdSwordType() { DeclareFields(kDataVersion); Init(); }
    void DeclareFields(int nVersion) override;
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;
    void Init();
};

class cEdEffectFrame : public cDataRecord {
public:
    int32_t m_nFrame;
    int32_t m_nTime;  // 1/10 s

    cEdEffectFrame() { DeclareFields(kDataVersion); Init(); }
    void DeclareFields(int nVersion) override;
    void Init();
};

// An animated effect graphic.
class cEdEffect : public cDataRecord {
public:
    cString m_strName;
    int32_t m_bNameFromFile;
    cString m_strPath;
    int32_t m_nWidth, m_nHeight;  // size of one frame
    int32_t m_bGiant;             // the effect may be enlarged
    cVector<cEdEffectFrame> m_vFrame;

    cEdEffect() { DeclareFields(kDataVersion); Init(); }
    void DeclareFields(int nVersion) override;
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;
    void Init();
};

// A kind and five parameters whose meaning the kind gives (effect_kind.h).
class cEdEffectKindRecord : public cDataRecord {
public:
    cString m_strName;
    int32_t m_nKind;        // 0: none
    int32_t m_anParam[5];

    void DeclareFields(int nVersion) override;
    void Init();
};

class cEdCharaEffect : public cEdEffectKindRecord {
public:
    cEdCharaEffect() { DeclareFields(kDataVersion); Init(); }
    void Read(cFileStream* fp) override;
};

class cEdScrEffect : public cEdEffectKindRecord {
public:
    cEdScrEffect() { DeclareFields(kDataVersion); Init(); }
    void Read(cFileStream* fp) override;
};

class cEdPicture : public cDataRecord {
public:
    cString m_strName;
    int32_t m_bNameFromFile;
    cString m_strPath;

    cEdPicture() { DeclareFields(kDataVersion); Init(); }
    void DeclareFields(int nVersion) override;
    void Read(cFileStream* fp) override;
    void Init();
};

class cEdSound : public cDataRecord {
public:
    cString m_strName;
    cString m_strPath;
    int32_t m_bNameFromFile;

    cEdSound() { DeclareFields(kDataVersion); Init(); }
    void DeclareFields(int nVersion) override;
    void Read(cFileStream* fp) override;
    void Init();
};

class cEdBgm : public cDataRecord {
public:
    cString m_strName;
    int32_t m_bNameFromFile;
    cString m_strPath;

    cEdBgm() { DeclareFields(kDataVersion); Init(); }
    void DeclareFields(int nVersion) override;
    void Read(cFileStream* fp) override;
    void Init();
};

// Attack directions of a sword position, ended by an empty entry.
extern const cString g_szSwordDir[5];
