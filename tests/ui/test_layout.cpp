// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as built: frame, every control's name, place, size and font, the tab
// order, the hints, and the initial texts before start-up fills them.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>

#include "UiTestSupport.h"
#include "ui/TForm1Layout.h"
#include "ui/widgets/CompletingComboBox.h"
#include "ui/widgets/SketchView.h"

using namespace uitest;
using tavrin::testing::ScratchDir;

// Starts the program once and checks the window it built against tables of expected names, places,
// sizes, fonts, hints and tab order. Qt Test runs initTestCase first and cleanupTestCase last, and
// the tests in between share the one window through form_. They only read it: tabOrder relies on
// the focus still being where start-up put it, so a test added here that types, clicks or moves
// the focus would disturb the others.
class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void window();
    void controls_data();
    void controls();
    void membersNameTheirControls();
    void tabOrder();
    void notesWrap();
    void report();

private:
    // Owns the running program. form_ borrows the window from it and must not be used once this is
    // reset.
    std::unique_ptr<StartedProgram> program_;
    TForm1* form_ = nullptr;
};

void LayoutTest::initTestCase() {
    program_ = std::make_unique<StartedProgram>();
    form_ = &program_->form();
    // An active window is needed because QApplication::focusWidget(), read in tabOrder, is null
    // while no window of the program is active.
    program_->showActive();
}

void LayoutTest::cleanupTestCase() { program_.reset(); }

void LayoutTest::window() {
    TForm1* form = form_;
    QCOMPARE(form->windowTitle(), QStringLiteral("Tavrin"));
    // Size, minimum and maximum are all equal, so the user cannot resize the window and the fixed
    // places in controls_data stay true.
    QCOMPARE(form->size(), QSize(768, 526));
    QCOMPARE(form->minimumSize(), QSize(768, 526));
    QCOMPARE(form->maximumSize(), QSize(768, 526));
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form->font().family(), QStringLiteral("Liberation Sans"));
    // pixelSize() gives -1 for a font set in points, so this also holds the font to a size in
    // pixels, independent of the screen's resolution.
    QCOMPARE(form->font().pixelSize(), 11);
    // Start-up raised no message box; one shown before this point would appear in the list.
    QCOMPARE(program_->answerer.texts(), QStringList());
}

// One row per named control. The caption is compared only for labels and buttons, so the empty
// caption of a box says nothing about its text, which start-up may have filled.
void LayoutTest::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("place"); // labels: width at least this (they size to their text)
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("hint");

    // The control's name doubles as the row's tag, so a failure report says which control is off.
    // The defaults stand for the common case: 11 pixels, not bold, no hint.
    const auto row = [](const char* name, const char* caption, QRect place, int pixels = 11, bool bold = false,
                        const char* hint = "") {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption) << place << pixels << bold
                            << QString::fromLatin1(hint);
    };
    row("Label1", "N.P.S. (Inch)", {8, 8, 72, 16}, 13, false, "Nominal Pipe Size");
    row("ComboBox1", "", {110, 4, 145, 21});
    row("Label2", "Wall Thk. (mm)", {8, 33, 71, 13}, 11, false, "Pipe wall thickness (mm) / Schedule");
    row("ComboBox4", "", {110, 29, 145, 21});
    row("Label5", "Pipe Material", {8, 58, 61, 13});
    row("ComboBox2", "", {110, 54, 145, 21});
    row("Label6", "AS / SS Material", {8, 83, 79, 13});
    row("ComboBox3", "", {110, 79, 145, 21});
    row("Label7", "Fluid Density", {8, 108, 60, 13});
    row("Edit4", "", {110, 104, 145, 21}, 11, false, "Fluid density with respect to water");
    row("Label4", "Insul. Thck. (mm)", {8, 133, 81, 13});
    row("Edit2", "", {110, 129, 145, 21});
    row("Label3", "Insul. Density", {8, 158, 63, 13});
    row("Edit3", "", {110, 154, 145, 21}, 11, false, "Insulation density with respect to water");
    row("Label9", "Pipe Length (m)", {8, 183, 74, 13});
    row("Edit5", "", {110, 179, 145, 21}, 11, false, "Length of pipe");
    row("Label13", "Max. Deflection (mm)", {8, 208, 99, 13});
    row("Edit1", "", {110, 204, 145, 21}, 11, false, "Maximum beam deflection (mm)");
    row("Label14", "Mod. of Elast. (GPa)", {8, 233, 95, 13}, 11, false, "Modulus of elasticity (GPa)");
    row("Edit6", "", {110, 229, 145, 21});
    row("Label15", "Allow. Stress (MPa)", {8, 258, 91, 13});
    row("Edit7", "", {110, 254, 145, 21});
    // The font columns of this row are not compared; its place and its hint are.
    row("Image1", "", {8, 288, 249, 145});
    row("Label10", "Notes:", {8, 441, 38, 13}, 11, true);
    row("Label11", "1. Mass density of water = 1000 Kg/cu. meter", {16, 456, 215, 13});
    // Three lines of 13 pixels give the height of 39; the one-line notes and captions at the same
    // font size are 13 high.
    row("Label12",
        "2. Insulation coating: 0.6mm thick\nAluminum alloy sheet with mass\ndensity equal to 2710 Kg/cu. meter.",
        {16, 475, 209, 39});
    row("Label8", "Calculattion Report:", {264, 8, 114, 13}, 11, true);
    row("Button4", "About", {704, 6, 57, 17});
    row("Memo1", "", {264, 29, 497, 460}, 13);
    row("Button2", "Calculate", {264, 497, 75, 25});
    // The ampersand marks the shortcut letter, and text() returns it along with the caption.
    row("Button3", "&Load Defults", {600, 497, 75, 25});
    row("Button1", "Close", {687, 497, 75, 25});
}

void LayoutTest::controls() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(QString, hint);

    // Looks the control up by object name; a missing one gives null, and QVERIFY then leaves the
    // function before the pointer is used.
    auto* widget = form_->findChild<QWidget*>(name);
    QVERIFY(widget);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->pos(), place.topLeft());
        QCOMPARE(label->height(), place.height());
        QVERIFY(label->width() >= place.width());
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    } else {
        // The geometry is relative to the parent widget. It equals a place in the window because
        // membersNameTheirControls checks that each control is a direct child of the form.
        QCOMPARE(widget->geometry(), place);
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QCOMPARE(button->text(), caption);
            QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        }
    }
    if (name != u"Image1"_s) {
        QCOMPARE(widget->font().pixelSize(), pixels);
        QCOMPARE(widget->font().bold(), bold);
        // family() is the family asked for, not the one the system found for it, so this passes
        // even where that font is not installed.
        QCOMPARE(widget->font().family(),
                 name == u"Memo1"_s ? QStringLiteral("Liberation Mono") : QStringLiteral("Liberation Sans"));
    }
    // Compared for every row, so a control with no hint in the table must have no tooltip at all.
    QCOMPARE(widget->toolTip(), hint);
}

// The code calls each control by what it is; the object keeps its control name, which the
// boxes show after a failed start and the entry table looks controls up by.
void LayoutTest::membersNameTheirControls() {
    const TForm1Controls& c = form_->controls();
    const std::pair<const QWidget*, const char*> members[] = {
        {c.sizeLabel, "Label1"},
        {c.wallLabel, "Label2"},
        {c.insulationDensityLabel, "Label3"},
        {c.insulationThicknessLabel, "Label4"},
        {c.materialLabel, "Label5"},
        {c.gradeLabel, "Label6"},
        {c.fluidDensityLabel, "Label7"},
        {c.reportHeading, "Label8"},
        {c.lengthLabel, "Label9"},
        {c.notesHeading, "Label10"},
        {c.waterNote, "Label11"},
        {c.jacketNote, "Label12"},
        {c.deflectionLabel, "Label13"},
        {c.modulusLabel, "Label14"},
        {c.allowableStressLabel, "Label15"},
        {c.sizeBox, "ComboBox1"},
        {c.materialBox, "ComboBox2"},
        {c.gradeBox, "ComboBox3"},
        {c.wallBox, "ComboBox4"},
        {c.deflectionBox, "Edit1"},
        {c.insulationThicknessBox, "Edit2"},
        {c.insulationDensityBox, "Edit3"},
        {c.fluidDensityBox, "Edit4"},
        {c.lengthBox, "Edit5"},
        {c.modulusBox, "Edit6"},
        {c.allowableStressBox, "Edit7"},
        {c.reportArea, "Memo1"},
        {c.closeButton, "Button1"},
        {c.calculateButton, "Button2"},
        {c.loadDefaultsButton, "Button3"},
        {c.aboutButton, "Button4"},
        {c.sketch, "Image1"},
    };
    for (const auto& [widget, name] : members) {
        // Stops with the control's name if a member is null, before the next line dereferences it.
        QVERIFY2(widget, name);
        QCOMPARE(widget->objectName(), QString::fromLatin1(name));
        QCOMPARE(widget->parentWidget(), form_);
    }
    QCOMPARE(form_->objectName(), u"Form1"_s);
}

void LayoutTest::tabOrder() {
    // The boxes follow the screen from top to bottom, not their numbers: ComboBox4 at y 29 comes
    // before ComboBox2 at y 54. Among the buttons, Button1 comes before Button3 although it stands
    // to its right.
    const QStringList expected = {u"ComboBox1"_s, u"ComboBox4"_s, u"ComboBox2"_s, u"ComboBox3"_s,
                                  u"Edit4"_s,     u"Edit2"_s,     u"Edit3"_s,     u"Edit5"_s,
                                  u"Edit1"_s,     u"Edit6"_s,     u"Edit7"_s,     u"Memo1"_s,
                                  u"Button2"_s,   u"Button1"_s,   u"Button3"_s,   u"Button4"_s};
    QStringList order;
    QWidget* w = form_->controls().sizeBox;
    // The focus chain is a ring, so a missing control would keep the walk going forever; the limit
    // of 100 steps ends it and the comparison below then fails.
    for (int i = 0; i < 100 && order.size() < expected.size(); ++i) {
        // The chain also holds labels, which take no focus, and the inner widgets of composite
        // controls, whose parent is not the form. Both are passed over.
        if (w->focusPolicy() & Qt::TabFocus && w->parentWidget() == form_) order << w->objectName();
        w = w->nextInFocusChain();
    }
    QCOMPARE(order, expected);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form_->controls().sizeBox));
}

// The second note reads as three lines, broken where its blanks push the words, with no run
// of blanks showing inside a line; its caption in the code stays as given.
void LayoutTest::notesWrap() {
    QCOMPARE(QString::fromLatin1(JacketNoteCaption),
             QStringLiteral("2. Insulation coating: 0.6mm thick Aluminum      alloy sheet with mass density equal to"
                            "            2710 Kg/cu. meter."));
    QLabel* note = form_->controls().jacketNote;
    QVERIFY(note->wordWrap());
    // Whole-number division: a height of 39 with a line spacing of 13 gives 3, and a few extra
    // pixels still do. 209 is the width of Label12 in controls_data.
    QCOMPARE(note->heightForWidth(209) / note->fontMetrics().lineSpacing(), 3);

    // The lines as the label lays them out in its width and font, without the blanks that
    // hang past the end of a line (those never show).
    QStringList lines;
    // QTextLayout lays out a single paragraph, so the text is split at its line breaks first. A
    // paragraph too wide for the label would add a fourth entry to lines and fail the comparison.
    for (const QString& paragraph : note->text().split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, note->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before the line is read, since it decides how much text the
            // line takes.
            line.setLineWidth(note->contentsRect().width());
            QString text = paragraph.mid(line.textStart(), line.textLength());
            while (text.endsWith(QLatin1Char(' '))) text.chop(1);
            lines << text;
        }
        layout.endLayout();
    }
    QCOMPARE(lines, QStringList({"2. Insulation coating: 0.6mm thick", "Aluminum alloy sheet with mass",
                                 "density equal to 2710 Kg/cu. meter."}));
}

void LayoutTest::report() {
    QPlainTextEdit* memo = form_->controls().reportArea;
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // Either the font asks for a fixed pitch or the font actually found has one; this is the check
    // on the resolved font that the family name in controls cannot give.
    QVERIFY(memo->font().fixedPitch() || QFontInfo(memo->font()).fixedPitch());
}

// Supplies main(), which creates the QApplication the widgets need and then runs the slots. The
// moc file is included after it because the Q_OBJECT class is declared in this source file, not in
// a header.
QTEST_MAIN(LayoutTest)
#include "test_layout.moc"
