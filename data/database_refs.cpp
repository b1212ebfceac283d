// Database list sizes for reference checks.
#include "data/database_refs.h"

#include <climits>

int DatabaseListSize(eDbList) { return INT_MAX; }

int SwordTypeTime(int) { return 0; }
