// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the About and nomenclature dialogs share: no title-bar buttons, shown without a modal
// loop while the main window waits, and an OK that hides the dialog and tells the main window
// (closed()) to take its input back.

#include <QDialog>

class QPushButton;

namespace tavrin::ui {

class OwnedDialog : public QDialog {
    Q_OBJECT
public:
    OwnedDialog(const QString& caption, int width, int height);
    QPushButton* okButton() const { return ok_; }

signals:
    void closed(); // by OK, Enter, Esc or the window manager

public slots:
    void onOk();
    void reject() override; // Esc, and a close requested by the window manager

protected:
    void showEvent(QShowEvent* event) override;
    QPushButton* makeOkButton(int left, int top);

private:
    QPushButton* ok_ = nullptr;
};

} // namespace tavrin::ui
