// SPDX-License-Identifier: MIT
#pragma once
// One QApplication for the whole test program (CTest sets QT_QPA_PLATFORM=offscreen).
#include <QApplication>

#include "window/qt_platform.h"

namespace vordalix::test {

inline QApplication& qt_app()
{
    static int argc = 1;
    static char name[] = "window_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* a = new QApplication(argc, argv);
        QApplication::setFont(program_font());
        return a;
    }();
    return *app;
}

}  // namespace vordalix::test
