// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About dialog: product name, version, a notice and the distribution terms, and OK.

#include <QDialog>

class QLabel;
class QPushButton;
class TForm1;

// What the two dialogs share: no title-bar buttons, shown without a modal loop while the
// main window waits in its dialog state, and an OK that hides the dialog and gives the main
// window back.
class OwnedDialog : public QDialog {
    Q_OBJECT
public:
    OwnedDialog(TForm1* mainWindow, const QString& caption, int width, int height);
    QPushButton* okButton() const { return ok_; }

public slots:
    void Button1Click();
    void reject() override; // Esc, and a close requested by the window manager

protected:
    void showEvent(QShowEvent* event) override;
    QPushButton* makeOkButton(int left, int top);

private:
    TForm1* mainWindow_;
    QPushButton* ok_ = nullptr;
};

class TForm2 : public OwnedDialog {
    Q_OBJECT
public:
    explicit TForm2(TForm1* mainWindow);
};

// The About texts of this build.
extern const char* const AboutNotice;
extern const char* const AboutTerms;
