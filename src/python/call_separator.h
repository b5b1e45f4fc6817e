// SPDX-License-Identifier: MIT
#pragma once
// The decimal separator of what a call of the module writes and shows (the text layouts,
// the numbers its messages quote): that of the environment's numeric setting (LC_ALL,
// then LC_NUMERIC, then LANG) as it stands at the call, not at import, so that a notebook
// that sets os.environ["LANG"] afterwards gets its separator. Reading takes "," and "."
// under every setting and does not depend on it.

namespace vordalix::python {

// The separator the environment names now. Read with the interpreter's lock held, since
// Python changes the environment under it.
char separator_at_call();

// Number text has one separator for the whole process. A call holds it at the separator
// it wants while it works: calls that want the same one run side by side, a call that
// wants another waits until those running have ended, so that no file is written with
// two separators. Made and ended with the interpreter's lock released, and nothing
// within takes that lock.
class HeldSeparator {
public:
    explicit HeldSeparator(char separator);
    ~HeldSeparator();
    HeldSeparator(const HeldSeparator&) = delete;
    HeldSeparator& operator=(const HeldSeparator&) = delete;
};

}  // namespace vordalix::python
