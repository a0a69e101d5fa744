// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/InputShield.h"

#include <QApplication>
#include <QEvent>

namespace tavrin::ui {

namespace {

bool isMouseInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::ToolTip:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

bool isKeyInput(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride ||
           type == QEvent::Shortcut || type == QEvent::InputMethod;
}

} // namespace

InputShield::InputShield(QWidget* window) : QWidget(window), window_(window) {
    setObjectName(QStringLiteral("InputShield"));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ForbiddenCursor);
    hide();
}

void InputShield::raiseShield() {
    if (up_) return;
    up_ = true;
    setGeometry(window_->rect());
    show();
    raise();
    qApp->installEventFilter(this);
}

void InputShield::lowerShield() {
    if (!up_) return;
    up_ = false;
    qApp->removeEventFilter(this);
    hide();
}

bool InputShield::event(QEvent* event) {
    // Whatever the pointer does over the window ends here, instead of reaching the window.
    if (isMouseInput(event->type())) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

bool InputShield::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (!(isKeyInput(type) || isMouseInput(type)) || watched == this || !watched->isWidgetType()) return false;
    const auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != window_) return false;
    // Keys go to the window's focus widget, under the shield, and input may be sent to a
    // control directly: both are held back here. An accepted shortcut override keeps a key
    // from being taken as a shortcut (Alt+L); the key itself then never arrives.
    event->accept();
    return true;
}

} // namespace tavrin::ui
