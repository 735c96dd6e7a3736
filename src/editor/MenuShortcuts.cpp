/*
 * An application-wide event filter that lets the window's enabled menu shortcuts win over child
 * widgets that would claim the same key. On each ShortcutOverride sent to a widget inside the
 * window, it rebuilds the pressed key with only its Shift, Ctrl, Alt and Meta bits. It then looks
 * through every QAction the window owns; on a match the override is ignored and consumed, so Qt
 * fires the menu command instead.
 */
#include "MenuShortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

#include <algorithm>

namespace fenster {

namespace {

bool isModifierKey(int key)
{
    // A bare modifier press, or one without a usable key code, cannot make a shortcut on its own.
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr || key == 0 || key == Qt::Key_unknown;
}

} // namespace

MenuShortcutsFirst::MenuShortcutsFirst(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    // Installed on the application because ShortcutOverride goes to the focused child widget, not
    // to the window.
    qApp->installEventFilter(this);
}

bool MenuShortcutsFirst::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget == m_window || widget->window() != m_window)
        return false;
    const auto* press = static_cast<QKeyEvent*>(event);
    if (isModifierKey(press->key()))
        return false;
    // Keypad and group-switch bits do not make another command.
    const Qt::KeyboardModifiers modifiers
        = press->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QKeySequence sequence(QKeyCombination(modifiers, Qt::Key(press->key())));
    const QList<QAction*> commands = m_window->findChildren<QAction*>();
    const bool menuCommand = std::any_of(commands.begin(), commands.end(),
        [&](const QAction* command) { return command->isEnabled() && command->shortcuts().contains(sequence); });
    if (!menuCommand)
        return false;
    // Left unclaimed, the key goes to the menu's shortcut.
    event->ignore();
    return true;
}

} // namespace fenster
