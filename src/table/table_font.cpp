// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "table/table_font.h"

#include <QApplication>
#include <QFont>

namespace table {

// Turns the constant font spec into the default font of the application's widgets.
void useWindowFont() {
    // A string_view promises no terminating null, so the length goes along.
    QFont font(QString::fromUtf8(kWindowFont.family.data(),
                                 static_cast<qsizetype>(kWindowFont.family.size())));
    font.setPixelSize(toolkit::fontPixels(kWindowFont.pointSize));
    QApplication::setFont(font);
}

}  // namespace table
