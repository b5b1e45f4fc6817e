// SPDX-License-Identifier: MIT
#pragma once
// The floating-point operations whose failures the user sees as error texts.
// Every division, every store into a narrower type and every truncation that can
// fail goes through here, so that the failure is raised exactly where it arises.
#include "state/storage_types.h"

namespace vordalix {

// a / b; b = 0 raises "Gleitkommadivision durch Null", 0/0 "Fehler bei Gleitkomma-Operation".
Extended checked_div(Extended a, Extended b);

// Store into a Single: nearest, tie to even; too large raises "Überlauf bei Gleitkomma-Operation".
Single store_single(Extended x);

// Integer part toward zero; outside the Integer range (or NaN) raises "Fehler bei Gleitkomma-Operation".
Integer trunc_integer(Extended x);

}  // namespace vordalix
