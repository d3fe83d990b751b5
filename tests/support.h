// Helpers shared by the widget tests: a built Form1, and the pixel rule the tests expect.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cmath>
#include <memory>
#include <type_traits>

#include "box_stand_in.h"
#include "form1.h"
#include "toolkit.h"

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

// A box's list, entry by entry.
inline QStringList entries(const QComboBox* box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i) list << box->itemText(i);
    return list;
}

// A control by name. Asked for as a combo box, a box still standing in is made real first.
template <typename T = QWidget>
T* find(const toolkit::Form& form, const QString& name) {
    if constexpr (std::is_base_of_v<QComboBox, T>)
        return qobject_cast<T*>(toolkit::realized(form.window()->findChild<QWidget*>(name)));
    else
        return form.window()->findChild<T*>(name);
}

}  // namespace testing_support
