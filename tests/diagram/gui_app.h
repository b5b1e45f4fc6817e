// SPDX-License-Identifier: MIT
#pragma once
// Text in a QImage needs a QGuiApplication; the tests share one (offscreen in CTest).
#include <QtGui/QGuiApplication>

namespace vordalix::test {

inline void gui_application()
{
    static int argc = 1;
    static char name[] = "test_diagram_bitmap";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

}  // namespace vordalix::test
