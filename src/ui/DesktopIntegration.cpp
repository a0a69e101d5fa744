// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DesktopIntegration.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QUrl>
#include <QWidget>

namespace tavrin::ui {

namespace {

constexpr char GuideName[] = "guide.html";

void openUserGuide(QWidget* window) {
    const QString file = userGuideFile();
    if (!file.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(file))) return;
    const QString text =
        file.isEmpty() ? QStringLiteral("The user guide is not installed (%1).")
                             .arg(QDir(QString::fromUtf8(TAVRIN_GUIDE_INSTALL_DIR)).filePath(QLatin1String(GuideName)))
                       : QStringLiteral("No program to show the user guide was found (%1).").arg(file);
    QMessageBox::information(window, QStringLiteral("Help"), text);
}

} // namespace

QIcon programIcon() { return QIcon::fromTheme(QStringLiteral("tavrin"), QIcon(QStringLiteral(":/tavrin.svg"))); }

QString userGuideFile() {
    for (const QString& folder :
         {QCoreApplication::applicationDirPath(), QString::fromUtf8(TAVRIN_GUIDE_INSTALL_DIR)}) {
        const QFileInfo guide(QDir(folder).filePath(QLatin1String(GuideName)));
        if (guide.isFile()) return guide.absoluteFilePath();
    }
    return {};
}

void integrateWithDesktop(QWidget* window) {
    QGuiApplication::setDesktopFileName(QStringLiteral("tavrin"));
    QGuiApplication::setWindowIcon(programIcon());
    auto* help = new QAction(QStringLiteral("User Guide"), window);
    help->setObjectName(QStringLiteral("UserGuide"));
    help->setShortcut(QKeySequence::HelpContents);
    help->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(help, &QAction::triggered, window, [window] { openUserGuide(window); });
    window->addAction(help);
}

} // namespace tavrin::ui
