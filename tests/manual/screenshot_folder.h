// SPDX-License-Identifier: MIT
#pragma once
// The folder the documentation's pictures are written to. Every picture is a grab of a
// widget; a picture that cannot be written, and every box a run showed, is printed on
// stderr and makes the program end with 1, so that a stale or failed picture is noticed.
#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "scripted_platform.h"

namespace vordalix::test {

class ScreenshotFolder {
public:
    explicit ScreenshotFolder(QString path) : path_(std::move(path))
    {
        if (!QDir().mkpath(path_))
            fail(QStringLiteral("Ordner nicht angelegt: ") + path_);
    }

    void save(QWidget& widget, const QString& name)
    {
        const QString file = path_ + QLatin1Char('/') + name;
        if (!widget.grab().save(file))
            fail(QStringLiteral("Bild nicht geschrieben: ") + file);
    }

    // 0 when every picture was written and no platform showed a box, 1 otherwise.
    int finish(std::initializer_list<const ScriptedPlatform*> platforms)
    {
        for (const ScriptedPlatform* platform : platforms) {
            for (const auto& m : platform->messages)
                fail(QString::fromStdString(m.text));
            for (const auto& e : platform->errors)
                fail(QString::fromStdString(e));
        }
        return ok_ ? 0 : 1;
    }

private:
    void fail(const QString& text)
    {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        ok_ = false;
    }

    QString path_;
    bool ok_ = true;
};

}  // namespace vordalix::test
