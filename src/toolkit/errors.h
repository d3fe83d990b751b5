// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// Failed control operations: what they become and how the user hears of them.
#pragma once

#include <QString>
#include <stdexcept>

namespace toolkit {

// A failed control operation: raised where the failure happens, never handled by the program;
// the layer reports it to the user and ends the program.
class RuntimeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
    explicit RuntimeError(const QString& error) : std::runtime_error(error.toStdString()) {}
};

// Reports a run-time error: the same line on stderr and in a message box.
void reportToUser(const QString& error);

}  // namespace toolkit
