// Driving the modal dialogs of a test's own thread (file dialogs, folder browser, message boxes)
// from a second thread, as a user would: wait until the dialog shows what the user acts on, act,
// and see it close.
#pragma once
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

// The first visible dialog (class #32770) of the thread, with the caption when given; null when
// none.
HWND FindThreadDialog(DWORD thread, const char* caption = nullptr);
// True once the dialog's thread has taken every message sent to it before (it is back in its
// message loop); false when it does not answer within ms.
bool DialogSettled(HWND dlg, DWORD ms = 5000);
// A window's text.
std::string WindowText(HWND w);
// The file-name box of a file dialog: the combo box (cmb13) or the edit (edt1); null when none.
HWND FileNameBox(HWND dlg);
// True when the file dialog has finished its start-up: its file-name box is there and it has
// settled.
bool FileDialogReady(HWND dlg);
// Types text into the file-name box; true once the box shows it after the dialog has settled (a
// start-up that fills the box from the folder view would otherwise overwrite it).
bool TypeFileName(HWND dlg, const std::string& text);
// The text of the item selected in the dialog's folder tree; empty when none.
std::string TreeSelection(HWND dlg);
// Presses a button of the dialog as a click does.
void PressButton(HWND dlg, int id);
// A real key press and release, once the dialog has come to the front; false when it does not.
// Safe from a thread other than the dialog's.
bool PressKeyIn(HWND dlg, WORD vk);
// A real left click at a screen point of a control, once its dialog has come to the front and
// the pointer has arrived there; false when the control cannot take it. Safe from a thread
// other than the dialog's.
bool ClickControlAt(HWND ctrl, int x, int y);
// The same in the middle of the control.
bool ClickControl(HWND ctrl);

// Runs on a thread of its own from construction: waits for a dialog of the constructing thread
// (with the caption when given) that is shown and for which ready holds, runs act on it once (act
// returns false when it could not do its part), and waits until the dialog has closed. A dialog that never becomes ready or never closes is
// cancelled after ms, so that the test fails instead of hanging; missed then says what was
// awaited.
class cDialogDriver {
public:
    using Check = std::function<bool(HWND)>;
    using Act = std::function<bool(HWND)>;
    cDialogDriver(const char* caption, Act act, Check ready = DialogSettledNow, DWORD ms = 30000);
    ~cDialogDriver() { Join(); }
    cDialogDriver(const cDialogDriver&) = delete;
    cDialogDriver& operator=(const cDialogDriver&) = delete;
    // Waits until the driver has finished; the results below are then complete.
    void Join();
    // The dialog was shown, became ready, was acted on and closed.
    std::atomic<bool> found{false};
    // What the driver waited for in vain (empty when nothing).
    std::string missed;

private:
    static bool DialogSettledNow(HWND dlg) { return DialogSettled(dlg); }
    void Run();

    std::string m_strCaption;
    bool m_bCaption;
    Act m_Act;
    Check m_Ready;
    DWORD m_nThread, m_nMs;
    std::thread m_Thread;
};

// Answers the file dialog of this thread (with the caption when given) once it is ready: types
// name into its file-name box (when given) and presses button.
cDialogDriver AnswerFileDialog(const char* caption, const char* name, int button);
