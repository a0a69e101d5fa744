// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/WidgetHelpers.h"

#include <algorithm>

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
        const QRect available = screen->availableGeometry();
        QRect frame(QPoint(0, 0), window->size());
        frame.moveCenter(available.center());
        // A window larger than the area (a fixed window at a large scale factor) keeps its
        // top-left corner, with the title bar, in it: what is cut is at the right and bottom.
        window->move(std::max(frame.left(), available.left()), std::max(frame.top(), available.top()));
    }
}

} // namespace tavrin::ui
