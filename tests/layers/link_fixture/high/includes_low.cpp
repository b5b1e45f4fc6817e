// SPDX-License-Identifier: MIT
#include "low/low.h"

int high_value() { return low_value() + 2; }
