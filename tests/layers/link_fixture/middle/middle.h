// SPDX-License-Identifier: MIT
#pragma once

int middle_value();
