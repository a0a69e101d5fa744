// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a window shows and does while it waits for one of its dialogs: it takes no input (no
// click, wheel, key, shortcut or drop reaches its controls) but keeps its look, nothing greyed
// out, and the pointer anywhere over it is the forbidden cursor. Disabling the window would
// grey every control, and Qt shows no cursor of its own over a disabled window; so the shield
// covers the window instead, a transparent child above every control, and holds back the keys
// meant for the window while it is up.

#include <QWidget>

namespace tavrin::ui {

class InputShield : public QWidget {
    Q_OBJECT
public:
    // Covers `window`; down until raised.
    explicit InputShield(QWidget* window);

    void raiseShield();
    void lowerShield();
    bool isUp() const { return up_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    bool up_ = false;
};

} // namespace tavrin::ui
