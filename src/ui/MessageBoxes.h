// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two kinds of message box of the window.
//  - The program's own checks ("Error in input data.", "Error #1.<size>", "Error #2."): a modal
//    box captioned "Error" with the error icon and a single OK that is default and escape
//    button; the message unchanged. WindowMessageSink shows them for the core.
//  - Run-time errors: the same kind of box, captioned with the program's title, the message
//    after the full-stop rule (showRunTimeError).

#include <string>

#include <QString>

#include "runtime/Messages.h"

class QWidget;

void showErrorBox(QWidget* parent, const QString& caption, const QString& text);

// The run-time error box for an error's message (the text of RunTimeError::what()).
void showRunTimeError(QWidget* parent, const QString& programTitle, const std::string& message);

class WindowMessageSink : public tavrin::MessageSink {
public:
    explicit WindowMessageSink(QWidget* parent) : parent_(parent) {}
    void showMessage(const std::string& text) override;

private:
    QWidget* parent_;
};
