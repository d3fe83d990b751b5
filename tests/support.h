// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// Helpers shared by the widget tests: a built Form1, and the pixel rule the tests expect.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <memory>
#include <type_traits>

#include "app/program.h"
#include "table/form1.h"
#include "toolkit/box.h"
#include "toolkit/caption.h"
#include "toolkit/form.h"
#include "toolkit/form_boxes.h"
#include "toolkit/table_widgets.h"

namespace testing_support {

// Twips to pixels as the tests expect it: 15 twips a pixel, to the nearest pixel.
inline int px(int twips) {
    return static_cast<int>(std::lround(twips / 15.0));
}

inline QRect pxRect(int left, int top, int width, int height) {
    return {px(left), px(top), px(width), px(height)};
}

inline QString member(const char* array, int row) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(row);
}

// Form1 as the program builds it, optionally with its load routine run.
inline std::unique_ptr<toolkit::Form> buildForm1(bool loaded) {
    auto form = std::make_unique<toolkit::Form>(form1::description());
    if (loaded) form1::load(*form);
    return form;
}

// Shows the form with the whole table on screen, however small the test screen is, and waits
// until its window is active. The size is set once the window is shown: until then the window
// keeps to the size that fits the screen.
[[nodiscard]] inline bool showWholeTable(toolkit::Form& form) {
    form.show();
    if (!QTest::qWaitForWindowExposed(form.window())) return false;
    form.window()->resize(form.clientArea()->size());
    return QTest::qWaitForWindowActive(form.window());
}

// A box's list, entry by entry.
inline QStringList entries(const QComboBox* box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i) list << box->itemText(i);
    return list;
}

// A control by name. Asked for as a combo box, a box answers with its combo box, which it makes
// now if it has none yet.
template <typename T = QWidget>
T* find(const toolkit::Form& form, const QString& name) {
    if constexpr (std::is_base_of_v<QComboBox, T>) {
        auto* box = form.window()->findChild<toolkit::Box*>(name);
        return box ? qobject_cast<T*>(&box->comboBox()) : nullptr;
    } else {
        return form.window()->findChild<T*>(name);
    }
}

// The control that holds the keyboard's focus: a box holds it in its combo box.
inline QWidget* focusedControl() {
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* up = focus; up; up = up->parentWidget())
        if (qobject_cast<toolkit::Box*>(up)) return up;
    return focus;
}

}  // namespace testing_support
