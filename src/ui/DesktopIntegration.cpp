// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DesktopIntegration.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIconEngine>
#include <QKeySequence>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QUrl>
#include <QWidget>

namespace tavrin::ui {

namespace {

constexpr char GuideName[] = "guide.html";

// The program's own drawing as an icon, drawn when a size is first asked for. A QIcon made from
// the SVG file would load Qt's SVG icon plugin at start; the window draws its sketch with Qt SVG
// anyway, and most starts never ask for the icon's pixels (the desktop's theme has its own).
class DrawnIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        QSvgRenderer drawing(QStringLiteral(":/tavrin.svg"));
        drawing.render(painter, QRectF(rect));
    }
    // QIconEngine's own pixmap() leaves the ground opaque; the icon's corners must stay clear.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return picture;
    }
    QIconEngine* clone() const override { return new DrawnIconEngine; }
};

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

QIcon programIcon() { return QIcon::fromTheme(QStringLiteral("tavrin"), QIcon(new DrawnIconEngine)); }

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
