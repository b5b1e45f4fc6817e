// SPDX-License-Identifier: MIT
#pragma once

int low_value();
