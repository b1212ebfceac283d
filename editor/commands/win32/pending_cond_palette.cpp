// Stand-in for the condition palette until it is built: says so and cancels, so that a condition
// inserted for it is taken out again.
#include "common/message_box.h"
#include "editor/commands/cond_palette.h"

int EditConditionByPalette(CTRL_LIST_CLASS<cEdCondition>& list, int, int, cWndList*) {
    if (list.GetCurIndex() == -1) return 0;
    ErrorBoxfOwner(GetAncestor(list.m_hParent, GA_ROOT), "条件の編集はまだできません。");
    return 0;
}
