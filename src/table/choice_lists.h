// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The load routine: gives every box its choice list and leaves it empty.
#pragma once

#include <QLocale>
#include <QString>
#include <cstdint>

#include "toolkit/box_operations.h"
#include "toolkit/errors.h"

namespace toolkit {
class FormBoxes;
}

namespace table {

class OverflowError : public toolkit::RuntimeError {
  public:
    OverflowError() : toolkit::RuntimeError("Overflow") {}
};

// The routine's counters: signed 16-bit, and every sum or product that leaves that range is an
// overflow error instead of a wrapped value.
class Int16 {
  public:
    constexpr explicit Int16(int value) : value_(checked(value)) {}
    constexpr int value() const { return value_; }

    friend constexpr Int16 operator+(Int16 a, Int16 b) { return Int16(a.value_ + b.value_); }
    friend constexpr Int16 operator*(Int16 a, Int16 b) { return Int16(a.value_ * b.value_); }
    friend constexpr auto operator<=>(Int16, Int16) = default;

  private:
    static constexpr std::int16_t checked(int value) {
        if (value < INT16_MIN || value > INT16_MAX) throw OverflowError();
        return static_cast<std::int16_t>(value);
    }
    std::int16_t value_;
};

// Entry texts of the lists.
QString controlCodeText(Int16 code);  // "00" ... "FF"
QString decimalText(Int16 value);     // "0" ... "255", "1" ... "4"
// "50ms" ... "950ms", "1S", "1.05S" ... "10S", with the locale's decimal separator.
QString processTimeText(Int16 millis, const QLocale& locale);

// The buzzer's choices, off and on.
inline constexpr std::string_view kBuzzerEntries[] = {"关", "开"};

// Runs once before the window is shown. It handles no failure: a box operation that fails
// raises its run-time error through it. The same routine over the form's own boxes, with their
// operations made in place rather than through virtual calls.
void loadChoiceLists(toolkit::BoxOperations& boxes);
void loadChoiceLists(toolkit::FormBoxes& boxes);

}  // namespace table
