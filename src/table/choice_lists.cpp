// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "table/choice_lists.h"

#include <QLocale>
#include <array>
#include <cmath>
#include <utility>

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
// virtual functions.
//
// The boxes of one column, as the routine names them: each append and clear is a box
// operation on the column's array and a row. Over any box operations the array is named at
// every call.
template <class Boxes>
class Column {
  public:
    Column(Boxes& boxes, int column) : boxes_(boxes), array_(arrayOf(column)) {}
    void append(Int16 row, const QString& text) { boxes_.appendEntry(array_, row.value(), text); }
    void clear(Int16 row) { boxes_.setEditText(array_, row.value(), QString()); }

  private:
    Boxes& boxes_;
    std::string_view array_;
};

// Over the form's own boxes the array is found at the column's first call, where naming it
// would first find it (or raise the error of an array that does not exist), and kept for the
// calls after. Left to itself the compiler keeps these and the form's operations as calls:
// some 25 instructions a call.
template <>
class Column<toolkit::FormBoxes> {
  public:
    Column(toolkit::FormBoxes& boxes, int column) : boxes_(boxes), name_(arrayOf(column)) {}
    [[gnu::always_inline]] void append(Int16 row, const QString& text) {
        toolkit::FormBoxes::appendEntry(array(), row.value(), text);
    }
    [[gnu::always_inline]] void clear(Int16 row) {
        toolkit::FormBoxes::setEditText(array(), row.value(), QString());
    }

  private:
    [[gnu::always_inline]] const toolkit::ControlArray& array() {
        if (!array_) array_ = &boxes_.array(name_);
        return *array_;
    }

    toolkit::FormBoxes& boxes_;
    std::string_view name_;
    const toolkit::ControlArray* array_ = nullptr;
};

// Columns first, first + 1, ... of the box columns, as many as asked for.
template <class Boxes, std::size_t... Offsets>
std::array<Column<Boxes>, sizeof...(Offsets)> columnsFrom(Boxes& boxes, int first,
                                                          std::index_sequence<Offsets...>) {
    return {{Column<Boxes>{boxes, first + static_cast<int>(Offsets)}...}};
}

// One value for every row: append it, then clear the box.
template <class Boxes>
void appendToEveryRow(Column<Boxes>& column, const QString& text) {
    for (Int16 row{0}; row <= kLastRow; row = row + kOne) {
        column.append(row, text);
        column.clear(row);
    }
}

constexpr int kControlCommand = 0, kStepCount = 1, kProcessTime = 2, kBuzzer = 3;
constexpr int kFirstColour = 4;

template <class Boxes>
void codesAndColours(Boxes& boxes) {
    Column<Boxes> code{boxes, kControlCommand};
    // Four states of red, green and blue.
    auto colours = columnsFrom(boxes, kFirstColour, std::make_index_sequence<12>{});
    for (Int16 v{0}; v <= Int16{255}; v = v + kOne) {
        const QString codeText = controlCodeText(v);
        const QString colourText = decimalText(v);
        for (Int16 row{0}; row <= kLastRow; row = row + kOne) {
            code.append(row, codeText);
            code.clear(row);
            for (std::size_t state = 0; state < 4; ++state) {
                const std::size_t red = 3 * state;
                for (std::size_t c = red; c < red + 3; ++c) colours[c].append(row, colourText);
                for (std::size_t c = red; c < red + 3; ++c) colours[c].clear(row);
            }
        }
    }
}

template <class Boxes>
void stepCounts(Boxes& boxes) {
    Column<Boxes> steps{boxes, kStepCount};
    for (Int16 n{1}; n <= Int16{4}; n = n + kOne) appendToEveryRow(steps, decimalText(n));
}

template <class Boxes>
void processTimes(Boxes& boxes) {
    // The user's locale as Qt found it at start (QLocale's default is the system locale).
    const QLocale locale;
    Column<Boxes> times{boxes, kProcessTime};
    for (Int16 k{1}; k <= Int16{200}; k = k + kOne)
        appendToEveryRow(times, processTimeText(Int16{50} * k, locale));
}

template <class Boxes>
void buzzerChoices(Boxes& boxes) {
    Column<Boxes> buzzer{boxes, kBuzzer};
    for (std::string_view entry : kBuzzerEntries)
        appendToEveryRow(buzzer, QString::fromUtf8(entry.data(), qsizetype(entry.size())));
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
