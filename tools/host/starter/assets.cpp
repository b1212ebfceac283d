// Writes every picture, sound and tune of the starter project.
#include "art.h"
#include "audio.h"
#include "palette.h"
#include "starter.h"
#include "text.h"

#include <cstdio>

namespace starter {
namespace {
std::string Join(const std::string& dir, const std::string& rel) { return dir + "/" + rel; }
}  // namespace

void WriteAssets(const std::string& out, const std::string& fontPath) {
    OpenFont(fontPath);
    cRgb pal[256], pal2[256];
    BuildPalette(pal);
    BuildPalette2(pal2);
    auto bmp = [&](const std::string& rel, const cCanvas& cv) { WriteFile(Join(out, rel), EncodeBmp8(cv, pal)); };

    // palettes and the blend tables of the 24 colour options
    WriteFile(Join(out, "bmp/plt/Palette.bmp"), EncodeBmp8(PalettePicture(), pal));
    WriteFile(Join(out, "bmp/plt/Palette2.bmp"), EncodeBmp8(PalettePicture(), pal2));
    for (int p = 0; p < 24; p++) {
        cRgb opt[256];
        PaletteForOption(pal, p, opt);
        char name[32];
        snprintf(name, sizeof name, "bmp/hbt/hbt%02d.dat", p);
        WriteFile(Join(out, name), BlendTable(opt));
    }

    // the sheets of the game's surface table and of the editor
    bmp("bmp/Debug.bmp", art::DebugSheet());
    bmp("bmp/Block.bmp", art::BlockSheet());
    for (int s = 0; s < 8; s++) bmp("bmp/Character" + std::to_string(s + 1) + ".bmp", art::CharacterSheet(s));
    bmp("bmp/Shot.bmp", art::ShotSheet());
    bmp("bmp/Item.bmp", art::ItemSheet());
    bmp("bmp/Item_Mini.bmp", art::ItemMiniSheet());
    bmp("bmp/Mark.bmp", art::MarkSheet());
    bmp("bmp/Window.bmp", art::WindowPicture());
    bmp("bmp/StatusWindow.bmp", art::StatusWindowPicture());
    bmp("bmp/Title.bmp", art::TitlePicture(kGameTitle));
    bmp("bmp/GameMode.bmp", art::GameModeStrip());
    bmp("bmp/Accessory.bmp", art::AccessorySheet());
    bmp("bmp/Symbol.bmp", art::SymbolSheet());
    bmp("bmp/Word.bmp", art::WordSheet());
    bmp("bmp/WorldMapChip.bmp", art::WorldMapChipSheet());
    bmp("bmp/WorldEvent.bmp", art::WorldEventSheet());
    bmp("bmp/WorldBack.bmp", art::WorldBackPicture());
    bmp("bmp/Back.bmp", art::BackPicture(0));
    // the stage backgrounds, and the eight background slots of the surface table as named
    // before a stage gives them its own files
    const char* backs[8] = {"Sky", "Mountains", "Cave", "Sunset", "Night", "Trees", "Castle", "Water"};
    for (int k = 0; k < 8; k++) {
        cCanvas cv = art::BackPicture(k);
        bmp(std::string("bmp/back/") + backs[k] + ".bmp", cv);
        bmp("背景その" + std::to_string(k + 1) + ".bmp", cv);
    }
    // the bitmaps of the database: effects, the sword, the giant character and the pictures
    const char* effects[4] = {"Explosion", "Smoke", "Sparkle", "Hit"};
    for (int k = 0; k < 4; k++) bmp(std::string("bmp/effect/") + effects[k] + ".bmp", art::EffectStrip(k));
    bmp("bmp/sword/Sword_L.bmp", art::SwordSheet(false));
    bmp("bmp/sword/Sword_R.bmp", art::SwordSheet(true));
    bmp("bmp/chara_sp/Dragon.bmp", art::DragonSheet());
    bmp("bmp/picture/Clear.bmp", art::ClearPicture());
    bmp("bmp/picture/Hero.bmp", art::PortraitPicture());
    for (const char* t : {"Palette", "TestPlay", "Pen", "PltEdit", "WorldPalette"})
        bmp(std::string("e_bmp/ToolBar_") + t + ".bmp", art::ToolBarStrip(t));

    // sound effects and music
    for (const cSoundEffect& e : SoundEffects()) WriteFile(Join(out, "wave/" + e.file), EncodeWave(e.samples, 22050));
    for (const cTune& t : Tunes()) {
        WriteFile(Join(out, "bgm/" + t.name + ".mid"), EncodeMidi(t));
        if (t.name == "Title") WriteFile(Join(out, "bgm/Title.ogg"), EncodeOgg(t, 22050));
    }
    CloseFont();
}
}  // namespace starter
