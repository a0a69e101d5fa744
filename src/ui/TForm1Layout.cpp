// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TForm1Layout.h"

#include <string_view>

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextLayout>
#include <QWidget>

#include "data/Entries.h"
#include "ui/CompletingComboBox.h"
#include "ui/SketchView.h"

const char* const Label12Caption = "2. Insulation coating: 0.6mm thick Aluminum      alloy sheet with mass "
                                   "density equal to            2710 Kg/cu. meter.";

namespace {

// "MS Sans Serif" 8 pt and "Courier New" 10 pt at 96 dpi, with the Liberation stand-ins.
QFont sansFont(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont monoFont(int pixels)
{
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(pixels);
    return font;
}

// The caption of an entry's label, from the entry table.
std::string_view captionOf(std::string_view control)
{
    for (const tavrin::Entry& entry : tavrin::Entries)
        if (entry.control == control)
            return entry.caption;
    Q_UNREACHABLE();
}

template <class W> W* place(W* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

QLabel* label(QWidget* form, const char* name, std::string_view caption, int left, int top, int width, int height,
              const QFont& font = sansFont(11))
{
    auto* l = place(new QLabel(QString::fromLatin1(caption.data(), qsizetype(caption.size())), form), name, left, top,
                    width, height);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setFont(font);
    // The captions size themselves to their text: a wider stand-in font widens the label
    // instead of cutting its last letters off.
    int needed = QFontMetrics(font).horizontalAdvance(l->text()) + 1;
    // A caption of the left column must end before its box at 110: set it a little tighter.
    const int room = left < 110 && top < 288 ? 110 - left - 1 : 0;
    if (room > 0 && needed > room) {
        QFont tighter = font;
        tighter.setLetterSpacing(QFont::AbsoluteSpacing, -qreal(needed - room) / qreal(l->text().size() - 1));
        l->setFont(tighter);
        needed = QFontMetrics(tighter).horizontalAdvance(l->text()) + 1;
    }
    if (needed > width)
        l->resize(needed, height);
    return l;
}

// The caption of the second note is spaced for the font it was laid out in: its runs of
// blanks push the words after them onto the next line. The caption is broken where it wraps, blanks and
// all, in the label's font and width, and each line is shown with its blanks closed up, so
// that no gap shows inside a line in whatever font stands in.
QString wrappedAsSpaced(const QString& caption, const QFont& font, int width)
{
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

CompletingComboBox* combo(QWidget* form, const char* name, int left, int top)
{
    auto* c = place(new CompletingComboBox(form), name, left, top, 145, 21);
    c->setFont(sansFont(11));
    c->setText(QString::fromLatin1(name)); // the design-time text, replaced at start-up
    return c;
}

QLineEdit* edit(QWidget* form, const char* name, int left, int top)
{
    auto* e = place(new QLineEdit(QString::fromLatin1(name), form), name, left, top, 145, 21);
    e->setFont(sansFont(11));
    e->setCursorPosition(0);
    return e;
}

QPushButton* button(QWidget* form, const char* name, const char* caption, int left, int top, int width,
                    int height)
{
    auto* b = place(new QPushButton(QString::fromLatin1(caption), form), name, left, top, width, height);
    b->setFont(sansFont(11));
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TForm1Controls buildTForm1Controls(QWidget* form)
{
    form->setFont(sansFont(11));
    TForm1Controls c;

    c.Label1 = label(form, "Label1", captionOf("ComboBox1"), 8, 8, 72, 16, sansFont(13));
    c.Label1->setToolTip(QStringLiteral("Nominal Pipe Size"));
    c.ComboBox1 = combo(form, "ComboBox1", 110, 4);

    c.Label2 = label(form, "Label2", captionOf("ComboBox4"), 8, 33, 71, 13);
    c.Label2->setToolTip(QStringLiteral("Pipe wall thickness (mm) / Schedule"));
    c.ComboBox4 = combo(form, "ComboBox4", 110, 29);

    c.Label5 = label(form, "Label5", captionOf("ComboBox2"), 8, 58, 61, 13);
    c.ComboBox2 = combo(form, "ComboBox2", 110, 54);

    c.Label6 = label(form, "Label6", captionOf("ComboBox3"), 8, 83, 79, 13);
    c.Label6->setEnabled(false);
    c.ComboBox3 = combo(form, "ComboBox3", 110, 79);
    c.ComboBox3->setEnabled(false);

    c.Label7 = label(form, "Label7", captionOf("Edit4"), 8, 108, 60, 13);
    c.Edit4 = edit(form, "Edit4", 110, 104);
    c.Edit4->setToolTip(QStringLiteral("Fluid density with respect to water"));

    c.Label4 = label(form, "Label4", captionOf("Edit2"), 8, 133, 81, 13);
    c.Edit2 = edit(form, "Edit2", 110, 129);

    c.Label3 = label(form, "Label3", captionOf("Edit3"), 8, 158, 63, 13);
    c.Edit3 = edit(form, "Edit3", 110, 154);
    c.Edit3->setToolTip(QStringLiteral("Insulation density with respect to water"));

    c.Label9 = label(form, "Label9", captionOf("Edit5"), 8, 183, 74, 13);
    c.Edit5 = edit(form, "Edit5", 110, 179);
    c.Edit5->setToolTip(QStringLiteral("Length of pipe"));

    c.Label13 = label(form, "Label13", captionOf("Edit1"), 8, 208, 99, 13);
    c.Edit1 = edit(form, "Edit1", 110, 204);
    c.Edit1->setToolTip(QStringLiteral("Maximum beam deflection (mm)"));

    c.Label14 = label(form, "Label14", captionOf("Edit6"), 8, 233, 95, 13);
    c.Label14->setToolTip(QStringLiteral("Modulus of elasticity (GPa)"));
    c.Edit6 = edit(form, "Edit6", 110, 229);

    // Its hint "Allowable stress of pipe material (MPa)" is not shown: its tooltip stays switched off.
    c.Label15 = label(form, "Label15", captionOf("Edit7"), 8, 258, 91, 13);
    c.Edit7 = edit(form, "Edit7", 110, 254);

    c.Image1 = place(new SketchView(form), "Image1", 8, 288, 249, 145);
    c.Image1->setCursor(Qt::PointingHandCursor);

    c.Label10 = label(form, "Label10", "Notes:", 8, 441, 38, 13, sansFont(11, true));
    c.Label11 = label(form, "Label11", "1. Mass density of water = 1000 Kg/cu. meter", 16, 456, 215, 13);
    c.Label12 = label(form, "Label12", Label12Caption, 16, 475, 209, 39);
    c.Label12->setWordWrap(true);
    c.Label12->setGeometry(16, 475, 209, 39);
    c.Label12->setText(wrappedAsSpaced(QString::fromLatin1(Label12Caption), c.Label12->font(),
                                       c.Label12->contentsRect().width()));

    c.Label8 = label(form, "Label8", "Calculattion Report:", 264, 8, 114, 13, sansFont(11, true));
    c.Button4 = button(form, "Button4", "About", 704, 6, 57, 17);

    c.Memo1 = place(new QPlainTextEdit(form), "Memo1", 264, 29, 497, 460);
    c.Memo1->setFont(monoFont(13));
    c.Memo1->setReadOnly(true);
    c.Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    c.Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    c.Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    c.Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c.Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    c.Memo1->setTabChangesFocus(true);
    c.Memo1->setPlainText(QStringLiteral("Memo1"));

    c.Button2 = button(form, "Button2", "Calculate", 264, 497, 75, 25);
    c.Button2->setDefault(true);
    c.Button3 = button(form, "Button3", "&Load Defults", 600, 497, 75, 25);
    c.Button1 = button(form, "Button1", "Close", 687, 497, 75, 25);

    // Labels and the picture take no focus; the rest in the window's tab order.
    c.Image1->setFocusPolicy(Qt::NoFocus);
    QWidget* const order[] = {c.ComboBox1, c.ComboBox4, c.ComboBox2, c.ComboBox3, c.Edit4, c.Edit2,
                              c.Edit3,     c.Edit5,     c.Edit1,     c.Edit6,     c.Edit7, c.Memo1,
                              c.Button2,   c.Button1,   c.Button3,   c.Button4};
    for (QWidget* w : order)
        w->setFocusPolicy(Qt::StrongFocus);
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    return c;
}
