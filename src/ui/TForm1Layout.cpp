// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TForm1Layout.h"

#include <algorithm>
#include <string_view>

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextLayout>
#include <QWidget>

#include "data/Entries.h"
#include "ui/widgets/CompletingComboBox.h"
#include "ui/widgets/SketchView.h"
#include "ui/widgets/WidgetHelpers.h"

namespace tavrin::ui {

// Lays out the main window in one pass at fixed pixel positions and returns pointers to its
// controls. Small helpers create the labels, combo boxes, edit boxes and buttons as children of
// the form, with object name, geometry and font set together. Entry captions are looked up in the
// entry table by control name, and the same names later lead back from the table to the boxes, so
// names here and there must agree. Accessible names and tab order come last, because they need the
// finished controls.
const char* const JacketNoteCaption = "2. Insulation coating: 0.6mm thick Aluminum      alloy sheet with mass "
                                      "density equal to            2710 Kg/cu. meter.";

namespace {

// The sketch's top: the captions above it stand left of the entry boxes.
constexpr int SketchTop = 288;
// The size box's caption is set larger than the others.
constexpr int SizeCaptionFontPixels = 13;

// The caption of an entry's label, from the entry table.
std::string_view captionOf(std::string_view control) {
    // A linear search by exact control name, such as "Edit4". The name must be in the table:
    // running past the loop is undefined behaviour, with no empty caption to fall back on.
    for (const tavrin::Entry& entry : tavrin::Entries)
        if (entry.control == control) return entry.caption;
    Q_UNREACHABLE();
}

template <class W>
W* place(W* widget, const char* name, int left, int top, int width, int height) {
    // The object name is more than a label for debugging: buildTForm1Controls finds the entry
    // boxes again by it.
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

QLabel* label(QWidget* form, const char* name, std::string_view caption, int left, int top, int width, int height,
              const QFont& font = sansFont(), bool wrap = false) {
    QLabel* l = captionLabel(form, name, QString::fromLatin1(caption.data(), qsizetype(caption.size())),
                             QRect(left, top, width, height), font, wrap);
    // A caption of the left column must end before its box: set it a little tighter.
    const int room = left < EntryBoxLeft && top < SketchTop ? EntryBoxLeft - left - 1 : 0;
    // Room is 0, meaning no limit, for labels right of the box column or from the sketch
    // downwards. A caption at left 8 has 110 - 8 - 1 = 101 pixels. If it needs 105 and has 11
    // characters, the 4 missing pixels are spread over its 10 gaps, so the letter spacing becomes
    // -0.4 pixels.
    const int needed = QFontMetrics(font).horizontalAdvance(l->text()) + 1;
    if (!wrap && room > 0 && needed > room) {
        QFont tighter = font;
        tighter.setLetterSpacing(QFont::AbsoluteSpacing, -qreal(needed - room) / qreal(l->text().size() - 1));
        l->setFont(tighter);
        // The given width is a minimum: the label grows when even the tightened text is wider, so
        // its end isn't cut off.
        l->resize(std::max(width, QFontMetrics(tighter).horizontalAdvance(l->text()) + 1), height);
    }
    return l;
}

// The caption of the second note is spaced for the font it was laid out in: its runs of
// blanks push the words after them onto the next line. The caption is broken where it wraps, blanks and
// all, in the label's font and width, and each line is shown with its blanks closed up, so
// that no gap shows inside a line in whatever font stands in.
QString wrappedAsSpaced(const QString& caption, const QFont& font, int width) {
    QTextLayout layout(caption, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    // createLine returns an invalid line once the text is used up, which ends the loop. The width
    // must be set before the line's start and length are read, since it decides where the line
    // breaks.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Blanks at a line's ends disappear and runs inside it shrink to one, so a run that falls
        // at a break leaves no indent on the next line.
        lines << caption.mid(line.textStart(), line.textLength()).simplified();
    }
    layout.endLayout();
    return lines.join(QLatin1Char('\n'));
}

CompletingComboBox* combo(QWidget* form, const char* name, int left, int top) {
    auto* c = place(new CompletingComboBox(form), name, left, top, EntryBoxWidth, EntryBoxHeight);
    c->setFont(sansFont());
    c->setText(QString::fromLatin1(name)); // the design-time text, replaced at start-up
    return c;
}

QLineEdit* edit(QWidget* form, const char* name, int left, int top) {
    auto* e = place(new QLineEdit(QString::fromLatin1(name), form), name, left, top, EntryBoxWidth, EntryBoxHeight);
    e->setFont(sansFont());
    // Setting a text leaves the cursor at its end, which would scroll a long text; position 0
    // keeps its beginning in view.
    e->setCursorPosition(0);
    return e;
}

QPushButton* button(QWidget* form, const char* name, const char* caption, int left, int top, int width = ButtonWidth,
                    int height = ButtonHeight) {
    auto* b = place(new QPushButton(QString::fromLatin1(caption), form), name, left, top, width, height);
    b->setFont(sansFont());
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TForm1Controls buildTForm1Controls(QWidget* form) {
    form->setFont(sansFont());
    // No layout manager moves the controls, so the window must keep exactly the size their
    // coordinates were chosen for.
    form->setFixedSize(ClientWidth, ClientHeight);
    TForm1Controls c;

    c.sizeLabel = label(form, "Label1", captionOf("ComboBox1"), 8, 8, 72, 16, sansFont(SizeCaptionFontPixels));
    c.sizeLabel->setToolTip(QStringLiteral("Nominal Pipe Size"));
    c.sizeBox = combo(form, "ComboBox1", EntryBoxLeft, 4);

    // Control numbers don't follow the rows: Label2 goes with ComboBox4. The name given to
    // captionOf ties a caption to its box.
    c.wallLabel = label(form, "Label2", captionOf("ComboBox4"), 8, 33, 71, 13);
    c.wallLabel->setToolTip(QStringLiteral("Pipe wall thickness (mm) / Schedule"));
    c.wallBox = combo(form, "ComboBox4", EntryBoxLeft, 29);

    c.materialLabel = label(form, "Label5", captionOf("ComboBox2"), 8, 58, 61, 13);
    c.materialBox = combo(form, "ComboBox2", EntryBoxLeft, 54);

    c.gradeLabel = label(form, "Label6", captionOf("ComboBox3"), 8, 83, 79, 13);
    // The label and its box start disabled together; whatever enables one must enable the other to
    // keep the row consistent.
    c.gradeLabel->setEnabled(false);
    c.gradeBox = combo(form, "ComboBox3", EntryBoxLeft, 79);
    c.gradeBox->setEnabled(false);

    // Rows are 25 pixels apart. Counting from 0, the box of row n is at 4 + 25n and its label 4
    // lower, so this row 4 has them at 104 and 108.
    c.fluidDensityLabel = label(form, "Label7", captionOf("Edit4"), 8, 108, 60, 13);
    c.fluidDensityBox = edit(form, "Edit4", EntryBoxLeft, 104);
    c.fluidDensityBox->setToolTip(QStringLiteral("Fluid density with respect to water"));

    c.insulationThicknessLabel = label(form, "Label4", captionOf("Edit2"), 8, 133, 81, 13);
    c.insulationThicknessBox = edit(form, "Edit2", EntryBoxLeft, 129);

    c.insulationDensityLabel = label(form, "Label3", captionOf("Edit3"), 8, 158, 63, 13);
    c.insulationDensityBox = edit(form, "Edit3", EntryBoxLeft, 154);
    c.insulationDensityBox->setToolTip(QStringLiteral("Insulation density with respect to water"));

    c.lengthLabel = label(form, "Label9", captionOf("Edit5"), 8, 183, 74, 13);
    c.lengthBox = edit(form, "Edit5", EntryBoxLeft, 179);
    c.lengthBox->setToolTip(QStringLiteral("Length of pipe"));

    c.deflectionLabel = label(form, "Label13", captionOf("Edit1"), 8, 208, 99, 13);
    c.deflectionBox = edit(form, "Edit1", EntryBoxLeft, 204);
    c.deflectionBox->setToolTip(QStringLiteral("Maximum beam deflection (mm)"));

    c.modulusLabel = label(form, "Label14", captionOf("Edit6"), 8, 233, 95, 13);
    c.modulusLabel->setToolTip(QStringLiteral("Modulus of elasticity (GPa)"));
    c.modulusBox = edit(form, "Edit6", EntryBoxLeft, 229);

    // Its hint "Allowable stress of pipe material (MPa)" is not shown: its tooltip stays switched off.
    c.allowableStressLabel = label(form, "Label15", captionOf("Edit7"), 8, 258, 91, 13);
    c.allowableStressBox = edit(form, "Edit7", EntryBoxLeft, 254);

    // SketchTop also serves label() as the lower limit for tightening, so moving the sketch
    // changes which captions are fitted to the box column.
    c.sketch = place(new SketchView(form), "Image1", 8, SketchTop, 249, 145);
    c.sketch->setCursor(Qt::PointingHandCursor);

    c.notesHeading = label(form, "Label10", "Notes:", 8, 441, 38, 13, sansFont(DefaultFontPixels, true));
    c.waterNote = label(form, "Label11", "1. Mass density of water = 1000 Kg/cu. meter", 16, 456, 215, 13);
    c.jacketNote = label(form, "Label12", JacketNoteCaption, 16, 475, 209, 39, sansFont(), true);
    // The text is replaced after the label exists because the breaks are measured with its own
    // font and inner width.
    c.jacketNote->setText(wrappedAsSpaced(QString::fromLatin1(JacketNoteCaption), c.jacketNote->font(),
                                          c.jacketNote->contentsRect().width()));

    c.reportHeading = label(form, "Label8", "Calculattion Report:", 264, 8, 114, 13, sansFont(DefaultFontPixels, true));
    c.aboutButton = button(form, "Button4", "About", 704, 6, 57, 17);

    c.reportArea = place(new QPlainTextEdit(form), "Memo1", 264, 29, 497, 460);
    c.reportArea->setFont(monoFont());
    c.reportArea->setReadOnly(true);
    // This has to follow setReadOnly, which resets the interaction flags. Keyboard selection is
    // added so the report can be selected without a mouse.
    c.reportArea->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    c.reportArea->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A word too long for a line is broken anywhere, so nothing runs out of reach although the
    // horizontal scroll bar is off.
    c.reportArea->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    c.reportArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A permanent scroll bar keeps the wrapping width the same for short and long reports.
    c.reportArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    c.reportArea->setTabChangesFocus(true);
    c.reportArea->setPlainText(QStringLiteral("Memo1"));

    c.calculateButton = button(form, "Button2", "Calculate", 264, 497);
    c.calculateButton->setDefault(true);
    c.loadDefaultsButton = button(form, "Button3", "&Load Defults", 600, 497);
    c.closeButton = button(form, "Button1", "Close", 687, 497);

    // Screen readers name each entry box by its caption.
    for (const tavrin::Entry& entry : tavrin::Entries) {
        const QString control = QString::fromLatin1(entry.control.data(), qsizetype(entry.control.size()));
        // The pointer is used unchecked, so each control named in the entry table must have been
        // built above under that exact name.
        form->findChild<QWidget*>(control)->setAccessibleName(
            QString::fromLatin1(entry.caption.data(), qsizetype(entry.caption.size())));
    }

    // Labels and the picture take no focus; the rest in the window's tab order.
    c.sketch->setFocusPolicy(Qt::NoFocus);
    // Tab reaches Close before Load Defults, although Load Defults stands to its left.
    QWidget* const order[] = {c.sizeBox,
                              c.wallBox,
                              c.materialBox,
                              c.gradeBox,
                              c.fluidDensityBox,
                              c.insulationThicknessBox,
                              c.insulationDensityBox,
                              c.lengthBox,
                              c.deflectionBox,
                              c.modulusBox,
                              c.allowableStressBox,
                              c.reportArea,
                              c.calculateButton,
                              c.closeButton,
                              c.loadDefaultsButton,
                              c.aboutButton};
    for (QWidget* w : order) w->setFocusPolicy(Qt::StrongFocus);
    // Each call links two neighbours, so 16 controls take 15 calls, made from first to last to
    // form one chain.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
    return c;
}

} // namespace tavrin::ui
