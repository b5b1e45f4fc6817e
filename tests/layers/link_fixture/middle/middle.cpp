// SPDX-License-Identifier: MIT
#include "middle/middle.h"
#include "low/low.h"

// Adds 1 to the low layer's 1, so callers get 2.
int middle_value() { return low_value() + 1; }
