// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// A box of the settings table: one widget for the window's whole life. Most of the 272 boxes of
// a session are never touched, and a real editable combo box costs about ten kilobytes, so a
// box makes its combo box, as its only child, the first time anything reaches for it: the
// focus, the mouse, a drop, a screen reader. Until then it keeps its list and text itself and
// shows a picture of the combo box it will hold. Whatever is set on the box (enabled, tooltip,
// properties, style sheet, palette, font) is the box's own, so its combo box inherits it, before
// and after.
#pragma once

#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QWidget>
#include <memory>
#include <vector>

#include "toolkit/choice_box.h"

class QStyle;

namespace toolkit {

// What decides how a box at rest looks, short of a style sheet.
struct BoxLookKey {
    QSize size;
    qreal devicePixelRatio = 0;
    // Where the box's corner falls within its device pixel, at a fractional scale.
    QPointF subPixel;
    const QStyle* style = nullptr;
    qint64 palette = 0;
    QPalette::ColorGroup group = QPalette::Active;
    // The font itself: its key is a string built anew at every call, where fonts made from one
    // another compare at once.
    QFont font;
    bool enabled = true;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    // Rules may pick a box by name, property or place: under a style sheet no two boxes are
    // taken to look alike.
    bool styleSheet = false;
    QString text;
    bool operator==(const BoxLookKey&) const = default;
};

// Pictures of boxes at rest (unfocused, not under the mouse, their text as set, not typed),
// rendered from a real combo box that stands, for the moment of rendering, where the box's own
// combo box will stand: the same style, style sheet, palette, colour group, enabled state, font
// and size, so that a picture cannot look any different from the combo box. A combo box that
// has been shown at another size or text would not do: its edit field keeps where it had
// scrolled to.
class BoxLook {
  public:
    BoxLook();
    ~BoxLook();
    BoxLook(const BoxLook&) = delete;
    BoxLook& operator=(const BoxLook&) = delete;

    QPixmap picture(QWidget& box, const BoxLookKey& key);
    // A style may go and another take its address: pictures are not kept across a change.
    void forgetPictures() { pictures_.clear(); }

  private:
    // A table has a handful of box sizes and texts; should a run ever see more, the pictures
    // are simply made again.
    static constexpr std::size_t kMaxPictures = 64;

    QPixmap render(QWidget& box, const BoxLookKey& key);

    std::vector<std::pair<BoxLookKey, QPixmap>> pictures_;
};

class Box final : public QWidget {
    Q_OBJECT

  public:
    Box(QWidget* parent, BoxLook& look);

    // Inline: the load routine appends to boxes, and clears them, some sixty thousand times
    // each.
    void appendEntry(const QString& text) {
        if (comboBox_) return appendToComboBox(text);
        entries_.append(EntryTexts::shared().idOf(text));
    }
    // The empty text leaves the box blank with no entry selected.
    void setEditText(const QString& text) {
        // Most often the box is clear already.
        if (!comboBox_ && text.isEmpty() && text_.isEmpty()) return;
        changeEditText(text);
    }

    // The box's combo box, made on the first call. Its object name is the box's with
    // kComboBoxSuffix: a search by the box's name still finds the box alone.
    ChoiceBox& comboBox();
    static constexpr QLatin1StringView kComboBoxSuffix{".comboBox"};

    // What a screen reader says of the box, said of its combo box too, before and after it is
    // made. (QWidget's own setters are not virtual and tell the widget nothing: set these through
    // the box.)
    void setAccessibleName(const QString& name);
    void setAccessibleDescription(const QString& description);

    // As its combo box's, made or not: the same list, text, font and style.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void appendToComboBox(const QString& text);
    void changeEditText(const QString& text);
    // forPointer: made for a pointer event aimed at this box, which the combo box then takes.
    void makeComboBox(bool forPointer, Qt::FocusReason focusReason = Qt::OtherFocusReason);
    void makeComboBoxUnderPointer();
    bool pointerEvent(QEvent* event);
    // Says whether the combo box took the event.
    bool forwardPointer(QEvent* event);
    BoxLookKey lookKey(qreal devicePixelRatio, QPointF subPixel) const;
    // The size hints of a combo box made for the moment, as the box's own would be made.
    std::pair<QSize, QSize> comboBoxSizeHints() const;

    BoxLook& look_;
    EntryList entries_;
    QString text_;
    ChoiceBox* comboBox_ = nullptr;
    QPoint enteredAt_;  // where the pointer came in, on the screen
    // The pointer event that made the combo box was aimed at this box; it, and the rest of its
    // press, go on to the combo box.
    bool pointerHandOff_ = false;
    bool forwarding_ = false;
    bool leftByComboBox_ = false;
    BoxLookKey pictureKey_;
    QPixmap picture_;
};

}  // namespace toolkit
