// The template world map, default\WorldMap.dat: the map of world_map_layout.h with an event per
// story stage, the house at the start, road signs, and an event palette with one template per
// event picture of bmp\WorldEvent.bmp.
#include "common/record.h"
#include "data/file_name.h"
#include "data/world_map.h"
#include "tools/host/starter/palette.h"
#include "tools/host/starter/template/default_path.h"
#include "tools/host/starter/template/template.h"
#include "tools/host/starter/template/world_map_layout.h"

#include <cstdio>
#include <cstring>

namespace starter::tpl {
namespace {
// Rows of bmp\WorldEvent.bmp.
enum eEventPic { kPicStage = 0, kPicCastle, kPicHouse, kPicTower, kPicCave, kPicSign, kPicRockWall, kPicGoal };

// The type numbers used below are 0 for pages that start a stage, 1 for the house and the road
// signs, and 2 for the rock wall; every other field keeps the page's default.
cEdWorldEventPage Page(int type, int graphic) {
    cEdWorldEventPage p;
    p.m_nType = type;
    p.m_nGraphic = graphic;
    return p;
}

// A world that starts a stage; it can be played again once cleared.
cEdWorldEventPage WorldPage(int graphic, int worldNo, const char* worldName, const std::string& stageFile) {
    cEdWorldEventPage p = Page(0, graphic);
    p.m_nWorldNo = worldNo;
    p.m_bReplayable = 1;
    p.m_szWorldName.Set(worldName);
    p.m_szStageFile = stageFile;
    return p;
}

// assign leaves exactly one page, whatever pages a default event holds.
cEdWorldEvent Event(const char* name, const cEdWorldEventPage& page) {
    cEdWorldEvent e;
    e.m_szName.Set(name);
    e.m_vPage.assign(1, page);
    return e;
}

void BuildWorldMap(cEdWorldMap& map) {
    map.Init();
    map.m_szName.Set("ワールド");
    map.m_nBackColor = pal::R(pal::Blue, 8);  // the sea of the background picture
    map.m_bBackImage = 1;
    map.m_szBackImage.Set("bmp\\WorldBack.bmp");

    // Indexed by eWorldChip, so these labels must follow the enum's order or chips get the wrong
    // label.
    static const char* const kLabels[kWcCount] = {
        "海（通行不可）", "山（通行不可）", "岩場（通行不可）", "森（通行不可）", "溶岩（通行不可）",
        "草原", "道", "砂浜", "橋", "花畑"};
    map.m_vChip.assign(kWcCount, cEdWorldChip());
    for (int i = 0; i < kWcCount; i++) {
        cEdWorldChip& c = map.m_vChip[(size_t)i];
        c.m_nChipGraphic = i;
        // Kinds up to kWcLava (sea, mountain, rocks, forest, lava) are the first five and cannot
        // be entered; the rest can.
        c.m_bBlocked = i <= kWcLava ? 1 : 0;
        c.m_szLabel.Set(kLabels[i]);
    }

    map.SetSize(kWorldWidth, kWorldHeight);
    for (int y = 0; y < kWorldHeight; y++)
        for (int x = 0; x < kWorldWidth; x++) {
            // A cell's kind is the offset of its character in kWorldChipChars; for example '='
            // sits at offset 6, which is kWcRoad. A character not in that string becomes sea.
            const char* k = strchr(kWorldChipChars, kWorldRows[y][x]);
            // Grid rows lie 1 << m_nPitchShift cells apart rather than kWorldWidth apart, so the
            // index shifts y instead of multiplying by the width.
            map.m_vGrid[((size_t)y << map.m_nPitchShift) + (size_t)x] = k ? (int32_t)(k - kWorldChipChars) : kWcSea;
        }
    // The cursor starts on the cell where the home event is placed just below.
    map.m_nStartX = kWorldStartX;
    map.m_nStartY = kWorldStartY;

    cEdWorldEvent home = Event("ホーム", Page(1, kPicHouse));
    map.PutEvent(home, kWorldStartX, kWorldStartY);
    static const int kStagePics[kStoryStageCount] = {kPicStage, kPicCave, kPicCastle};
    for (int i = 0; i < kStoryStageCount; i++) {
        char name[32];
        snprintf(name, sizeof name, "ステージ%d", i + 1);
        // Worlds are numbered from 1, and each stage file is named the way the programs look it
        // up.
        cEdWorldEventPage p = WorldPage(kStagePics[i], i + 1, name, StageFileName(kStoryStages[i]));
        // Clearing the castle ends the story.
        if (i == kStoryStageCount - 1) p.m_nGameClear = 2;
        cEdWorldEvent e = Event(name, p);
        map.PutEvent(e, kStageEventCells[i].x, kStageEventCells[i].y);
    }
    for (const cWorldCell& c : kSignCells) {
        cEdWorldEvent sign = Event("道しるべ", Page(1, kPicSign));
        map.PutEvent(sign, c.x, c.y);
    }

    // The event palette: one template per event picture.
    map.m_vTemplate.clear();
    // Templates carry world number 0 and an empty name and stage file; only the placed stage
    // events name a stage.
    map.m_vTemplate.push_back(Event("ステージ", WorldPage(kPicStage, 0, "", "")));
    map.m_vTemplate.push_back(Event("城", WorldPage(kPicCastle, 0, "", "")));
    map.m_vTemplate.push_back(Event("家", Page(1, kPicHouse)));
    map.m_vTemplate.push_back(Event("塔", WorldPage(kPicTower, 0, "", "")));
    map.m_vTemplate.push_back(Event("洞くつ", WorldPage(kPicCave, 0, "", "")));
    map.m_vTemplate.push_back(Event("道しるべ", Page(1, kPicSign)));
    map.m_vTemplate.push_back(Event("岩壁", Page(2, kPicRockWall)));
    map.m_vTemplate.push_back(Event("ゴール", WorldPage(kPicGoal, 0, "", "")));
}
}  // namespace

// For example, "stage1" becomes data\stg4\stage1.<ext>_<version>, where %03d pads the data version
// to at least three digits.
std::string StageFileName(const char* stage) {
    char buf[64];
    snprintf(buf, sizeof buf, "%s.%s_%03d", stage, g_FileExt[1].Str(), kDataVersion);
    return std::string("data\\stg4\\") + buf;
}

bool WriteWorldMap(const std::string& dir) {
    // Keeps the event cells and the story stage list the same length, so the stage loop never
    // reads past kStageEventCells.
    static_assert(sizeof(kStageEventCells) / sizeof(kStageEventCells[0]) == kStoryStageCount,
                  "one event per story stage");
    cEdWorldMap map;
    BuildWorldMap(map);
    std::string path = DefaultFile(dir, LeafName(g_FileName[FN_WORLD_MAP_DEF]));
    return Written(map.Save(path.c_str()) != 0, path);
}
}  // namespace starter::tpl
