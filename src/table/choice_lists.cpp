// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "table/choice_lists.h"

#include <QLocale>
#include <cmath>

#include "table/row_editors.h"
#include "toolkit/form_boxes.h"

namespace table {
namespace {

const Int16 kOne{1};
const Int16 kLastRow{kRows - 1};

std::string_view arrayOf(int column) {
    return kBoxColumns[static_cast<std::size_t>(column)].array;
}

// The routine is written once for any box operations: over the form's own (a final class, its
// operations inline) each of the 120,000 calls is made in place, over any others through their
// virtual functions. Left to itself the compiler keeps these two, and the form's operations, as
// calls: some 25 instructions a call.
template <class Boxes>
[[gnu::always_inline]] inline void append(Boxes& boxes, int column, Int16 row,
                                          const QString& text) {
    boxes.appendEntry(arrayOf(column), row.value(), text);
}

template <class Boxes>
[[gnu::always_inline]] inline void clear(Boxes& boxes, int column, Int16 row) {
    boxes.setEditText(arrayOf(column), row.value(), QString());
}

// One value for every row: append it, then clear the box.
template <class Boxes>
void appendToEveryRow(Boxes& boxes, int column, const QString& text) {
    for (Int16 row{0}; row <= kLastRow; row = row + kOne) {
        append(boxes, column, row, text);
        clear(boxes, column, row);
    }
}

constexpr int kControlCommand = 0, kStepCount = 1, kProcessTime = 2, kBuzzer = 3;
constexpr int kFirstColour = 4;

template <class Boxes>
void codesAndColours(Boxes& boxes) {
    for (Int16 v{0}; v <= Int16{255}; v = v + kOne) {
        const QString code = controlCodeText(v);
        const QString colour = decimalText(v);
        for (Int16 row{0}; row <= kLastRow; row = row + kOne) {
            append(boxes, kControlCommand, row, code);
            clear(boxes, kControlCommand, row);
            for (int state = 0; state < 4; ++state) {
                const int red = kFirstColour + 3 * state;
                for (int column = red; column < red + 3; ++column)
                    append(boxes, column, row, colour);
                for (int column = red; column < red + 3; ++column) clear(boxes, column, row);
            }
        }
    }
}

template <class Boxes>
void stepCounts(Boxes& boxes) {
    for (Int16 n{1}; n <= Int16{4}; n = n + kOne)
        appendToEveryRow(boxes, kStepCount, decimalText(n));
}

template <class Boxes>
void processTimes(Boxes& boxes) {
    // The user's locale as Qt found it at start (QLocale's default is the system locale).
    const QLocale locale;
    for (Int16 k{1}; k <= Int16{200}; k = k + kOne)
        appendToEveryRow(boxes, kProcessTime, processTimeText(Int16{50} * k, locale));
}

template <class Boxes>
void buzzerChoices(Boxes& boxes) {
    for (std::string_view entry : kBuzzerEntries)
        appendToEveryRow(boxes, kBuzzer, QString::fromUtf8(entry.data(), qsizetype(entry.size())));
}

}  // namespace

QString controlCodeText(Int16 code) {
    const QString hex = QString::number(code.value(), 16).toUpper();
    return code < Int16{16} ? QLatin1Char('0') + hex : hex;
}

QString decimalText(Int16 value) {
    return QString::number(value.value());
}

QString processTimeText(Int16 millis, const QLocale& locale) {
    if (millis < Int16{1000}) return decimalText(millis) + QLatin1String("ms");
    const double seconds = std::round(millis.value() / 1000.0 * 100.0) / 100.0;
    // The shortest form in plain digits, as every other entry is written, with the user's
    // decimal separator: "1.05S" in the Chinese (PRC) locale, "1,05S" in a German one.
    QString text = QString::number(seconds, 'g', QLocale::FloatingPointShortest);
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    return text + QLatin1Char('S');
}

namespace {

template <class Boxes>
void loadInto(Boxes& boxes) {
    codesAndColours(boxes);
    stepCounts(boxes);
    processTimes(boxes);
    buzzerChoices(boxes);
}

}  // namespace

void loadChoiceLists(toolkit::BoxOperations& boxes) {
    loadInto(boxes);
}

void loadChoiceLists(toolkit::FormBoxes& boxes) {
    loadInto(boxes);
}

}  // namespace table
