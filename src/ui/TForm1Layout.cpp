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

const char* const Label12Caption = "2. Insulation coating: 0.6mm thick Aluminum      alloy sheet with mass "
                                   "density equal to            2710 Kg/cu. meter.";

namespace {

// The sketch's top: the captions above it stand left of the entry boxes.
constexpr int SketchTop = 288;
// The size box's caption is set larger than the others.
constexpr int SizeCaptionFontPixels = 13;

// The caption of an entry's label, from the entry table.
std::string_view captionOf(std::string_view control) {
    for (const tavrin::Entry& entry : tavrin::Entries)
        if (entry.control == control) return entry.caption;
    Q_UNREACHABLE();
}

template <class W>
W* place(W* widget, const char* name, int left, int top, int width, int height) {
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
    const int needed = QFontMetrics(font).horizontalAdvance(l->text()) + 1;
    if (!wrap && room > 0 && needed > room) {
        QFont tighter = font;
        tighter.setLetterSpacing(QFont::AbsoluteSpacing, -qreal(needed - room) / qreal(l->text().size() - 1));
        l->setFont(tighter);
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
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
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
    form->setFixedSize(ClientWidth, ClientHeight);
    TForm1Controls c;

    c.Label1 = label(form, "Label1", captionOf("ComboBox1"), 8, 8, 72, 16, sansFont(SizeCaptionFontPixels));
    c.Label1->setToolTip(QStringLiteral("Nominal Pipe Size"));
    c.ComboBox1 = combo(form, "ComboBox1", EntryBoxLeft, 4);

    c.Label2 = label(form, "Label2", captionOf("ComboBox4"), 8, 33, 71, 13);
    c.Label2->setToolTip(QStringLiteral("Pipe wall thickness (mm) / Schedule"));
    c.ComboBox4 = combo(form, "ComboBox4", EntryBoxLeft, 29);

    c.Label5 = label(form, "Label5", captionOf("ComboBox2"), 8, 58, 61, 13);
    c.ComboBox2 = combo(form, "ComboBox2", EntryBoxLeft, 54);

    c.Label6 = label(form, "Label6", captionOf("ComboBox3"), 8, 83, 79, 13);
    c.Label6->setEnabled(false);
    c.ComboBox3 = combo(form, "ComboBox3", EntryBoxLeft, 79);
    c.ComboBox3->setEnabled(false);

    c.Label7 = label(form, "Label7", captionOf("Edit4"), 8, 108, 60, 13);
    c.Edit4 = edit(form, "Edit4", EntryBoxLeft, 104);
    c.Edit4->setToolTip(QStringLiteral("Fluid density with respect to water"));

    c.Label4 = label(form, "Label4", captionOf("Edit2"), 8, 133, 81, 13);
    c.Edit2 = edit(form, "Edit2", EntryBoxLeft, 129);

    c.Label3 = label(form, "Label3", captionOf("Edit3"), 8, 158, 63, 13);
    c.Edit3 = edit(form, "Edit3", EntryBoxLeft, 154);
    c.Edit3->setToolTip(QStringLiteral("Insulation density with respect to water"));

    c.Label9 = label(form, "Label9", captionOf("Edit5"), 8, 183, 74, 13);
    c.Edit5 = edit(form, "Edit5", EntryBoxLeft, 179);
    c.Edit5->setToolTip(QStringLiteral("Length of pipe"));

    c.Label13 = label(form, "Label13", captionOf("Edit1"), 8, 208, 99, 13);
    c.Edit1 = edit(form, "Edit1", EntryBoxLeft, 204);
    c.Edit1->setToolTip(QStringLiteral("Maximum beam deflection (mm)"));

    c.Label14 = label(form, "Label14", captionOf("Edit6"), 8, 233, 95, 13);
    c.Label14->setToolTip(QStringLiteral("Modulus of elasticity (GPa)"));
    c.Edit6 = edit(form, "Edit6", EntryBoxLeft, 229);

    // Its hint "Allowable stress of pipe material (MPa)" is not shown: its tooltip stays switched off.
    c.Label15 = label(form, "Label15", captionOf("Edit7"), 8, 258, 91, 13);
    c.Edit7 = edit(form, "Edit7", EntryBoxLeft, 254);

    c.Image1 = place(new SketchView(form), "Image1", 8, SketchTop, 249, 145);
    c.Image1->setCursor(Qt::PointingHandCursor);

    c.Label10 = label(form, "Label10", "Notes:", 8, 441, 38, 13, sansFont(DefaultFontPixels, true));
    c.Label11 = label(form, "Label11", "1. Mass density of water = 1000 Kg/cu. meter", 16, 456, 215, 13);
    c.Label12 = label(form, "Label12", Label12Caption, 16, 475, 209, 39, sansFont(), true);
    c.Label12->setText(
        wrappedAsSpaced(QString::fromLatin1(Label12Caption), c.Label12->font(), c.Label12->contentsRect().width()));

    c.Label8 = label(form, "Label8", "Calculattion Report:", 264, 8, 114, 13, sansFont(DefaultFontPixels, true));
    c.Button4 = button(form, "Button4", "About", 704, 6, 57, 17);

    c.Memo1 = place(new QPlainTextEdit(form), "Memo1", 264, 29, 497, 460);
    c.Memo1->setFont(monoFont());
    c.Memo1->setReadOnly(true);
    c.Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    c.Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    c.Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    c.Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c.Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    c.Memo1->setTabChangesFocus(true);
    c.Memo1->setPlainText(QStringLiteral("Memo1"));

    c.Button2 = button(form, "Button2", "Calculate", 264, 497);
    c.Button2->setDefault(true);
    c.Button3 = button(form, "Button3", "&Load Defults", 600, 497);
    c.Button1 = button(form, "Button1", "Close", 687, 497);

    // Screen readers name each entry box by its caption.
    for (const tavrin::Entry& entry : tavrin::Entries) {
        const QString control = QString::fromLatin1(entry.control.data(), qsizetype(entry.control.size()));
        form->findChild<QWidget*>(control)->setAccessibleName(
            QString::fromLatin1(entry.caption.data(), qsizetype(entry.caption.size())));
    }

    // Labels and the picture take no focus; the rest in the window's tab order.
    c.Image1->setFocusPolicy(Qt::NoFocus);
    QWidget* const order[] = {c.ComboBox1, c.ComboBox4, c.ComboBox2, c.ComboBox3, c.Edit4, c.Edit2,
                              c.Edit3,     c.Edit5,     c.Edit1,     c.Edit6,     c.Edit7, c.Memo1,
                              c.Button2,   c.Button1,   c.Button3,   c.Button4};
    for (QWidget* w : order) w->setFocusPolicy(Qt::StrongFocus);
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
    return c;
}

} // namespace tavrin::ui
