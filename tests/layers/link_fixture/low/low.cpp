// SPDX-License-Identifier: MIT
#include "low/low.h"

int low_value() { return 1; }
