// Item kind 1 edits the command's flows in the flow page, which is not in the editor yet:
// the palette says so and changes nothing.
#include "common/message_box.h"
#include "editor/commands/win32/item_cmd_palette.h"

int OpenItemFlowChange(cEdItemCmdPaletteDlg* palette) {
    MesBox(palette ? palette->m_hWnd : nullptr, "「フローの変更」の設定画面はまだありません。", "コマンド", mb::Ok);
    return 0;
}
