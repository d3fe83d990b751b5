// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The box operations on the boxes of a built form.
#pragma once

#include <array>
#include <cstdint>

#include "toolkit/box.h"
#include "toolkit/box_operations.h"
#include "toolkit/form.h"

namespace toolkit {

class FormBoxes final : public BoxOperations {
  public:
    explicit FormBoxes(const Form& form) : form_(form) {}
    // Inline: a load routine that knows it has these calls them in place, some sixty thousand
    // times each.
    [[gnu::always_inline]] void appendEntry(std::string_view array, int row,
                                            const QString& text) override {
        appendEntry(this->array(array), row, text);
    }
    [[gnu::always_inline]] void setEditText(std::string_view array, int row,
                                            const QString& text) override {
        setEditText(this->array(array), row, text);
    }

    // The same on an array found once: a routine that names one array for a whole loop may
    // find it at the loop's first call and keep it (finding the array was a sixth of each
    // call). Inline, the first place looked at: most often the array is there; raises the
    // run-time error of an array that does not exist.
    const ControlArray& array(std::string_view name) {
        const ControlArray* remembered = found_[slotOf(name)];
        if (remembered && remembered->key().data() == name.data() &&
            remembered->key().size() == name.size())
            return *remembered;
        return arrayElsewhere(name);
    }
    [[gnu::always_inline]] static void appendEntry(const ControlArray& array, int row,
                                                   const QString& text) {
        array.box(row).appendEntry(text);
    }
    [[gnu::always_inline]] static void setEditText(const ControlArray& array, int row,
                                                   const QString& text) {
        array.box(row).setEditText(text);
    }

  private:
    // A load routine names the same few arrays some hundred thousand times over, each time by
    // the characters of the description itself: an array once found is remembered in a small
    // table by the place of its name, and known again at once when a name stands at the very
    // place of the array's own. Any other name is compared by its characters. A thousand
    // places for a few dozen names: two that fall on one place cost a probe at every call
    // (with 256 places, two of the sixteen box columns did, 0.25 M instructions a load).
    static constexpr std::size_t kRememberedBits = 10;

    const ControlArray& arrayElsewhere(std::string_view name);
    // The names of a description lie a few bytes apart: a multiplicative hash of the place
    // spreads them over the table.
    static std::size_t slotOf(std::string_view name) {
        const auto place = reinterpret_cast<std::uintptr_t>(name.data());
        return static_cast<std::size_t>((std::uint64_t{place} * 0x9e3779b97f4a7c15U) >>
                                        (64 - kRememberedBits));
    }

    const Form& form_;
    std::array<const ControlArray*, std::size_t{1} << kRememberedBits> found_{};
};

}  // namespace toolkit
