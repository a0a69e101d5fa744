// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/WidgetHelpers.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

namespace tavrin::ui {

QLabel* captionLabel(QWidget* parent, const char* name, const QString& caption, const QRect& geometry,
                     const QFont& font, bool wrap) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setFont(font);
    l->setWordWrap(wrap);
    l->setGeometry(geometry);
    const int needed = QFontMetrics(font).horizontalAdvance(caption) + 1;
    if (!wrap && needed > geometry.width()) l->resize(needed, geometry.height());
    return l;
}

void centreOnScreen(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), window->size());
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

} // namespace tavrin::ui
