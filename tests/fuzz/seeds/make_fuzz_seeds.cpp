// Writes the starting corpus of every fuzz target at build time: files made by the project's
// own writers (the data model, the game's records, the starter project's template, pictures,
// blend tables and System.ini, the tests' bitmap, MIDI and WAVE builders), in the input form
// of each target, with a seed for each of its modes.
//
// Usage: make_fuzz_seeds <corpus folder> <scratch folder>
#include "data/command.h"
#include "data/common_palette.h"
#include "data/condition.h"
#include "data/database.h"
#include "data/database_list.h"
#include "data/edit_config.h"
#include "data/file_name.h"
#include "data/flow.h"
#include "data/flow_tables.h"
#include "data/move.h"
#include "data/palette_lists.h"
#include "data/prj_option.h"
#include "data/shot.h"
#include "data/stage.h"
#include "data/system.h"
#include "data/var_name.h"
#include "data/world_map.h"
#include "game/objects/play_data.h"
#include "game/shell/ranking.h"
#include "game/shell/replay.h"
#include "tests/common/bmp_builder.h"
#include "tests/common/midi_builder.h"
#include "tests/fuzz/fuzz_records.h"
#include "tests/game/graphics/wave_builder.h"
#include "tools/host/starter/audio.h"
#include "tools/host/starter/canvas.h"
#include "tools/host/starter/palette.h"
#include "tools/host/starter/starter.h"
#include "tools/host/starter/template/default_path.h"
#include "tools/host/starter/template/template.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Blob = std::vector<uint8_t>;
namespace fs = std::filesystem;

std::string g_Corpus, g_Scratch;
int g_nSeeds = 0;

void Put(const std::string& target, const std::string& name, const Blob& bytes) {
    fs::path dir = fs::path(g_Corpus) / target;
    fs::create_directories(dir);
    std::ofstream f(dir / ("seed_" + name), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
    if (!f) {
        fprintf(stderr, "make_fuzz_seeds: cannot write %s/seed_%s\n", dir.c_str(), name.c_str());
        exit(1);
    }
    g_nSeeds++;
}

Blob ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        fprintf(stderr, "make_fuzz_seeds: %s is missing\n", path.c_str());
        exit(1);
    }
    return Blob(std::istreambuf_iterator<char>(f), {});
}

// A file of the starter's template data, by the leaf of its project name.
Blob TemplateFile(const std::string& rel) { return ReadAll((fs::path(g_Scratch) / "default" / rel).string()); }
std::string Leaf(int fileName) { return starter::tpl::LeafName(g_FileName[fileName]); }

Blob Prefixed(uint8_t mode, const Blob& file) {
    Blob b{mode};
    b.insert(b.end(), file.begin(), file.end());
    return b;
}

// The version header and what f writes, as a data file holds them.
template <class F>
Blob Versioned(F f) {
    cFileStream out("seed");
    out.WriteInt(g_nDataVersion);
    f(out);
    return out.Bytes();
}

// Runs f with the data model writing the layout of an older version.
template <class F>
Blob AtVersion(int version, F f) {
    const int current = g_nDataVersion;
    g_nDataVersion = version;
    Blob b = Versioned(f);
    g_nDataVersion = current;
    return b;
}

// Older layouts that the readers upgrade: each record written as a file of that version stores it.
constexpr int kOldVersions[] = {150, 218, 500};

// A record loaded from a file of the template data.
template <class T>
void LoadTemplate(T& r, const std::string& rel) {
    const std::string path = (fs::path(g_Scratch) / "default" / rel).string();
    if (!r.Load(path.c_str())) {
        fprintf(stderr, "make_fuzz_seeds: cannot read %s\n", path.c_str());
        exit(1);
    }
}

// A database list of the template, as it is and in the older layouts.
template <class T>
void DatabaseSeeds(int i) {
    const std::string rel = "database/" + starter::tpl::LeafName(DatabaseFileName(i));
    const Blob file = TemplateFile(rel);
    Put("fuzz_database", "list" + std::to_string(i), Prefixed((uint8_t)i, file));
    Put("fuzz_database", "list" + std::to_string(i) + "_cr", Prefixed((uint8_t)(130 + i), file));
    cVector<T> list;
    const std::string path = (fs::path(g_Scratch) / "default" / rel).string();
    LoadRecordListFile(list, path.c_str());
    for (int v : kOldVersions)
        Put("fuzz_database", "list" + std::to_string(i) + "_v" + std::to_string(v),
            Prefixed((uint8_t)i, AtVersion(v, [&](cFileStream& out) { WriteRecordList(&out, list); })));
}

Blob TextBlob(uint8_t mode, const std::string& text) {
    Blob b{mode};
    b.insert(b.end(), text.begin(), text.end());
    return b;
}

// --- records of the data model

// One condition of every kind, each right-hand side once.
cConditionList AllConditions() {
    cConditionList list;
    for (int kind = 1; kind <= 7; kind++) {
        for (int right = 0; right < 4; right++) {
            cEdCondition c;
            c.m_nKind = (int8_t)kind;
            c.m_nRightKind = (int8_t)right;
            c.m_nLeftSource = (int8_t)(right & 1);
            c.m_nLeftScope = (int8_t)(right >> 1);
            c.m_nSubject = (int8_t)(right % 3);
            c.m_nVarIndex = (int16_t)(kind * 3);
            c.m_nValue = kind * 100 - 250;
            c.m_nRandomMin = -5;
            c.m_nRandomMax = 50;
            c.m_nCompare = (int8_t)((kind + right) % 6);
            list.push_back(c);
        }
    }
    return list;
}

// One command of every flow kind and every event kind, with the records and parameters its
// kind carries; the event commands hold a flow of their own, one of them for test play only.
cCommandList AllCommands() {
    cCommandList list;
    for (int event = 0; event < 2; event++) {
        const int kinds = event ? kEventCmdKinds : kCmdKinds;
        for (int kind = 0; kind <= kinds; kind++) {
            cEdCommand c;
            c.Init();
            c.m_bEventCmd = (int8_t)event;
            c.m_nKind = (int8_t)kind;
            if (c.NeedsMove()) c.NewMove();
            if (c.NeedsShot()) c.NewShot();
            c.m_Params.assign((size_t)c.ParamCount(), 1);
            c.m_strText.Set(kind % 2 ? "hp = hp + 10" : "#C1 / #S2");
            c.m_nTime = (int16_t)(kind * 5);
            if (event) {
                cEdFlow f;
                f.m_nID = (int8_t)(kind % 27);
                f.m_bTestPlayOnly = (int8_t)(kind == 1);
                f.m_Conditions.resize(1);
                f.m_Conditions[0].m_nKind = 1;
                c.m_Flows.push_back(f);
            }
            list.push_back(c);
        }
    }
    return list;
}

cFlowList SomeFlows() {
    cFlowList flows;
    for (int i = 0; i < 4; i++) {
        cEdFlow f;
        f.Init();
        f.m_nID = (int8_t)(i + 1);
        f.m_nGroup = (int8_t)(i == 1 ? 2 : 0);
        f.m_bTestPlayOnly = (int8_t)(i == 3);
        f.m_nTiming = (int8_t)(i % 3);
        f.m_Conditions = AllConditions();
        f.m_Conditions.resize((size_t)(i * 3));
        f.m_KeyConds.resize((size_t)(i % 2 + 1));
        for (auto& k : f.m_KeyConds) {
            k.m_bbKeyState.assign(k.m_bbKeyState.size(), 1);
            k.m_nPressMax = 30;
        }
        cCommandList all = AllCommands();
        for (size_t k = (size_t)i; k < all.size(); k += 4) f.m_Commands.push_back(all[k]);
        flows.push_back(f);
    }
    return flows;
}

// Versions whose upgrades renumber what the records hold: below every rule of commands, flows
// and conditions, and just below the status, state and shot graphic insertions.
constexpr int kUpgradeVersions[] = {100, 131, 167, 202, 209, 218, 544};

// Conditions whose statuses and states lie past the entries inserted since.
cConditionList UpgradeConditions() {
    cConditionList list = AllConditions();
    for (auto& c : list) {
        if (c.m_nKind == (int8_t)eCondKind::Status) {
            c.m_nLeftSource = 0;
            c.m_nSubject = 0;
            c.m_nStatus = 10;
            c.m_nRightSubject = 1;
            c.m_nRightStatus = 10;
        } else if (c.m_nKind == (int8_t)eCondKind::Status2) {
            c.m_nSubject = 0;
            c.m_nStatus = 6;
        }
    }
    return list;
}

// Commands of every kind 1 and up (the flow or the event numbering), with the parameters that
// the upgrade rules look at set so that they act.
cCommandList UpgradeCommands(int event) {
    cCommandList list;
    for (auto& c : AllCommands()) {
        if (c.m_bEventCmd != event || c.m_nKind == 0) continue;
        auto set = [&c](int i, int32_t value) {
            if ((size_t)i < c.m_Params.size()) c.m_Params[(size_t)i] = value;
        };
        if (c.IsKind(22)) {
            set(0, 0);
            set(3, 0);
            set(4, 10);
            set(6, 2);
            set(12, 0);
            set(13, 10);
        }
        if (c.IsKind(23)) {
            set(0, 0);
            set(1, 6);
        }
        if (c.IsKind(25)) {
            set(0, 3);
            set(1, 50);
        }
        if (c.IsKind(19)) set(0, 7);
        if (c.m_pShot) c.m_pShot->m_nGraphic = 50;
        list.push_back(c);
    }
    return list;
}

// Flows of timings past the inserted ones, holding every flow command kind between them.
cFlowList UpgradeFlows() {
    const cCommandList commands = UpgradeCommands(0);
    const int8_t timings[] = {0, 5, 11, 16};
    cFlowList flows;
    for (int i = 0; i < 4; i++) {
        cEdFlow f;
        f.Init();
        f.m_nID = (int8_t)(i + 1);
        f.m_nGroup = 2;
        f.m_nTiming = timings[i];
        f.m_Conditions = UpgradeConditions();
        for (size_t k = (size_t)i; k < commands.size(); k += 4) f.m_Commands.push_back(commands[k]);
        flows.push_back(f);
    }
    return flows;
}

// Palette records of older versions whose every upgrade rule acts: a shot graphic, conditions,
// and for charas their flows and ram range, for items their event commands (the first of them
// holding the flows).
template <class T>
void UpgradeSeeds(const char* target, T r) {
    r.m_nGraphicKind = 3;
    r.m_nGraphic = 50;
    r.m_vCondition = UpgradeConditions();
    for (int v : kUpgradeVersions)
        Put(target, "upgrade_v" + std::to_string(v), Prefixed(0, AtVersion(v, [&](cFileStream& out) { T(r).Write(&out); })));
}

// The palette records of the template's common palette and three made here: one inheriting
// from the target's common palette, one from a record read before it, one with conditions.
template <class T>
void PaletteSeeds(const char* target, cVector<T>& templateList) {
    cVector<T> mine(3);
    mine[0].m_nGraphic = 1;
    mine[1].m_nInheritKind = 1;
    mine[1].m_nInheritIndex = 2;
    mine[2].m_nInheritKind = 2;
    mine[2].m_nInheritIndex = 1;
    mine[2].m_vCondition = AllConditions();
    for (int v : kOldVersions) {
        Put(target, "template_v" + std::to_string(v), Prefixed(0, AtVersion(v, [&](cFileStream& out) {
                for (size_t i = 0; i < templateList.size() && i < 12; i++) templateList[i].Write(&out);
            })));
    }
    for (int game = 0; game < 2; game++) {
        const uint8_t mode = (uint8_t)game;
        const std::string form = game ? "_game" : "_editor";
        Put(target, "template" + form, Prefixed(mode, Versioned([&](cFileStream& out) {
                for (size_t i = 0; i < templateList.size() && i < 12; i++) templateList[i].Write(&out);
            })));
        Put(target, "inherit" + form, Prefixed(mode, Versioned([&](cFileStream& out) {
                for (auto& r : mine) r.Write(&out);
            })));
    }
}

void DataSeeds(cEdCommonPalette& pal) {
    // database lists (byte 0: list, bit 7 removes CR)
    DatabaseSeeds<cEdAnimeSet>(0);
    DatabaseSeeds<cEdAnime>(1);
    DatabaseSeeds<cEdBmpCharaExc>(2);
    DatabaseSeeds<cEdSwordType>(3);
    DatabaseSeeds<cEdEffect>(4);
    DatabaseSeeds<cEdCharaEffect>(5);
    DatabaseSeeds<cEdScrEffect>(6);
    DatabaseSeeds<cEdPicture>(7);
    DatabaseSeeds<cEdSound>(8);
    DatabaseSeeds<cEdBgm>(9);
    // project options (byte 0 odd) and the common palette (even)
    Put("fuzz_prj_option", "option", Prefixed(1, TemplateFile(Leaf(FN_PRJ_OPTION_DEF))));
    Put("fuzz_prj_option", "common_palette", Prefixed(0, TemplateFile("CommonPalette.cplt4")));
    // system data and world map (byte 0 bit 0 removes CR)
    for (uint8_t cr = 0; cr < 2; cr++) {
        const std::string suffix = cr ? "_cr" : "";
        Put("fuzz_system", "system" + suffix, Prefixed(cr, TemplateFile(Leaf(FN_SYSTEM_DEF))));
        Put("fuzz_world_map", "world_map" + suffix, Prefixed(cr, TemplateFile(Leaf(FN_WORLD_MAP_DEF))));
    }
    cEdPrjOption option;
    LoadTemplate(option, Leaf(FN_PRJ_OPTION_DEF));
    cEdSystem sys;
    LoadTemplate(sys, Leaf(FN_SYSTEM_DEF));
    cEdWorldMap map;
    LoadTemplate(map, Leaf(FN_WORLD_MAP_DEF));
    for (int v : kOldVersions) {
        const std::string at = "_v" + std::to_string(v);
        Put("fuzz_prj_option", "option" + at, Prefixed(1, AtVersion(v, [&](cFileStream& out) { option.Write(&out); })));
        Put("fuzz_prj_option", "common_palette" + at, Prefixed(0, AtVersion(v, [&](cFileStream& out) { pal.Write(&out); })));
        Put("fuzz_system", "system" + at, Prefixed(0, AtVersion(v, [&](cFileStream& out) { sys.Write(&out); })));
        Put("fuzz_world_map", "world_map" + at, Prefixed(0, AtVersion(v, [&](cFileStream& out) { map.Write(&out); })));
    }
    Put("fuzz_gval_info", "names", TemplateFile(Leaf(FN_GVAL_INFO_DEF)));
    cVector<cEdVarName> names(3);
    names[1].m_strName.Set("score bonus");
    Put("fuzz_gval_info", "short", Versioned([&](cFileStream& out) {
            out.WriteInt((int32_t)names.size());
            for (auto& n : names) n.Write(&out);
        }));

    PaletteSeeds("fuzz_block", pal.m_vBlock);
    PaletteSeeds("fuzz_chara", pal.m_vChara);
    PaletteSeeds("fuzz_item", pal.m_vItem);
    UpgradeSeeds("fuzz_block", cEdBlock());
    cEdChara chara;
    chara.m_nRamRange = 2;
    chara.m_vFlow = UpgradeFlows();
    UpgradeSeeds("fuzz_chara", chara);
    cEdItem item;
    item.m_vCommand = UpgradeCommands(1);
    item.m_vCommand.CheckedAt(0).m_Flows = UpgradeFlows();
    UpgradeSeeds("fuzz_item", item);

    // conditions, flows and commands, movements and shots
    cConditionList conds = AllConditions();
    Put("fuzz_condition", "all_kinds", Versioned([&](cFileStream& out) { WriteConditionList(conds, &out); }));
    for (int v : kOldVersions)
        Put("fuzz_condition", "all_kinds_v" + std::to_string(v), AtVersion(v, [&](cFileStream& out) { WriteConditionList(conds, &out); }));
    cFlowList flows = SomeFlows();
    cCommandList commands = AllCommands();
    cFlowList charaFlows;
    for (auto& c : pal.m_vChara) {
        if (c.m_vFlow.size() > charaFlows.size()) charaFlows = c.m_vFlow;
    }
    cCommandList itemCommands;
    for (auto& it : pal.m_vItem) {
        if (it.m_vCommand.size() > itemCommands.size()) itemCommands = it.m_vCommand;
    }
    for (uint8_t game = 0; game < 2; game++) {
        const std::string form = game ? "_game" : "_editor";
        Put("fuzz_flow", "all_kinds" + form, Versioned([&](cFileStream& out) {
                out.WriteBytes(&game, 1);
                WriteFlowList(flows, &out);
                WriteCommandList(commands, &out);
            }));
        Put("fuzz_flow", "template" + form, Versioned([&](cFileStream& out) {
                out.WriteBytes(&game, 1);
                WriteFlowList(charaFlows, &out);
                WriteCommandList(itemCommands, &out);
            }));
    }
    // The movements and shots of the template's characters.
    for (int v : kOldVersions) {
        Put("fuzz_flow", "all_kinds_v" + std::to_string(v), AtVersion(v, [&](cFileStream& out) {
                const uint8_t editor = 0;
                out.WriteBytes(&editor, 1);
                WriteFlowList(flows, &out);
                WriteCommandList(commands, &out);
            }));
    }
    const cFlowList upgradeFlows = UpgradeFlows();
    const cCommandList upgradeCommands = UpgradeCommands(1);
    for (int v : kUpgradeVersions) {
        Put("fuzz_flow", "upgrade_v" + std::to_string(v), AtVersion(v, [&](cFileStream& out) {
                const uint8_t editor = 0;
                out.WriteBytes(&editor, 1);
                cFlowList f = upgradeFlows;
                cCommandList c = upgradeCommands;
                WriteFlowList(f, &out);
                WriteCommandList(c, &out);
            }));
    }
    int moves = 0, shots = 0;
    for (auto& chara : pal.m_vChara) {
        for (auto& f : chara.m_vFlow) {
            for (auto& c : f.m_Commands) {
                if (c.m_pMove && moves < 6) {
                    const std::string name = "template" + std::to_string(moves++);
                    Put("fuzz_move", name, Versioned([&](cFileStream& out) { c.m_pMove->Write(&out); }));
                    for (int v : kOldVersions)
                        Put("fuzz_move", name + "_v" + std::to_string(v), AtVersion(v, [&](cFileStream& out) { c.m_pMove->Write(&out); }));
                }
                if (c.m_pShot && shots < 6) {
                    const std::string name = "template" + std::to_string(shots++);
                    Put("fuzz_shot", name, Versioned([&](cFileStream& out) { c.m_pShot->Write(&out); }));
                    for (int v : kOldVersions)
                        Put("fuzz_shot", name + "_v" + std::to_string(v), AtVersion(v, [&](cFileStream& out) { c.m_pShot->Write(&out); }));
                }
            }
        }
    }
    cEdMove move;
    Put("fuzz_move", "default", Versioned([&](cFileStream& out) { move.Write(&out); }));
    cEdShot shot;
    Put("fuzz_shot", "default", Versioned([&](cFileStream& out) { shot.Write(&out); }));

    cEditConfig config;
    Put("fuzz_edit_config", "default", Versioned([&](cFileStream& out) { config.Write(&out); }));
    config.m_szLastStage.Set("data\\stg4\\stage1.stg4_646");
    config.m_szConvOutDir.Set("out");
    config.m_nResizeX = 64;
    Put("fuzz_edit_config", "used", Versioned([&](cFileStream& out) { config.Write(&out); }));

    // the test record of every layout (byte 0 bit 0 removes CR)
    for (int version : {250, 400, kDataVersion}) {
        cFuzzRecord r;
        r.a = version;
        r.arr[2] = -1;
        r.s = 7;
        r.c = 'x';
        r.d = 0.5;
        r.t1 = "line\r\nnext";
        r.t2 = "second";
        Blob b = AtVersion(version, [&](cFileStream& out) { r.Write(&out); });
        Put("fuzz_record", "v" + std::to_string(version), Prefixed(0, b));
        Put("fuzz_record", "v" + std::to_string(version) + "_cr", Prefixed(1, b));
    }
}

// --- stages and the game's files

void StageSeeds(cEdCommonPalette& pal) {
    // Byte 0: reader + 3 * flags (bit 0 removes CR, bits 1 and 2 the anchor of the resize).
    Blob grid = TemplateFile("stg4/Default.stg4_" + std::to_string(kDataVersion));
    Put("fuzz_stage", "grid", Prefixed(0, grid));
    Put("fuzz_stage", "grid_cr_anchored", Prefixed(0 + 3 * 7, grid));

    PALETTE_LISTS old = g_CommonPaletteLists;
    g_CommonPaletteLists = {&pal.m_vBlock, &pal.m_vChara, &pal.m_vItem};
    cEdStage s;
    {
        cLiveStageScope live(&s);
        const std::string path = (fs::path(g_Scratch) / "default" / "stg4" / ("Default.stg4_" + std::to_string(kDataVersion))).string();
        if (!s.Load(path.c_str())) {
            fprintf(stderr, "make_fuzz_seeds: cannot read %s\n", path.c_str());
            exit(1);
        }
        // A stage palette of its own: copies of the common entries and entries inheriting them.
        for (size_t i = 0; i < 3; i++) {
            s.m_vPltBlock.push_back(pal.m_vBlock.CheckedAt(i + 1));
            s.m_vPltChara.push_back(pal.m_vChara.CheckedAt(i + 1));
            s.m_vPltItem.push_back(pal.m_vItem.CheckedAt(i + 1));
        }
        s.m_vPltChara.back().m_nInheritKind = 1;
        s.m_vPltChara.back().m_nInheritIndex = 1;
        // A second hero, which the editor's check removes.
        int column, row;
        if (s.FindHero(column, row)) {
            cEdChara hero = s.m_vChara[(size_t)s.CellIndex(column, row)];
            s.PutCharaAt(column + 1 < s.m_nWidth ? column + 1 : 0, row, hero);
        }
        Put("fuzz_stage", "grid_palette_heroes", Prefixed(3 * 2, Versioned([&](cFileStream& out) { s.Write(&out); })));

        for (int v : kOldVersions)
            Put("fuzz_stage", "grid_v" + std::to_string(v), Prefixed(0, AtVersion(v, [&](cFileStream& out) { s.Write(&out); })));

        const Blob flat = Versioned([&](cFileStream& out) { cEdStage::WriteTwoObject(&out, s, s); });
        Put("fuzz_stage", "flat", Prefixed(1, flat));
        Put("fuzz_stage", "flat_cr", Prefixed(1 + 3, flat));

        const std::string palPath = (fs::path(g_Scratch) / "seed.pal").string();
        if (!s.SavePalette(palPath.c_str())) {
            fprintf(stderr, "make_fuzz_seeds: cannot write %s\n", palPath.c_str());
            exit(1);
        }
        const Blob palette = ReadAll(palPath);
        Put("fuzz_stage", "palette", Prefixed(2, palette));
        Put("fuzz_stage", "palette_cr", Prefixed(2 + 3, palette));

        // Replays (byte 0 bit 0 removes CR): the whole file as the game saves it, and the
        // recording alone.
        cReplay rec;
        for (int frame = 0; frame < 240; frame++) rec.Record((int16_t)(frame / 30 % 4), (int16_t)(frame % 45 < 10));
        cFuzzPlay state;
        state.m_nScore = 1200;
        state.m_strName = "player";
        const Blob replay = Versioned([&](cFileStream& out) {
            cEdStage::WriteTwoObject(&out, s, s);
            rec.Write(&out);
            state.Write(&out);
        });
        Put("fuzz_replay", "file", Prefixed(0, replay));
        Put("fuzz_replay", "file_cr", Prefixed(1, replay));
        Put("fuzz_replay", "recording", Prefixed(0, Versioned([&](cFileStream& out) { rec.Write(&out); })));
    }
    g_CommonPaletteLists = old;
}

void GameSeeds() {
    cRankFile ranks;
    Put("fuzz_ranking", "empty", Versioned([&](cFileStream& out) { ranks.Write(&out); }));
    for (int g = 0; g < kRankGenres; g++) {
        for (int k = 0; k < 25; k++) ranks.Table(g).Insert(("p" + std::to_string(k)).c_str(), k * 37 % 101 - 20);
    }
    Put("fuzz_ranking", "full", Versioned([&](cFileStream& out) { ranks.Write(&out); }));

    // Save files: byte 0 is the number of worlds the system data names.
    const int oldWorlds = g_System.m_nWorldCount;
    for (int worlds : {0, 2, 4}) {
        g_System.m_nWorldCount = worlds;
        cPlayData p;
        p.SetStageScore("data\\stg4\\cave.", 100);
        p.m_vChallenge.resize((size_t)worlds);
        p.m_vStock[0].m_Chara.m_vFlow = SomeFlows();
        p.m_szName.Set("slot");
        Put("fuzz_save", "worlds" + std::to_string(worlds), Prefixed((uint8_t)worlds, Versioned([&](cFileStream& out) { p.Write(&out); })));
    }
    g_System.m_nWorldCount = oldWorlds;
}

// --- text inputs

void SysIniSeeds() {
    // Byte 0 modulo 12: how many key records the file is read against.
    starter::WriteSystemIni(g_Scratch);
    const Blob starterIni = ReadAll((fs::path(g_Scratch) / "System.ini").string());
    cEdSystem sys;
    for (uint8_t keys : {0, 4, 9, 11}) Put("fuzz_sys_ini", "starter_keys" + std::to_string(keys), Prefixed(keys, starterIni));
    // Every key of the system data with its default, the stage to play at once among them.
    std::string text;
    for (auto& k : sys.m_vIniKey) {
        text += k.m_strKey.c_str();
        text += "=";
        text += k.m_nKind ? (k.m_strDefault.empty() ? std::string("data\\stg4\\stage1.stg4_646") : std::string(k.m_strDefault.c_str()))
                          : std::to_string(k.m_nDefault);
        text += "\r\n";
    }
    Put("fuzz_sys_ini", "all_keys", TextBlob(9, text + "Exit\r\n"));
    Put("fuzz_sys_ini", "all_keys_exit_at_end", TextBlob(9, text + "Exit"));
    Put("fuzz_sys_ini", "all_keys_no_exit", TextBlob(9, text));
    Put("fuzz_sys_ini", "all_keys_nul", TextBlob(9, text + std::string(1, '\0') + "Bpp=8\r\n"));
}

void CodeSeeds() {
    // Byte 0: unlimited lives (bit 0) and a target (bit 1).
    const char* statements[] = {
        "hp = hp + 10", "sp = sp - 1", "mhp = mhp * 2", "msp = 5", "C1 = (2 + 3) * 2 % 4", "S3 = C1 + 1",
        "v1 = v2 + v3 + v4 + v5 + v6 + v7 + v8", "tg.hp = tg.sp / 2", "pl.hp = 7", "my.tg.v3 = 1",
        "cid = 300", "z = 9", "mark = 500", "imp = -30", "impd = 3", "def = 12", "stop = 250", "sight = 50",
        "power = rand(1, 10)", "getsc = power - 5", "sys.time = tg.v3", "score = 1000000", "life = life + 200",
        "scrlx = 600", "sys.scrly = -600", "C1 = 1 / 0", "C1 = 1 % 0", "C1 = (1 + 2", "C1 = rand(1,2,3)",
        "foo.hp = 1", "C300 = 4", "C1 = 2000000 * 2000000", "C1 = 3 +",
    };
    int i = 0;
    for (const char* s : statements) {
        Put("fuzz_code_lang", "statement" + std::to_string(i), TextBlob((uint8_t)(i % 4), s));
        i++;
    }
    // The statements whose result depends on the lives and the target, with every flag.
    for (uint8_t flags = 0; flags < 4; flags++) {
        const std::string suffix = "_flags" + std::to_string(flags);
        Put("fuzz_code_lang", "life" + suffix, TextBlob(flags, "life = life - 1"));
        Put("fuzz_code_lang", "target" + suffix, TextBlob(flags, "tg.hp = tg.sp / 2"));
    }
}

void CodeCheckSeeds() {
    // The statement alone, as the command dialog passes it.
    const char* statements[] = {
        "C5 = rand(1, 6)", "C5 = rand()", "C1 = 10 / (5 - 5)", "xx.hp = 1", "v1=1", "Cfoo + 1",
        "(1 / 0) + (2 / 0)", "my.tg.v3 = sys.time + pl.mhp - S12 * life", "C1 = (2 + 3", "C1 = 10 / (C2 - 1)",
        "C1 = -2147483648 / -1", "C1 = rand(-2147483648, 2147483647)", "C1 = 3 +", "(C1 + 1) = 2",
        "x(rand(1,2)) + rand(1, (2))",
    };
    int i = 0;
    for (const char* s : statements) Put("fuzz_code_check", "statement" + std::to_string(i++), Blob(s, s + strlen(s)));
}

void MessageSeeds() {
    // Byte 0 + 1: the length of the stage variable list.
    struct { uint8_t vars; const char* text; } texts[] = {
        {255, "score #C1 and #S2."},
        {0, "#S200 is past the list; #C255 is not"},
        {99, "#c12_5z and #s7_3p and #C3_9pz."},
        {255, "#C0 #C256 #S #_5 #1C ##C1"},
        {10, "line one #C1\nline two #S9\n\nend"},
        {40, "\x82\xa0#C1\x82\x23#S2\x83"},
    };
    int i = 0;
    for (auto& t : texts) Put("fuzz_message_escape", "text" + std::to_string(i++), TextBlob(t.vars, t.text));
}

// --- pictures, blend tables, sounds and music

void PictureSeeds() {
    auto pixel = [](int x, int y) { return (uint32_t)((x * 37 + y * 11) & 0xFF) * 0x010203u; };
    struct { const char* name; BmpSpec spec; uint8_t cells, flags; } bmps[] = {
        {"8bit", {5, 4, 8, false, 256, 0}, 0, 0},
        {"8bit_topdown_16colours_mask", {6, 3, 8, true, 16, 0}, 0x82, 1},
        {"24bit_mask_cells", {7, 6, 24, false, 256, 0}, 0x83, 2},
        {"32bit", {4, 4, 32, true, 256, 0}, 2, 3},
        {"16bit", {4, 2, 16, false, 256, 0}, 0, 0},
        {"8bit_rle", {4, 2, 8, false, 256, 1}, 0, 0},
    };
    for (auto& b : bmps) {
        Blob file = MakeBMP(b.spec, pixel);
        // The reserved header bytes: mirror cells and the mask bit, the transparent index and colour key.
        file[6] = b.cells;
        file[7] = b.flags;
        file[8] = 3;
        file[9] = b.flags;
        Put("fuzz_bmp", b.name, file);
    }
    cRgb pal[256];
    BuildPalette(pal);
    Put("fuzz_bmp", "starter_palette8", EncodeBmp8(PalettePicture(), pal));
    Put("fuzz_bmp", "starter_palette24", EncodeBmp24(PalettePicture(), pal));

    // The conversion tool: four bytes of settings (flags, transparent number, line colour from
    // and to), then the file.
    struct { const char* name; uint8_t settings[4]; Blob file; } converts[] = {
        {"plain", {0, 0, 0, 0}, EncodeBmp8(PalettePicture(), pal)},
        {"trans_line", {3, 5, 7, 12}, MakeBMP({5, 4, 8, false, 16, 0}, pixel)},
        {"24bit", {1, 0, 0, 0}, MakeBMP({4, 4, 24, false, 256, 0}, pixel)},
    };
    for (auto& c : converts) {
        Blob b(c.settings, c.settings + 4);
        b.insert(b.end(), c.file.begin(), c.file.end());
        Put("fuzz_bmp_convert", c.name, b);
    }

    // Blend tables: byte 0 the blend mode, byte 1 the colour, byte 2 the transparency flags.
    const Blob table = BlendTable(pal);
    for (int mode = 0; mode <= 5; mode++) {
        Blob b = table;
        b.insert(b.begin(), {(uint8_t)mode, (uint8_t)(mode * 40 + 16), (uint8_t)(mode % 4)});
        Put("fuzz_blend_table", "mode" + std::to_string(mode), b);
    }
    Blob shortTable(table.begin(), table.begin() + 200);
    shortTable.insert(shortTable.begin(), {1, 255, 3});
    Put("fuzz_blend_table", "short", shortTable);
}

void SoundSeeds() {
    Put("fuzz_wave", "pcm8_mono", PcmWave(1, 22050, Samples(9)));
    Put("fuzz_wave", "starter_effect", EncodeWave(Samples(64), 22050));
    Put("fuzz_wave", "pcm16_stereo_list",
        Riff("WAVE", {Chunk("LIST", {'I', 'N', 'F', 'O', 'x'}), Chunk("fmt ", FormatData(1, 2, 44100, 16)),
                      Chunk("data", Samples(16))}));
    Put("fuzz_wave", "extended_format", Riff("WAVE", {Chunk("fmt ", FormatData(1, 1, 11025, 8, 0)), Chunk("data", Samples(5))}));
    Put("fuzz_wave", "not_pcm", Riff("WAVE", {Chunk("fmt ", FormatData(2, 1, 22050, 4)), Chunk("data", Samples(4))}));

    Put("fuzz_midi_file", "format0", MidiNotes(12));
    cMidiTrack tempo, lead, bass;
    tempo.Ev(0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}).Ev(0, {0xFF, 0x58, 0x04, 4, 2, 24, 8}).Ev(960, {0xFF, 0x51, 0x03, 0x05, 0x00, 0x00}).End(0);
    lead.Ev(0, {0xC0, 5}).Ev(0, {0xB0, 7, 100}).Ev(0, {0x90, 60, 90}).Ev(120, {62, 90}).Ev(120, {0x80, 60, 0})
        .Ev(0, {62, 0}).Ev(10, {0xE0, 0, 0x50}).Ev(10, {0xD0, 40}).Ev(30, {0xFF, 0x01, 0x03, 'a', 'b', 'c'})
        .Sysex(0, 6).Sysex(20, 200).Ev(0, {0xF7, 0x02, 0x10, 0x20}).End(480);
    lead.Raw({0x00, 0x90, 0x40});  // bytes after the end of the track
    bass.Ev(0, {0xC1, 33}).Ev(0, {0x91, 36, 100}).Ev(480, {0x81, 36, 64}).End(0);
    Blob format1 = MidiFileBytes(1, 480, {tempo, lead, bass});
    Put("fuzz_midi_file", "format1", format1);
    // A chunk of another kind between the tracks.
    Blob withChunk = MidiHeader(1, 2, 96);
    for (const Blob& c : {MidiChunk("MTrk", tempo.v), MidiChunk("XFIH", {1, 2, 3}), MidiChunk("MTrk", bass.v)})
        withChunk.insert(withChunk.end(), c.begin(), c.end());
    Put("fuzz_midi_file", "format1_other_chunk", withChunk);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: make_fuzz_seeds <corpus folder> <scratch folder>\n");
        return 2;
    }
    g_Corpus = argv[1];
    g_Scratch = argv[2];
    fs::create_directories(g_Scratch);
    // The starter's template data, through the data model as the starter project gets it.
    if (!starter::WriteDefaultData(g_Scratch)) return 1;
    cEdCommonPalette pal;
    const std::string palPath = (fs::path(g_Scratch) / "default" / "CommonPalette.cplt4").string();
    if (!pal.Load(palPath.c_str())) {
        fprintf(stderr, "make_fuzz_seeds: cannot read %s\n", palPath.c_str());
        return 1;
    }
    DataSeeds(pal);
    StageSeeds(pal);
    GameSeeds();
    SysIniSeeds();
    CodeSeeds();
    CodeCheckSeeds();
    MessageSeeds();
    PictureSeeds();
    SoundSeeds();
    printf("make_fuzz_seeds: %d seeds in %s\n", g_nSeeds, g_Corpus.c_str());
    return 0;
}
