// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What takes results out of the main window, hung off the report's context menu (after its own
// Copy and Select All; the Menu key or Shift+F10 opens it from anywhere in the window) and on
// shortcuts that work anywhere in the window: Copy Report (Ctrl+Shift+C), Save Calculation
// Sheet... (Ctrl+S), Print... (Ctrl+P), Sheet Details... (the sheet's title block, asked for
// the first time a run saves or prints), Calculation Package... (a CASES file, the Sheet
// Details, then where to save the package of every case; needs no calculation), Worked
// Calculation... (Ctrl+Shift+W), Compare Sizes... (Ctrl+Shift+T), Span Chart... (Ctrl+Shift+H).
// All but Compare Sizes and Calculation Package show the last successful
// calculation and stay disabled until there is one (their keys meanwhile say so in a short
// message); Compare Sizes tables the entries as they are now. Compare Sizes and the span chart
// are windows of their own beside the main window, one of each (its key again raises the open
// one), and both follow each successful calculation while open. The window's own actions
// follow in the menu (setWindowActions).

#include <functional>
#include <optional>
#include <vector>

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

#include "data/Entries.h"
#include "ui/SheetModule.h"

class QAction;
class QKeySequence;
class QMenu;
class QPlainTextEdit;
class QPoint;
class QShortcut;
class QWidget;

namespace tavrin::ui {

class CompareSizesDialog;
class SheetDetailsDialog;
class WorkedCalculationDialog;

class ResultActions : public QObject {
    Q_OBJECT
public:
    // What the actions read from the window now: its entry texts and the decimal separator.
    struct WindowSource {
        std::function<EntryTexts()> entries;
        std::function<char()> decimalSeparator;
        Catalogue catalogue; // the folder of the data files
    };

    ResultActions(QWidget* window, QPlainTextEdit* report, const QString& programTitle, WindowSource source);
    ~ResultActions() override;

    // The last successful calculation; enables the actions that show it.
    void setSnapshot(CalculationSnapshot snapshot);
    const std::optional<CalculationSnapshot>& snapshot() const { return snapshot_; }

    // The report's context menu: its own entries, then these actions, then the window's. The caller owns it.
    QMenu* contextMenu(const QPoint& position) const;
    // The window's actions at the end of the menu, a null one for a separator.
    void setWindowActions(const QList<QAction*>& actions) { windowActions_ = actions; }
    // Opens the context menu at `position` of the report's viewport and returns when it closes.
    void execContextMenu(const QPoint& position);

    // The message that a key of an action disabled for want of a calculation shows.
    static QString noCalculationMessage();

    QAction* copyReport() const { return copyReport_; }
    QAction* saveSheet() const { return saveSheet_; }
    QAction* print() const { return print_; }
    QAction* sheetDetails() const { return sheetDetails_; }
    QAction* calculationPackage() const { return package_; }
    QAction* workedCalculation() const { return worked_; }
    QAction* compareSizes() const { return compare_; }
    QAction* spanChart() const { return spanChart_; }

    // The dialogs, once opened.
    WorkedCalculationDialog* workedDialog() const { return workedDialog_; }
    CompareSizesDialog* compareDialog() const { return compareDialog_; }
    // The Sheet Details dialog while it is open.
    SheetDetailsDialog* sheetDetailsDialog() const { return detailsDialog_; }

signals:
    // A row of the Compare dialog was double-clicked.
    void sizePicked(const QString& size, const QString& wall);

private:
    QAction* addAction(const QString& text, const char* name, const QKeySequence& shortcut, bool needsCalculation);
    void enableCalculationActions(bool enabled);
    void CopyReportClick();
    void SaveSheetClick();
    void PrintClick();
    void CalculationPackageClick();
    void WorkedCalculationClick();
    void CompareSizesClick();
    void SpanChartClick();
    // Opens the Sheet Details dialog with the remembered details (window-modal, not blocking);
    // on OK remembers them and hands them to `then`. Once the dialog was accepted in this run,
    // an errand (`then`) goes on with the remembered details without asking.
    void askSheetDetails(const std::function<void(const SheetDetails&)>& then);
    // "Tavrin SIZE WALL.pdf" in the folder of the calculation.
    QString defaultSheetPath() const;
    // Tables every size and wall for `entries` in the Compare dialog, made on first use; opens
    // and places it when `open`, else only refills it.
    void fillCompare(const EntryTexts& entries, bool open);
    // The sheet module, or nullptr after its loader's error was shown.
    SheetModule* module();

    QWidget* window_;
    QPlainTextEdit* report_;
    QString title_;
    WindowSource source_;
    std::optional<CalculationSnapshot> snapshot_;
    QAction* copyReport_;
    QAction* saveSheet_;
    QAction* print_;
    QAction* sheetDetails_;
    QAction* package_;
    QAction* worked_;
    QAction* compare_;
    QAction* spanChart_;
    QList<QAction*> windowActions_;
    // For each action that needs a calculation, its key while it is disabled: the message instead.
    QList<QPair<QAction*, QShortcut*>> noCalculationKeys_;
    WorkedCalculationDialog* workedDialog_ = nullptr;
    CompareSizesDialog* compareDialog_ = nullptr; // a window of its own, deleted with these actions
    QPointer<QWidget> spanWindow_;                // the span chart while it is open (deleted on close)
    SheetDetailsDialog* detailsDialog_ = nullptr; // deleted on close, and then reset
    bool detailsGiven_ = false;                   // the Sheet Details dialog was accepted in this run
};

// The file name the sheet is offered under: "Tavrin <size> <wall>.pdf", a "/" of the size as "-".
QString defaultSheetName(const EntryTexts& entries);

} // namespace tavrin::ui
