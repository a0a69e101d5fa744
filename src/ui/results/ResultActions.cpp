// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/results/ResultActions.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QShortcut>

#include "table/SizeTable.h"
#include "ui/Latin1Text.h"
#include "ui/MessageBoxes.h"
#include "ui/SaveFolders.h"
#include "ui/WholeFile.h"
#include "ui/results/CompareSizesDialog.h"
#include "ui/results/PackageErrand.h"
#include "ui/results/SheetDetailsDialog.h"
#include "ui/results/SheetDetailsStore.h"
#include "ui/results/WorkedCalculationDialog.h"
#include "ui/widgets/WindowPlacement.h"

namespace tavrin::ui {

// Sets up the actions and keys around the report and carries out what they start. setSnapshot
// stores a calculation, enables the actions that need one and refreshes the views that are open;
// those actions then read that snapshot, while the comparison table asked for by its action reads
// the window's entries afresh. Errands that write or print a sheet pass through askSheetDetails,
// which calls them back at once or after its dialog is accepted, so they must not count on running
// within the click. The name built here replaces each "/" because a size such as 1/2 would
// otherwise be taken for a folder and a file.
QString defaultSheetName(const EntryTexts& entries) {
    QString name =
        QStringLiteral("Tavrin %1 %2.pdf").arg(fromBytes(entries.NominalSize), fromBytes(entries.WallDesignation));
    return name.replace(QLatin1Char('/'), QLatin1Char('-'));
}

// The last argument of each addAction call tells whether the action needs a calculation; those
// that do start disabled and must also be in the list of enableCalculationActions, or they would
// never be enabled.
ResultActions::ResultActions(QWidget* window, QPlainTextEdit* report, const QString& programTitle, WindowSource source)
    : QObject(window), window_(window), report_(report), title_(programTitle), source_(std::move(source)) {
    copyReport_ =
        addAction(QStringLiteral("Copy Report"), "CopyReport", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), true);
    saveSheet_ = addAction(QStringLiteral("Save Calculation Sheet..."), "SaveSheet", QKeySequence::Save, true);
    print_ = addAction(QStringLiteral("Print..."), "Print", QKeySequence::Print, true);
    sheetDetails_ = addAction(QStringLiteral("Sheet Details..."), "SheetDetails", {}, false);
    package_ = addAction(QStringLiteral("Calculation Package..."), "CalculationPackage", {}, false);
    worked_ = addAction(QStringLiteral("Worked Calculation..."), "WorkedCalculation",
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W), true);
    compare_ = addAction(QStringLiteral("Compare Sizes..."), "CompareSizes",
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), false);
    spanChart_ =
        addAction(QStringLiteral("Span Chart..."), "SpanChart", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H), true);
    connect(copyReport_, &QAction::triggered, this, &ResultActions::CopyReportClick);
    connect(saveSheet_, &QAction::triggered, this, &ResultActions::SaveSheetClick);
    connect(print_, &QAction::triggered, this, &ResultActions::PrintClick);
    // The empty function means that no errand follows, and it also makes askSheetDetails show the
    // dialog even when the details were already given in this run.
    connect(sheetDetails_, &QAction::triggered, this, [this] { askSheetDetails({}); });
    connect(package_, &QAction::triggered, this, &ResultActions::CalculationPackageClick);
    connect(worked_, &QAction::triggered, this, &ResultActions::WorkedCalculationClick);
    connect(compare_, &QAction::triggered, this, &ResultActions::CompareSizesClick);
    connect(spanChart_, &QAction::triggered, this, &ResultActions::SpanChartClick);

    // With this policy Qt emits the signal connected below instead of opening the text box's own
    // menu.
    report_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(report_, &QWidget::customContextMenuRequested, this, &ResultActions::execContextMenu);
    // Shift+F10, the other key of context menus, from any control of the window: the menu is
    // where the window's further actions are.
    auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), window_);
    menuKey->setObjectName(QStringLiteral("ContextMenuKey"));
    connect(menuKey, &QShortcut::activated, this, [this] {
        const QRect caret = report_->cursorRect();
        const QRect inside = report_->viewport()->rect();
        // The menu opens at the caret when that is in view. When the caret is scrolled out of
        // sight, it opens 8 pixels in from the top left corner, so that it still appears over the
        // report.
        execContextMenu(inside.contains(caret.bottomLeft()) ? caret.bottomLeft() : inside.topLeft() + QPoint(8, 8));
    });
}

ResultActions::~ResultActions() {
    // The views of the results are windows of their own, not the main window's children.
    delete compareDialog_;
    // The QPointer is null once the chart has been closed and deleted, and deleting null does
    // nothing.
    delete spanWindow_.data();
}

// Takes a position in viewport coordinates, hence the mapping through the viewport rather than the
// report itself. Deleting the menu leaves the actions alive: a menu does not own the actions added
// to it.
void ResultActions::execContextMenu(const QPoint& position) {
    QMenu* menu = contextMenu(position);
    menu->exec(report_->viewport()->mapToGlobal(position));
    delete menu;
}

QString ResultActions::noCalculationMessage() {
    return QStringLiteral("There is no calculation yet: press Calculate first.");
}

// Adds the action to the window as well, since a shortcut works only through a widget that holds
// its action. An action that needs a calculation and has a shortcut gets a second object on the
// same key, which shows the message while the action is disabled.
QAction* ResultActions::addAction(const QString& text, const char* name, const QKeySequence& shortcut,
                                  bool needsCalculation) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut); // from any control of the main window
    action->setEnabled(!needsCalculation);
    window_->addAction(action);
    if (needsCalculation && !shortcut.isEmpty()) {
        auto* key = new QShortcut(shortcut, window_); // enabled while the action is not
        key->setObjectName(QString::fromLatin1(name) + QStringLiteral("Key"));
        connect(key, &QShortcut::activated, this,
                [this] { QMessageBox::information(window_, title_, noCalculationMessage()); });
        noCalculationKeys_.append({action, key});
    }
    return action;
}

void ResultActions::enableCalculationActions(bool enabled) {
    for (QAction* action : {copyReport_, saveSheet_, print_, worked_, spanChart_}) action->setEnabled(enabled);
    // One of the two takes the key: the action, or the message that there is nothing to act on.
    for (const auto& [action, key] : noCalculationKeys_) key->setEnabled(!action->isEnabled());
}

// The snapshot is stored before the actions are enabled, so an enabled action has one to read. The
// worked calculation is refreshed even while hidden; the table and the chart only while visible.
void ResultActions::setSnapshot(CalculationSnapshot snapshot) {
    snapshot_ = std::move(snapshot);
    enableCalculationActions(true);
    if (workedDialog_) workedDialog_->setSteps(snapshot_->workedSteps);
    // An open table and an open span chart follow each calculation, for the entries just calculated.
    if (compareDialog_ && compareDialog_->isVisible()) fillCompare(snapshot_->result.entries, false);
    if (spanWindow_ && spanWindow_->isVisible()) {
        SheetModule* sheet = sheetModule(nullptr); // loaded: it made the open chart
        // The open chart keeps the units its box shows (the units given are a new window's).
        if (!sheet || !sheet->spanChart(*snapshot_, window_, spanWindow_, UnitSystem::Metric)) spanWindow_->close();
    }
}

// Builds a new menu on each call. A null entry in windowActions_ becomes a separator, and the
// separator before the window's actions is added only when there are some.
QMenu* ResultActions::contextMenu(const QPoint& position) const {
    QMenu* menu = report_->createStandardContextMenu(position);
    menu->setObjectName(QStringLiteral("ReportMenu"));
    menu->addSeparator();
    menu->addActions({copyReport_, saveSheet_, print_, sheetDetails_, package_});
    menu->addSeparator();
    menu->addActions({worked_, compare_, spanChart_});
    if (!windowActions_.isEmpty()) menu->addSeparator();
    for (QAction* action : windowActions_) {
        if (action)
            menu->addAction(action);
        else
            menu->addSeparator();
    }
    return menu;
}

void ResultActions::CopyReportClick() {
    if (!snapshot_) return;
    QString text;
    for (const std::string& line : snapshot_->reportLines) text += fromBytes(line) + QLatin1Char('\n');
    QGuiApplication::clipboard()->setText(text);
}

SheetModule* ResultActions::module() {
    QString error;
    SheetModule* loaded = sheetModule(&error);
    if (!loaded) showErrorBox(window_, title_, error);
    return loaded;
}

// Returns without waiting for an answer: `then` runs at once when the details were given before,
// otherwise from the event loop after OK, and not at all after Cancel.
void ResultActions::askSheetDetails(const std::function<void(const SheetDetails&)>& then) {
    if (then && detailsGiven_) { // asked once a run: Save and Print go on with the remembered ones
        then(loadSheetDetails());
        return;
    }
    // The `then` of this second call is dropped: if the menu's Sheet Details opened the dialog, a
    // save asked for meanwhile does not follow its OK.
    if (detailsDialog_) { // already asked: the open dialog goes on with its first errand
        detailsDialog_->raise();
        detailsDialog_->activateWindow();
        return;
    }
    QString problem;
    const SheetDetails remembered = loadSheetDetails(&problem);
    // A problem in reading the remembered details is told, but the dialog still opens with what
    // was returned.
    if (!problem.isEmpty()) showErrorBox(window_, title_, problem);
    detailsDialog_ = new SheetDetailsDialog(remembered, window_);
    detailsDialog_->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog deletes itself on closing, so the plain pointer must be reset here; otherwise the
    // next call would raise a dialog that no longer exists.
    connect(detailsDialog_, &QObject::destroyed, this, [this] { detailsDialog_ = nullptr; });
    connect(detailsDialog_, &QDialog::accepted, this, [this, then] {
        // Copied out of the dialog, which may be gone by the time the queued call runs. The errand
        // gets this copy, so it goes on with the details just typed even when storing them fails.
        const SheetDetails details = detailsDialog_->details();
        detailsGiven_ = true;
        QString error;
        if (!saveSheetDetails(details, &error)) showErrorBox(window_, title_, error);
        // After the dialog has finished closing: `then` may open a dialog of its own.
        if (then)
            QMetaObject::invokeMethod(
                this, [then, details] { then(details); }, Qt::QueuedConnection);
    });
    detailsDialog_->open();
}

// Needs a snapshot, which callers check for first.
QString ResultActions::defaultSheetPath() const {
    return startPath(FileKind::Sheet, defaultSheetName(snapshot_->result.entries));
}

void ResultActions::SaveSheetClick() {
    if (!snapshot_) return;
    askSheetDetails([this](const SheetDetails& details) {
        SheetModule* sheet = module();
        // Tested again because this may run well after the click; the sheet shows the snapshot
        // held at this moment.
        if (!sheet || !snapshot_) return;
        const QString path = QFileDialog::getSaveFileName(window_, QStringLiteral("Save Calculation Sheet"),
                                                          defaultSheetPath(), QStringLiteral("PDF files (*.pdf)"));
        // An empty path means that the file dialog was cancelled, so neither the remembered folder
        // nor any file changes.
        if (path.isEmpty()) return;
        rememberFolder(FileKind::Sheet, path);
        std::string error;
        if (!saveSheetPdf(*sheet, *snapshot_, details, path, &error))
            showErrorBox(window_, title_, QString::fromLocal8Bit(error));
    });
}

// The file name offered matches that of Save. The function passed to print is there for output to
// a file: it remembers the folder and writes through writeFileWhole.
void ResultActions::PrintClick() {
    if (!snapshot_) return;
    askSheetDetails([this](const SheetDetails& details) {
        if (!snapshot_) return;
        if (SheetModule* sheet = module())
            sheet->print(*snapshot_, details, defaultSheetPath(), window_,
                         [](const QString& fileName, const std::function<bool(QIODevice&)>& write, std::string* error) {
                             // Print to File: the next sheet is offered in the same folder.
                             rememberFolder(FileKind::Sheet, fileName);
                             return writeFileWhole(fileName, write, error);
                         });
    });
}

void ResultActions::CalculationPackageClick() {
    const QString cases =
        QFileDialog::getOpenFileName(window_, QStringLiteral("Calculation Package: Cases"), startFolder(FileKind::Csv),
                                     QStringLiteral("CSV files (*.csv);;All files (*)"));
    if (cases.isEmpty()) return;
    rememberFolder(FileKind::Csv, cases);
    // The path of the cases is captured by value, since this function may have returned before the
    // details are accepted.
    askSheetDetails([this, cases](const SheetDetails& details) {
        SheetModule* sheet = module();
        if (!sheet) return;
        const QString path = QFileDialog::getSaveFileName(
            window_, QStringLiteral("Save Calculation Package"),
            startPath(FileKind::Sheet, QFileInfo(cases).completeBaseName() + QStringLiteral(" package.pdf")),
            QStringLiteral("PDF files (*.pdf)"));
        if (path.isEmpty()) return;
        rememberFolder(FileKind::Sheet, path);
        // The result is not needed here, as the call shows its own boxes on failure.
        writePackageFromWindow(window_, title_, *sheet, source_.catalogue, source_.decimalSeparator(), cases, path,
                               details);
    });
}

void ResultActions::SpanChartClick() {
    if (!snapshot_) return;
    SheetModule* sheet = module();
    if (!sheet) return;
    // One span chart: an open one is raised (it shows the last calculation already, in the
    // units its box shows). A new one shows the units of the remembered sheet details; its box
    // offers the other ones.
    if (!spanWindow_) {
        // A null window asks for a new chart, unlike the call in setSnapshot, which passes the
        // open one.
        QWidget* chart = sheet->spanChart(*snapshot_, window_, nullptr, loadSheetDetails().units);
        if (!chart) return;
        spanWindow_ = chart;
        chart->setAttribute(Qt::WA_QuitOnClose, false); // it ends with the main window
        placeBeside(chart, window_, chart->size(), chart->minimumSizeHint());
    }
    spanWindow_->show();
    spanWindow_->raise();
    spanWindow_->activateWindow();
}

// The dialog is made once as a child of the window and reused. Its steps are set again before each
// showing.
void ResultActions::WorkedCalculationClick() {
    if (!snapshot_) return;
    if (!workedDialog_) workedDialog_ = new WorkedCalculationDialog(window_);
    workedDialog_->setSteps(snapshot_->workedSteps);
    workedDialog_->show();
    workedDialog_->raise();
}

// Passes the entries as typed now, so it works without a snapshot; the refresh in setSnapshot
// passes the calculated entries instead.
void ResultActions::CompareSizesClick() { fillCompare(source_.entries(), true); }

// Without `open` the table is refilled where it stands and neither raised nor activated, so a
// calculation does not take the focus from the main window.
void ResultActions::fillCompare(const EntryTexts& entries, bool open) {
    runGuarded(window_, title_, [&] {
        // A state of its own, as tavrin-report starts one: the window's lists stay as they are.
        ProgramState state;
        state.decimalSeparator = source_.decimalSeparator();
        WindowMessageSink messages(window_);
        const auto rows = allSizesTable(state, source_.catalogue, entries, messages);
        // An open table keeps its former rows in this case.
        if (!rows) return; // "Error #2." was shown
        if (!compareDialog_) {
            compareDialog_ = new CompareSizesDialog(title_);
            // In the units of the remembered sheet details; the dialog's box changes them.
            compareDialog_->setUnits(loadSheetDetails().units);
            // Connected only when the dialog is made; connecting on each fill would forward one
            // pick several times.
            connect(compareDialog_, &CompareSizesDialog::sizePicked, this, &ResultActions::sizePicked);
        }
        // Read before the dialog is shown below. Only a table that was hidden is placed, so one
        // the user has moved stays where it is.
        const bool opening = !compareDialog_->isVisible();
        compareDialog_->fill(*rows, state.decimalSeparator);
        if (open && opening) compareDialog_->placeBesideWindow(window_);
        // Must follow fill, which replaces the rows and so whatever was selected.
        compareDialog_->showRowOf(entries.NominalSize, entries.WallDesignation);
        if (!open) return;
        compareDialog_->show();
        compareDialog_->raise();
        compareDialog_->activateWindow();
    });
}

} // namespace tavrin::ui
