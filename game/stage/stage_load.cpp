// Stage loading for play.
#include "game/stage/stage_load.h"
#include "common/log.h"
#include "common/message_box.h"
#include "common/paths.h"
#include "common/platform.h"
#include "data/file_name.h"

#include <string>

namespace {

// The trailer check of the file the last LoadStageProc read (StageFileState); the loader
// thread has ended before it is looked at.
int s_nFileState = -1;

}  // namespace

unsigned LoadStageProc(void* arg) {
    cEdStage* stage = arg ? (cEdStage*)arg : &g_StageData;
    // Ending the thread waits for the read instead of cutting it off.
    cThreadFileWork work;
    stage->m_bLoaded = 0;
    const char* path = g_StageData.m_strPath.c_str();
    cFileStream* fp = cDataRecord::FileOpenRead(path);
    if (!fp) {
        // Not read whole: the file itself is judged, as a refused read leaves it.
        s_nFileState = StageFileState(path);
        return 0;
    }
    // The trailer is checked on the bytes read, not by opening the file again.
    s_nFileState = StageFileState(fp->Bytes());
    if (s_nFileState == 0) {
        delete fp;  // never read: the last read's completeness stays as it was
        return 0;
    }
    stage->Read(fp);
    const bool whole = !fp->Bad();
    cDataRecord::FileClose(fp);
    stage->m_bLoaded = whole ? 1 : 0;
    return whole ? 1 : 0;
}

int LoadStageFile(const char* name, int bResolveNewest, cEdStage* pTarget) {
    cEdStage& live = g_StageData;
    live.m_bLatest = bResolveNewest ? 1 : 0;
    std::string path;
    if (bResolveNewest) {
        if (!FindLatestNumbered(path, name ? name : "", g_FileExt[1].c_str())) return 0;
    } else {
        path = name ? name : "";
    }
    ToRelativePath(path);
    live.m_strPath = path;
    const int32_t wasLoaded = live.m_bLoaded;
    live.m_bLoaded = 0;

    // The file goes into a stage of its own, whose records inherit from its own palette, and
    // replaces the live one only when it was read whole and can be played.
    cEdStage loaded(kStageFlat);
    bool ended;
    {
        cLiveStageScope scope(&loaded);
        ended = RunStageLoader(&loaded);
    }
    if (!ended) return 0;
    if (s_nFileState == 0) {
        // A broken file is refused before its records are read; the last load's flag stays.
        live.m_bLoaded = wasLoaded;
        ReportBrokenStage(live.m_strPath.c_str());
        return 0;
    }
    if (!loaded.m_bLoaded) {
        ErrorBoxf("ステージファイル %s の読み込みに失敗しました！", live.m_strPath.c_str());
        return 0;
    }
    if (!loaded.HasHero()) {
        ErrorBox("主人公が配置されていないのでプレイできません！");
        Platform().PostCloseMainWindow();
        return 0;
    }
    live.TakeLoaded(loaded);
    live.m_bLoaded = 1;
    if (pTarget) pTarget->CopySettings(live, true);
    return 1;
}
