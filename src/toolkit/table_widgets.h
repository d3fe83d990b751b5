// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The table's painted controls: the frame that draws the grid, the grid lines, the state
// indicators and the R/G/B letters. At a fractional display scale a widget's edges fall between
// device pixels, and what it paints is clipped to its edges rounded one way or the other; so the
// grid and the discs are drawn in whole device pixels, each the same at every place.
#pragma once

#include <QFont>
#include <QStaticText>
#include <QWidget>
#include <vector>

class QTransform;

namespace toolkit {

class Letter;
class StateIndicator;

// The captioned frame of the table: a table to screen readers, named by its caption. It draws
// its caption, its border and its grid lines itself, at fixed places: a style's group box puts
// its border where its own version's metrics say (Qt 6.8's Fusion three pixels higher than
// 6.4's), and a line as thick as the scale wants (two device pixels at 150 %) would be clipped
// to one where the line's own widget rounds down. It is no group box: one measures its title in
// its font as it is given it, before the window's fonts need be opened, and works out its
// style's whole look again for every event it gets, the 500 children's among them.
class TableFrame final : public QWidget {
    Q_OBJECT  // a class of its own for a screen reader: the frame is a table

  public:
    TableFrame(const QString& caption, QWidget* parent);

    const QString& caption() const { return caption_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The indicator's disc, in device pixels, where it falls in the painted rectangle.
    static void addDisc(const StateIndicator& indicator, const QTransform& toDevice,
                        const QRect& painted, std::vector<QRect>& discs);

    QString caption_;
};

// One grid line: the place and length of the line in the layout, drawn by its frame in the
// window's foreground colour, one device pixel thick at 100 % and 125 %, two at 150 % to 200 %.
// Like a state indicator it is no widget, only a place and a name: lines stay where they are
// built, and nothing takes the focus or the mouse at one or reads it aloud. A widget of its own
// cost each of the 28 some 32,000 instructions before the first frame.
class GridLine final : public QObject {
    Q_OBJECT  // so that the frame finds its lines among its other children

  public:
    // Placed in frame coordinates, the pixels it covers; the frame owns it.
    GridLine(const QRect& geometry, QWidget* frame);

    QRect geometry() const { return geometry_; }
    // Where the line falls in whole device pixels, given how the frame maps to them.
    QRect deviceRect(const QTransform& frameToDevice, int thickness) const;

  private:
    QRect geometry_;
};

// A filled red circle inscribed in its square, without an outline; at every place the same
// disc of whole device pixels. It is no widget: nothing ever changes an indicator, and nothing
// takes the focus or the mouse at it or reads it aloud, so it is a place and a name, drawn by
// its frame as a grid line is. A widget of its own cost each of the 68 some 30,000
// instructions before the first frame: made, shown, told to a screen reader, painted.
class StateIndicator final : public QObject {
    Q_OBJECT  // so that the frame finds its indicators among its other children

  public:
    // Placed in frame coordinates; the frame owns it.
    StateIndicator(const QRect& geometry, QWidget* frame);

    QRect geometry() const { return geometry_; }
    // The disc's pixel rows in whole device pixels, given how the frame maps to them.
    std::vector<QRect> deviceSpans(const QTransform& frameToDevice) const;

  private:
    QRect geometry_;
};

// A caption of one line that only shows its text, top left in its place: one of the table's 204
// R/G/B letters. Like a state indicator it is no widget but a place, a text and a font, drawn
// for its frame (in its letter layer); nothing takes the focus or the mouse at a letter, and a
// box's place already says what it says (a box is "状态1 R"). A widget of its own, made,
// shown and painted, cost the main thread some 39,000 instructions and 15 microseconds a letter
// before the first frame. A screen reader that asks for one is still told what it is: static
// text, its name its text.
class Letter final : public QObject {
    Q_OBJECT  // so that the frame finds its letters among its other children

  public:
    // Placed in frame coordinates; the frame owns it. laidOut: its text laid out beforehand,
    // shared with every letter of the same text and font.
    Letter(const QRect& geometry, const QFont& font, const QStaticText& laidOut, QWidget* frame);

    QRect geometry() const { return geometry_; }
    QString text() const { return laidOut_.text(); }
    // Resolved against the frame's font when drawn, as a child widget's would be.
    const QFont& font() const { return font_; }
    const QStaticText& laidOut() const { return laidOut_; }

  private:
    QRect geometry_;
    QFont font_;
    QStaticText laidOut_;
};

// The layer in which a frame's letters are drawn: one widget the frame's size over every other
// child, that the mouse passes through. Over the boxes, as 204 labels built after them would
// be: where the layout has a letter reach a pixel into the box after it (the "B" of state 3),
// it is drawn over the box's edge. Made once the frame's boxes are.
class LetterLayer final : public QWidget {
  public:
    explicit LetterLayer(QWidget& frame);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace toolkit
