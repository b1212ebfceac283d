// The template system data, default\System.dat: the built-in settings with the starter's
// title, a text title menu, the system sounds and music of the starter's database, and one
// challenge world.
#include "data/file_name.h"
#include "data/system.h"
#include "data/system_tables.h"
#include "tools/host/starter/starter.h"
#include "tools/host/starter/template/default_path.h"
#include "tools/host/starter/template/template.h"

#include <cstdio>

namespace starter::tpl {
namespace {
static_assert(kSystemSoundCount == ::kSoundFileCount, "the first sounds of the list are the system sounds");

void BuildSystem(cEdSystem& sys) {
    sys.MakeSystemDefaults();
    sys.m_strTitle.Set(kGameTitle);
    sys.m_bTitleImage = 0;  // the menu is drawn as text in the window frame
    sys.m_nColourDepth = 0;  // 8-bit bitmaps with the palette of bmp\plt\Palette.bmp

    // The same files as the first entries of the sound list, in the order of the slots.
    for (int i = 0; i < kSystemSoundCount; i++)
        sys.m_vSoundFile[(size_t)i] = std::string("wave\\") + kSoundFiles[i];

    sys.m_vBgm[::kBgmTitle] = kBgmTitle;
    sys.m_vBgm[::kBgmStory] = kBgmWorld;      // the world map and its menu
    sys.m_vBgm[::kBgmChallenge] = kBgmWorld;  // the list of challenge worlds
    sys.m_vBgm[::kBgmOption] = kBgmFree;
    sys.m_vBgmLoop.assign(::kBgmCount, 1);

    // Story and challenge count their lives; a free play of one stage does not.
    sys.m_vLives[kPlayStory] = 5;
    sys.m_vLives[kPlayChallenge] = 3;
    sys.m_vInfiniteLives[kPlayStory] = 0;
    sys.m_vInfiniteLives[kPlayChallenge] = 0;
    sys.m_vInfiniteLives[kPlayFree] = 1;

    sys.m_nWorldCount = kChallengeWorlds;
}
}  // namespace

bool WriteSystemData(const std::string& dir) {
    cEdSystem sys;
    BuildSystem(sys);
    std::string path = DefaultFile(dir, LeafName(g_FileName[FN_SYSTEM_DEF]));
    return Written(sys.Save(path.c_str()) != 0, path);
}
}  // namespace starter::tpl
