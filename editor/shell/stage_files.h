// What the stage editor does with stage files, apart from its dialogs: the current extension,
// the in-place save with its copy in data\work\, the save under a name with the older-version
// file, opening a stage, and the checks before a test play.
#pragma once
#include "common/platform.h"
#include "common/types.h"
#include "data/ed_state.h"
#include "data/stage.h"

#include <string>

// Time (Platform().Ticks()) of the last test-play launch.
extern uint32_t g_dwEdTestPlayTime;
// A second launch within this time is a double click or a key repeat and is ignored.
constexpr uint32_t kTestPlayRepeatMs = 3000;

// The stage window's side of the file operations: its dialogs, its pop-up, its undo menu and the
// project objects the operations read and write. Tests supply their own.
class cStageFileHost {
public:
    cEdState& m_State;
    cEdStage& m_Stage;

    cStageFileHost(cEdState& state, cEdStage& stage) : m_State(state), m_Stage(stage) {}
    virtual ~cStageFileHost() {}
    virtual WndHandle Owner() { return nullptr; }
    // The save-file dialog; path (kMaxPath bytes) holds the offered name and receives the chosen
    // full path. FALSE when cancelled.
    virtual BOOL AskSavePath(char* path) = 0;
    virtual void ShowPopup(const char* text, const char* caption) {}
    virtual void ClosePopup() {}
    virtual void ResetUndo() { m_State.ClearUndo(); }
    // The undo and redo commands follow the undo store.
    virtual void UndoChanged() {}
    // The stage window comes to the front again.
    virtual void Activate() {}
    // The project options' old-version choice: 0 move aside, 2 delete, others keep.
    virtual int OldVersionChoice() = 0;
    // Writes data\CommonPalette.cplt4; 1 on success.
    virtual int SaveCommonPalette() = 0;
};

// "stg4_646": the stage extension and the data version.
std::string CurrentStageExt();
bool HasCurrentStageExt(const char* path);
// Two paths of the project name the same file (letters in either case, either separator, a
// leading ".\" or not).
bool SamePath(const char* a, const char* b);
// The same stage in two versions: the paths are equal once their extensions are removed.
bool SameStageBase(const char* a, const char* b);
// The file lies directly in data\stg4\ (the only folder whose older versions are handled).
bool InStageFolder(const char* path);

// Moves a file, replacing the target; across volumes by a copy. true on success.
bool MoveStageFile(const char* source, const char* target);

// Saves over the stage file at path: a copy goes to data\work\ first, the new file replaces the
// one in place only when complete, and the copy is deleted after the save. 1 when written; 0
// with an error shown when nothing changed on disk.
int SaveStageInPlace(cEdStage& stage, const char* path);
// Writes the stage to path (atomically); 1 on success, else an error is shown.
int SaveStageToFile(cEdStage& stage, const char* path);
// What the project option does with the stage file of an older version after a save under the
// current one: 0 into data\stg4\old_ver\, 2 deleted, any other value kept. 1 when done as asked.
int ApplyOldVersionChoice(const char* oldPath, int choice);

// The path as the editor keeps it, relative to the project folder. 0 (with the different-drive
// message) when it has no relative form.
int MakeStagePathRelative(std::string& path, WndHandle owner);

// The stage save: in place when overwrite is set and the open file has the current extension,
// else under a name asked for. 1 when written or nothing needed writing; 0 when cancelled or
// failed (the modified flag then stays).
int SaveStageFile(cStageFileHost& host, BOOL overwrite);
// Loads the chosen stage file (a full path from the open dialog) into the stage; 1 when loaded.
// On failure the open stage stays as it was.
int OpenStageFile(cStageFileHost& host, const char* chosen);
// Warns when the open stage's file is no longer there under its name.
void CheckStageRenamed(const cEdState& state, WndHandle owner);

// Everything before the launch of a test play: the double-start check, the checks of the open
// stage and its save. 1 with the game's parameter (the stage path, or empty for the whole game)
// when the game is to be started; g_bEdTestPlay is then set.
int PrepareTestPlay(cStageFileHost& host, BOOL wholeGame, std::string& param);
// The end of a test play, on the game's end notice or on its end without one: the open stage's
// undo store starts empty again, the undo commands follow it, and the next test play may start.
void EndTestPlay(cStageFileHost& host);
