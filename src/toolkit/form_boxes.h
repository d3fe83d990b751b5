// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The box operations on the boxes of a built form.
#pragma once

#include "toolkit/box_operations.h"
#include "toolkit/form.h"

namespace toolkit {

class FormBoxes final : public BoxOperations {
  public:
    explicit FormBoxes(const Form& form) : form_(form) {}
    void appendEntry(std::string_view array, int row, const QString& text) override;
    void setEditText(std::string_view array, int row, const QString& text) override;

  private:
    const Form& form_;
};

}  // namespace toolkit
