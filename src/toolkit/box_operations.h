// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The two operations the load routine uses on a box: append an entry, set the edit text.
#pragma once

#include <QString>
#include <string_view>

namespace toolkit {

// The box operations as the load routine uses them: a box named by its array and row. Each
// raises a run-time error when there is no such box.
class BoxOperations {
  public:
    virtual ~BoxOperations() = default;
    virtual void appendEntry(std::string_view array, int row, const QString& text) = 0;
    virtual void setEditText(std::string_view array, int row, const QString& text) = 0;
};

}  // namespace toolkit
