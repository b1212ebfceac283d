// The stage window's side of the project-wide editors; none installed: no stage window.
#include "editor/database/editor_frames.h"

namespace {
cEdProjectEditorLinks s_NoLinks;
cEdProjectEditorLinks* s_pLinks = &s_NoLinks;
}  // namespace

cEdProjectEditorLinks& ProjectEditorLinks() { return *s_pLinks; }
void SetProjectEditorLinks(cEdProjectEditorLinks* links) { s_pLinks = links ? links : &s_NoLinks; }
