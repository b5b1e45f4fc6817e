#!/bin/sh
# SPDX-License-Identifier: MIT
# Each program given carries no write fault that anything could arm: its
# injected_fault is the weak definition that always answers 0, and the setter the
# tests arm faults with is not in it.
for program in "$@"; do
    symbols=$(nm -C "$program") || exit 1
    if ! printf '%s\n' "$symbols" | grep -q ' W vordalix::injected_fault('; then
        echo "$program: injected_fault is not the program's weak definition"
        exit 1
    fi
    if printf '%s\n' "$symbols" | grep -q 'set_write_fault_hook_for_testing'; then
        echo "$program: holds the tests' fault hook"
        exit 1
    fi
done
