// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MessageBoxes.h"

#include <QMessageBox>
#include <QPushButton>

#include "runtime/RunTimeError.h"

void showErrorBox(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

void showRunTimeError(QWidget* parent, const QString& programTitle, const std::string& message)
{
    showErrorBox(parent, programTitle, QString::fromLatin1(tavrin::errorBoxText(message)));
}

void WindowMessageSink::showMessage(const std::string& text)
{
    showErrorBox(parent_, QStringLiteral("Error"), QString::fromLatin1(text));
}
