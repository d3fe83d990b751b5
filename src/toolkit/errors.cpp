// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "toolkit/errors.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <cstdio>

namespace toolkit {

// Writes the error to stderr first, because the message box then holds the caller until the user
// closes it.
void reportToUser(const QString& error) {
    std::fprintf(stderr, "%s: run-time error: %s\n",
                 qPrintable(QCoreApplication::applicationName()), qPrintable(error));
    // With a null parent the box needs no form to exist, only a QApplication.
    QMessageBox::critical(nullptr, QCoreApplication::applicationName(), error);
}

}  // namespace toolkit
