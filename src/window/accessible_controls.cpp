// SPDX-License-Identifier: MIT
#include "window/accessible_controls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QToolButton>

namespace vordalix {

namespace {

// An editable or fixed list: named by its accessible name, its text as its value, its
// popup list and (when editable) its line edit as its children, and an action that opens
// and closes the popup.
class NamedList : public QAccessibleWidget {
public:
    explicit NamedList(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value || (t == QAccessible::Name && list()->accessibleName().isEmpty()))
            return list()->currentText();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return list()->isEditable() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(list()->view());
        if (index == 1 && list()->isEditable())
            return QAccessible::queryAccessibleInterface(list()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr)
            return -1;
        if (child->object() == list()->view())
            return 0;
        if (list()->isEditable() && child->object() == list()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        QLineEdit* edit = list()->lineEdit();
        if (edit != nullptr && QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(x, y))
            return child(1);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (list()->view()->isVisible())
            list()->hidePopup();
        else
            list()->showPopup();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* list() const { return static_cast<QComboBox*>(object()); }
};

// One tab of the strip: named by its text, disabled with the strip or on its own, the
// current tab selected, and focused only while the strip itself has the focus.
class Tab : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    Tab(QTabBar* strip, int index) : strip_(strip), index_(index) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    bool isValid() const override { return strip_ && index_ < strip_->count(); }
    QObject* object() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QAccessible::State state() const override
    {
        QAccessible::State st;
        if (!isValid()) {
            st.invalid = true;
            return st;
        }
        st.disabled = !strip_->isEnabled() || !strip_->isTabEnabled(index_);
        st.invisible = !strip_->isVisible();
        st.selectable = true;
        st.selected = index_ == strip_->currentIndex();
        st.focusable = strip_->focusPolicy() != Qt::NoFocus;
        st.focused = st.selected && strip_->hasFocus();
        return st;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect tab = strip_->tabRect(index_);
        return {strip_->mapToGlobal(tab.topLeft()), tab.size()};
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name) {
            const QString name = strip_->accessibleTabName(index_);
            return name.isEmpty() ? strip_->tabText(index_).remove(QLatin1Char('&')) : name;
        }
        if (t == QAccessible::Description)
            return strip_->tabToolTip(index_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(strip_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QStringList actionNames() const override { return {pressAction()}; }
    // "Press" chooses the tab as a click does, and as a click it does nothing while the
    // tab is disabled.
    void doAction(const QString& action) override
    {
        if (action == pressAction() && isValid() && !state().disabled)
            strip_->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int index() const { return index_; }

private:
    QPointer<QTabBar> strip_;
    int index_;
};

// The strip: named by its accessible name; its tabs, then its scroll buttons, as children.
class TabStrip : public QAccessibleWidget {
public:
    explicit TabStrip(QTabBar* strip) : QAccessibleWidget(strip, QAccessible::PageTabList) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && strip()->accessibleName().isEmpty())
            return strip()->tabText(strip()->currentIndex()).remove(QLatin1Char('&'));
        return QAccessibleWidget::text(t);
    }
    ~TabStrip() override
    {
        for (const QAccessible::Id id : std::as_const(tabs_))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return strip()->count() + static_cast<int>(scroll_buttons().size()); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0)
            return nullptr;
        if (index < strip()->count()) {
            if (const QAccessible::Id id = tabs_.value(index))
                return QAccessible::accessibleInterface(id);
            auto* tab = new Tab(strip(), index);
            tabs_.insert(index, QAccessible::registerAccessibleInterface(tab));
            return tab;
        }
        const QList<QToolButton*> buttons = scroll_buttons();
        const int button = index - strip()->count();
        return button < buttons.size() ? QAccessible::queryAccessibleInterface(buttons[button]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr)
            return -1;
        if (child->role() == QAccessible::PageTab && child->parent() == this)
            return static_cast<const Tab*>(child)->index();
        const int button = static_cast<int>(scroll_buttons().indexOf(qobject_cast<QToolButton*>(child->object())));
        return button < 0 ? -1 : strip()->count() + button;
    }

private:
    QTabBar* strip() const { return static_cast<QTabBar*>(object()); }
    QList<QToolButton*> scroll_buttons() const
    {
        return strip()->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    }

    mutable QHash<int, QAccessible::Id> tabs_;
};

// Every list and strip: the interface is made when a screen reader (or an event of the
// control) first asks for it, which may come before its name is set, so the name is
// looked up each time it is read.
QAccessibleInterface* accessible_control(const QString&, QObject* object)
{
    if (auto* list = qobject_cast<QComboBox*>(object))
        return new NamedList(list);
    if (auto* strip = qobject_cast<QTabBar*>(object))
        return new TabStrip(strip);
    return nullptr;
}

}  // namespace

void install_accessible_controls()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessible_control);
        return true;
    }();
    (void)installed;
}

}  // namespace vordalix
