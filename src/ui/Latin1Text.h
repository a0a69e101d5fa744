// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The core's texts are Latin-1 bytes (the catalogue's, the entries', the report's); the window
// converts them with Latin-1 both ways, so that every byte survives a round trip.

#include <string>

#include <QString>

namespace tavrin::ui {

inline QString fromBytes(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string toBytes(const QString& text) { return text.toLatin1().toStdString(); }

// The index of the first character of `text` that Latin-1 has no byte for, -1 when there is
// none: toBytes would write it as "?".
inline qsizetype firstNonLatin1(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i).unicode() > 0xff) return i;
    return -1;
}

} // namespace tavrin::ui
