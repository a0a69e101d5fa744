// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TForm2.h"

#include <QLabel>

#include "data/VarConst.h"
#include "ui/widgets/WidgetHelpers.h"

namespace tavrin::ui {

namespace {

// The licence in one line, and the terms in a paragraph that wraps over four lines of Label4.
const char* const AboutNotice = "Free software (GNU GPL)";
const char* const AboutTerms = "Copyright 2026 the Tavrin team. Share and change it under the GNU General Public "
                               "License, version 3 or later. No warranty: check every result before you rely on it.";

} // namespace

TForm2::TForm2(QWidget* owner) : OwnedDialog(owner, QStringLiteral("About"), 252, 187) {
    setObjectName(QStringLiteral("Form2"));
    captionLabel(this, "Label1", QStringLiteral("Tavrin"), QRect(16, 8, 0, 13), sansFont(DefaultFontPixels, true))
        ->setWordWrap(true);
    captionLabel(this, "Label2", QStringLiteral("Version ") + QString::fromStdString(tavrin::ProgramVersion),
                 QRect(16, 26, 59, 13));
    captionLabel(this, "Label3", QString::fromLatin1(AboutNotice), QRect(16, 44, 141, 13));
    captionLabel(this, "Label4", QString::fromLatin1(AboutTerms), QRect(16, 64, 229, 52), sansFont(), true);
    makeOkButton(88, 152);
}

} // namespace tavrin::ui
