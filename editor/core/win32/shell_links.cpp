// The links the idle step and the activation follow; none installed: no editor open.
#include "editor/core/win32/shell_links.h"

namespace {
cEdShellLinks s_NoLinks;
cEdShellLinks* s_pLinks = &s_NoLinks;
}  // namespace

cEdShellLinks& EdShellLinks() { return *s_pLinks; }
void SetEdShellLinks(cEdShellLinks* links) { s_pLinks = links ? links : &s_NoLinks; }
