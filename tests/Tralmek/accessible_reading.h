// Reading widgets the way assistive technology does, through Qt's
// accessibility interfaces.
#pragma once

#include <QAccessible>
#include <QWidget>

namespace tralmek::test {

inline QAccessibleInterface* accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

inline QString accessibleText(QWidget* widget, QAccessible::Text text) {
    auto* iface = accessible(widget);
    return iface ? iface->text(text) : QStringLiteral("<no interface>");
}

// Hidden: reported invisible and without a name or text.
inline bool hiddenFromAccessibility(QWidget* widget) {
    auto* iface = accessible(widget);
    return iface && iface->state().invisible && iface->text(QAccessible::Name).isEmpty() &&
           iface->text(QAccessible::Value).isEmpty();
}

inline QStringList accessibleActions(QWidget* widget) {
    auto* iface = accessible(widget);
    auto* actions = iface ? iface->actionInterface() : nullptr;
    return actions ? actions->actionNames() : QStringList();
}

}  // namespace tralmek::test
