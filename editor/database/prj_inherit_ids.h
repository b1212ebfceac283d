// The check boxes of the inheritance defaults page: one per inheritance group of each record
// kind and role, in binding order (block, chara, item; each by role), and the combo boxes of
// the default parents.
#pragma once

// Ended by -1.
extern const int kInheritDefaultIds[];
// Combo box of the default parent of a role and kind (role * 3 + kind).
extern const int kInheritParentIds[9];
// Number of ids before the -1.
int InheritDefaultIdCount();
