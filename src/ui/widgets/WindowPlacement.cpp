// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/WindowPlacement.h"

#include <algorithm>

#include <QScreen>
#include <QWidget>

namespace tavrin::ui {

QRect besideGeometry(const QRect& main, const QRect& available, QSize wanted, QSize minimum) {
    // The client area's largest size whose frame fits the available area.
    const int widest = std::max(1, available.width() - WindowFrameAllowance);
    const int tallest = std::max(1, available.height() - WindowFrameAllowance);
    const int height = std::clamp(wanted.height(), std::min(minimum.height(), tallest), tallest);
    // Room for a frame beside the main window's on each side.
    const int roomRight = available.right() - main.right() - WindowPlacementGap - WindowFrameAllowance;
    const int roomLeft = main.left() - available.left() - WindowPlacementGap - WindowFrameAllowance;
    const int room = std::max(roomRight, roomLeft);
    const int width = std::min({wanted.width(), widest, std::max(room, minimum.width())});
    // Where it fits beside, the side with more room; where it fits on neither side, the left,
    // over the main window's entry boxes: the report on its right stays in view (a row picked
    // in Compare Sizes is calculated there).
    const bool fitsBeside = width <= room;
    const bool right = fitsBeside && roomRight >= roomLeft;
    // Against the main window's frame, then moved back inside the available area if it is wider
    // than the room; the frame's border is allowed for on the far side.
    const int border = WindowFrameAllowance / 4;
    int left =
        right ? main.right() + 1 + WindowPlacementGap + border : main.left() - WindowPlacementGap - border - width;
    left = std::clamp(left, available.left() + border, available.right() - border - width + 1);
    const int titleBar = WindowFrameAllowance - border;
    int top = std::max(main.top() + titleBar, available.top() + titleBar);
    top = std::min(top, available.bottom() - border - height + 1);
    return QRect(left, std::max(top, available.top() + titleBar), width, height);
}

void placeBeside(QWidget* window, const QWidget* main, QSize wanted, QSize minimum) {
    window->setGeometry(besideGeometry(main->frameGeometry(), main->screen()->availableGeometry(), wanted, minimum));
}

} // namespace tavrin::ui
