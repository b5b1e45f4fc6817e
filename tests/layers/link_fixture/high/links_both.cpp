// SPDX-License-Identifier: MIT
#include "low/low.h"
#include "middle/middle.h"

// Exits with 0, since low_value() gives 1 and middle_value() gives 2.
int main() { return low_value() + middle_value() == 3 ? 0 : 1; }
