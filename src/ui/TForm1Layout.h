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

struct TForm1Controls {
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    CompletingComboBox* ComboBox1 = nullptr; // nominal size
    CompletingComboBox* ComboBox2 = nullptr; // material
    CompletingComboBox* ComboBox3 = nullptr; // grade
    CompletingComboBox* ComboBox4 = nullptr; // wall designation
    QLineEdit* Edit1 = nullptr;              // max. deflection
    QLineEdit* Edit2 = nullptr;              // insulation thickness
    QLineEdit* Edit3 = nullptr;              // insulation density
    QLineEdit* Edit4 = nullptr;              // fluid density
    QLineEdit* Edit5 = nullptr;              // pipe length
    QLineEdit* Edit6 = nullptr;              // modulus of elasticity
    QLineEdit* Edit7 = nullptr;              // allowable stress
    QPlainTextEdit* Memo1 = nullptr;         // report
    QPushButton* Button1 = nullptr;          // Close
    QPushButton* Button2 = nullptr;          // Calculate
    QPushButton* Button3 = nullptr;          // &Load Defults
    QPushButton* Button4 = nullptr;          // About
    SketchView* Image1 = nullptr;
};

// The caption of the second note, blanks included; the label shows it as the three lines it
// wraps into, each with its runs of blanks closed up.
extern const char* const Label12Caption;

// Creates every control as a child of `form` and sets the form's own font and fixed size.
TForm1Controls buildTForm1Controls(QWidget* form);

} // namespace tavrin::ui
