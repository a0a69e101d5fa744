// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls of the main window, built with their names, captions, positions, sizes,
// fonts, hints and tab order. No behaviour here: TForm1 connects the handlers.

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace tavrin::ui {

class CompletingComboBox;
class SketchView;

// The window's client area, and the sizes its controls share, in pixels at 96 dpi.
constexpr int ClientWidth = 768;
constexpr int ClientHeight = 526;
constexpr int EntryBoxLeft = 110; // the column of the combo and edit boxes
constexpr int EntryBoxWidth = 145;
constexpr int EntryBoxHeight = 21;
constexpr int ButtonWidth = 75; // Calculate, Load Defults, Close
constexpr int ButtonHeight = 25;

// Each control under the name of what it is; its Qt object name (in the comment) is the
// control name that the window shows while start-up has not replaced it ("ComboBox1",
// "Edit2", ...) and that the entry table looks controls up by.
struct TForm1Controls {
    QLabel* sizeLabel = nullptr;                 // Label1
    QLabel* wallLabel = nullptr;                 // Label2
    QLabel* insulationDensityLabel = nullptr;    // Label3
    QLabel* insulationThicknessLabel = nullptr;  // Label4
    QLabel* materialLabel = nullptr;             // Label5
    QLabel* gradeLabel = nullptr;                // Label6
    QLabel* fluidDensityLabel = nullptr;         // Label7
    QLabel* reportHeading = nullptr;             // Label8
    QLabel* lengthLabel = nullptr;               // Label9
    QLabel* notesHeading = nullptr;              // Label10
    QLabel* waterNote = nullptr;                 // Label11
    QLabel* jacketNote = nullptr;                // Label12
    QLabel* deflectionLabel = nullptr;           // Label13
    QLabel* modulusLabel = nullptr;              // Label14
    QLabel* allowableStressLabel = nullptr;      // Label15
    CompletingComboBox* sizeBox = nullptr;       // ComboBox1, nominal size
    CompletingComboBox* materialBox = nullptr;   // ComboBox2
    CompletingComboBox* gradeBox = nullptr;      // ComboBox3, alloy or stainless grade
    CompletingComboBox* wallBox = nullptr;       // ComboBox4, wall designation
    QLineEdit* deflectionBox = nullptr;          // Edit1, max. deflection
    QLineEdit* insulationThicknessBox = nullptr; // Edit2
    QLineEdit* insulationDensityBox = nullptr;   // Edit3
    QLineEdit* fluidDensityBox = nullptr;        // Edit4
    QLineEdit* lengthBox = nullptr;              // Edit5, pipe length
    QLineEdit* modulusBox = nullptr;             // Edit6, modulus of elasticity
    QLineEdit* allowableStressBox = nullptr;     // Edit7
    QPlainTextEdit* reportArea = nullptr;        // Memo1
    QPushButton* closeButton = nullptr;          // Button1
    QPushButton* calculateButton = nullptr;      // Button2
    QPushButton* loadDefaultsButton = nullptr;   // Button3, "&Load Defults"
    QPushButton* aboutButton = nullptr;          // Button4
    SketchView* sketch = nullptr;                // Image1
};

// The caption of the second note, blanks included; the label shows it as the three lines it
// wraps into, each with its runs of blanks closed up.
extern const char* const JacketNoteCaption;

// Creates every control as a child of `form` and sets the form's own font and fixed size.
TForm1Controls buildTForm1Controls(QWidget* form);

} // namespace tavrin::ui
