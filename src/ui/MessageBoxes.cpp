// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MessageBoxes.h"

#include <new>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>

#include "data/VarConst.h"
#include "runtime/RunTimeError.h"
#include "ui/platform/DesktopPlatform.h"

namespace tavrin::ui {

#ifndef TAVRIN_SAMPLE_CATALOGUE_DIR
#error "TAVRIN_SAMPLE_CATALOGUE_DIR: the build gives the install folder of the sample catalogue"
#endif

namespace {

// What a window manager's title bar holds beside the caption: the window's icon, its buttons,
// their padding, and room for a title font larger than the window's own.
constexpr int TitleBarFurniture = 120;

// Makes the box at least wide enough that the window manager can show its whole caption: a box
// only as wide as a short message ("Error #2.") has its caption cut to "E…".
void leaveRoomForCaption(QMessageBox& box, const QString& caption) {
    QFont font = box.font();
    font.setBold(true);
    const int width = QFontMetrics(font).horizontalAdvance(caption) * 3 / 2 + TitleBarFurniture;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

} // namespace

void showErrorBox(QWidget* parent, const QString& caption, const QString& text, const QString& details) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    leaveRoomForCaption(box, caption);
    if (!details.isEmpty()) {
        box.setDetailedText(details);
        // Wide enough for a folder path on a line of its own; the box's size otherwise follows
        // its short message.
        if (auto* detailsView = box.findChild<QTextEdit*>()) detailsView->setMinimumSize(440, 150);
    }
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

void showRunTimeError(QWidget* parent, const QString& programTitle, const std::string& message,
                      const QString& details) {
    showErrorBox(parent, programTitle, QString::fromLatin1(tavrin::errorBoxText(message)), details);
}

void runGuarded(QWidget* parent, const QString& programTitle, const std::function<void()>& body) {
    try {
        body();
    } catch (const tavrin::RunTimeError& error) {
        // The whole message: what() would end at a NUL byte that an entry quoted in it holds.
        showRunTimeError(parent, programTitle, error.message(), runTimeErrorDetails(error));
    } catch (const std::bad_alloc&) {
        showRunTimeError(parent, programTitle, "Not enough memory");
    } catch (const std::exception& error) {
        showRunTimeError(parent, programTitle, error.what(), runTimeErrorDetails(error));
    }
}

QString sampleCatalogueFolder() {
    const QString beside = QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(TAVRIN_BINDIR_TO_CATALOGUE)));
    if (QFileInfo(beside).isDir()) return beside;
    return QString::fromUtf8(TAVRIN_SAMPLE_CATALOGUE_DIR);
}

QString runTimeErrorDetails(const std::exception& error) {
    const auto* io = dynamic_cast<const tavrin::InOutError*>(&error);
    if (!io || io->code() != 2 || io->fileName().empty()) return {};
    const auto quoted = [](const QString& name) { return QStringLiteral("\"%1\"").arg(name); };
    // The file by its name, in its folder: the folder the program was started in, or the one
    // named with -C.
    const QFileInfo file(desktop::fileNameText(io->fileName()));
    return QStringLiteral("Looked for %1 in the folder Tavrin reads its catalogue from:\n%2\n\n"
                          "Tavrin reads its catalogue, %3 and %4, from the folder it is started in, "
                          "or from the folder named with -C. "
                          "The sample catalogue is installed in\n%5\n\n"
                          "Copy both files from there into the folder, or start Tavrin from the desktop menu, "
                          "which gives it a folder of its own with the sample catalogue.")
        .arg(quoted(file.fileName()), QDir::toNativeSeparators(file.absolutePath()),
             quoted(QString::fromLatin1(tavrin::PipeDataFileName)),
             quoted(QString::fromLatin1(tavrin::AlloyDataFileName)), QDir::toNativeSeparators(sampleCatalogueFolder()));
}

namespace {

// The program's check box with a second answer beside OK; true when that answer was chosen.
bool showErrorBoxOfferingToStop(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton* stop = box.addButton(QStringLiteral("Show No More"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return box.clickedButton() == stop;
}

} // namespace

void WindowMessageSink::showMessage(const std::string& text) {
    const QString message = QString::fromLatin1(text);
    if (!inStart_ || shownInStart_ < PlainBoxesAtStart) {
        if (inStart_) ++shownInStart_;
        showErrorBox(parent_, QStringLiteral("Error"), message);
        return;
    }
    if (quiet_) {
        ++unshown_;
        return;
    }
    ++shownInStart_;
    quiet_ = showErrorBoxOfferingToStop(parent_, message);
}

void WindowMessageSink::beginStart() {
    inStart_ = true;
    shownInStart_ = 0;
    quiet_ = false;
    unshown_ = 0;
}

void WindowMessageSink::endStart() {
    const unsigned long long unshown = unshown_;
    inStart_ = false;
    quiet_ = false;
    unshown_ = 0;
    if (unshown > 0)
        showErrorBox(parent_, QStringLiteral("Error"),
                     unshown == 1 ? QStringLiteral("1 more message was not shown.")
                                  : QStringLiteral("%1 more messages were not shown.").arg(unshown));
}

} // namespace tavrin::ui
