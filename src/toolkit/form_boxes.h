// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The box operations on the boxes of a built form.
#pragma once

#include <array>

#include "toolkit/box_operations.h"
#include "toolkit/form.h"

namespace toolkit {

class FormBoxes final : public BoxOperations {
  public:
    explicit FormBoxes(const Form& form) : form_(form) {}
    void appendEntry(std::string_view array, int row, const QString& text) override;
    void setEditText(std::string_view array, int row, const QString& text) override;

  private:
    // A load routine names the same few arrays some hundred thousand times over, each time by
    // the characters of its own tables: an array once found is remembered in a small table by a
    // cheap hash of its name, and known again at once by the name's place.
    static constexpr std::size_t kRemembered = 64;

    const ControlArray& array(std::string_view name);

    const Form& form_;
    std::array<const ControlArray*, kRemembered> found_{};
};

}  // namespace toolkit
