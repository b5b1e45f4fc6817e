// SPDX-License-Identifier: MIT
#pragma once
// A drawing area whose paint event calls a hook: the diagram page draws through it.
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <utility>

namespace vordalix {

class PaintBox : public QWidget {
public:
    using PaintHook = std::function<void(QPainter&)>;

    explicit PaintBox(QWidget* parent = nullptr) : QWidget(parent) {}

    void set_paint_hook(PaintHook hook) { hook_ = std::move(hook); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (hook_)
            hook_(painter);
    }

private:
    PaintHook hook_;
};

}  // namespace vordalix
