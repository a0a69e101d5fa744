// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window. Its handlers call the core in the program's fixed orders; every handler
// catches run-time errors at its boundary and shows them in the error box, so nothing crosses
// the event loop.

#include <array>
#include <functional>
#include <string>

#include <QPointer>
#include <QString>
#include <QWidget>

class QAction;

#include "calculation/Calculation.h"
#include "data/Catalogue.h"
#include "data/Entries.h"
#include "data/VarConst.h"
#include "ui/MessageBoxes.h"
#include "ui/TForm1Layout.h"

namespace tavrin::ui {

class EntriesFileActions;
class InputShield;
class ResultActions;
class TForm2;
class TForm3;

// The user's decimal separator (platform/DesktopPlatform.h): its single-byte decimal point, '.'
// when it has none.
char systemDecimalSeparator();

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Builds the controls and runs its creation handler (onCreate). `programTitle` captions the
    // run-time error box; `catalogue` is the folder of the data files and the settings file, as
    // main names it.
    TForm1(const QString& programTitle, const tavrin::Catalogue& catalogue, QWidget* parent = nullptr);

    // The dialogs that onAbout and onSketchClicked open (created after this window).
    void setDialogs(TForm2* about, TForm3* nomenclature);

    const TForm1Controls& controls() const { return c_; }
    // The report's context menu actions and the last successful calculation.
    ResultActions& results() const { return *results_; }
    // Save Entries As... and Open Entries..., and the context menu's way to the nomenclature.
    EntriesFileActions& entriesFile() const { return *entriesFile_; }
    QAction* nomenclatureAction() const { return nomenclatureAction_; }

    // The eleven entry texts as the controls show them, and setting them (no handler runs).
    tavrin::EntryTexts entries() const;
    void setEntries(const tavrin::EntryTexts& entries);

    // The dialog state, from onAbout or onSketchClicked until the dialog's OK: the window
    // takes no input but keeps its look, and shows the forbidden cursor (crNo). Leaving it
    // gives the window its input, its cursor and its focus back, to the control that had it.
    void enterDialogState();
    void leaveDialogState();
    bool takesInput() const;

public slots:
    void onCreate();
    void onSizeChanged();
    void onMaterialChanged();
    void onClose();
    void onCalculate();
    void onLoadDefaults();
    void onAbout();
    void onSketchClicked();
    // A size and wall chosen elsewhere (the Compare dialog), put into their boxes as picks and
    // calculated.
    void pickSizeAndWall(const QString& size, const QString& wall);
    // Open Entries...: the file's texts into the boxes, then the grade rule and the lists as the
    // start sets them. A file that cannot be read is reported in the error box, one that is not
    // an entries file (readEntriesFile) in a message that says why; either way the boxes keep
    // what they held.
    void openEntries(const std::string& fileName);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The steps that the handlers share.
    // Reads the entry texts by `read` into the boxes, each line read shown also when reading fails part-way.
    void loadEntries(const std::function<void(tavrin::EntryTexts&)>& read);
    void LoadDefaults();
    void applyGradeRule();
    void FillSizeCombo();
    void FillWallCombo();
    void fillGradeCombo();
    void showDefaultFrame(QWidget* focus);
    void openDialog(QWidget* dialog);
    // Whether every box's text can be written to an entries file as shown (Latin-1). When one
    // cannot, a message names the box, which takes the focus, and false is returned.
    bool entriesFitTheFile();
    void focusEntry(std::size_t index); // an index into tavrin::Entries

    // Runs one handler body; a run-time error ends it and is shown in the error box.
    void guarded(const std::function<void()>& body);

    QString title_;
    TForm1Controls c_;
    // The control of each entry, in the order of the entry table.
    std::array<QWidget*, tavrin::EntryTexts::Count> entryControls_{};
    tavrin::Catalogue catalogue_;
    tavrin::ProgramState state_;
    WindowMessageSink messages_;
    TForm2* about_ = nullptr;
    TForm3* nomenclature_ = nullptr;
    InputShield* shield_ = nullptr;
    QPointer<QWidget> focusBeforeDialog_;
    QPointer<QWidget> openDialog_; // the dialog of the dialog state
    // Whether the entries have been set once, from the settings file or the defaults. Until
    // then the boxes show their control names (start-up stopped early), and saving them would
    // put "ComboBox1", "Edit2", ... in place of the user's saved entries: "Calculate" and
    // "Close" then leave the settings file alone.
    bool entriesSet_ = false;
    ResultActions* results_ = nullptr;
    EntriesFileActions* entriesFile_ = nullptr;
    QAction* nomenclatureAction_ = nullptr;
};

} // namespace tavrin::ui
