// A box that is not made until it is used. Most of the 272 boxes of a session are never
// touched, and a real editable combo box costs about ten kilobytes; a stand-in holds the box's
// place, list and text, looks exactly like the box at rest, and makes the real box the moment
// anything reaches for it: focus, the mouse, a drop, a screen reader.
#pragma once

#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "choice_box.h"

class QPainter;
class QStyle;

namespace toolkit {

// Paints boxes at rest (unfocused, not under the mouse, their text as set, not typed) by
// rendering a real box of the same size, so that a stand-in cannot look any different from the
// box it stands for.
class BoxLook {
  public:
    BoxLook();
    ~BoxLook();
    BoxLook(const BoxLook&) = delete;
    BoxLook& operator=(const BoxLook&) = delete;

    void paint(QPainter& painter, const QWidget& standIn, const QString& text);
    // A style may go and another take its address: pictures are not kept across a change.
    void forgetPictures() { pictures_.clear(); }

  private:
    struct Picture {
        QSize size;
        qreal devicePixelRatio;
        QPointF subPixel;  // where the corner falls within its device pixel
        const QStyle* style;
        qint64 palette;
        QPalette::ColorGroup group;
        QString font;
        QString text;
        QPixmap pixmap;
        bool sameAs(const Picture& other) const {
            return size == other.size && devicePixelRatio == other.devicePixelRatio &&
                   subPixel == other.subPixel && style == other.style && palette == other.palette &&
                   group == other.group && font == other.font && text == other.text;
        }
    };
    // A table has a handful of box sizes and texts; should a run ever see more, the pictures
    // are simply made again.
    static constexpr std::size_t kMaxPictures = 64;

    QPixmap render(const QWidget& standIn, const QString& text, qreal devicePixelRatio,
                   QPointF subPixel);
    ChoiceBox& modelOfSize(QSize size);

    // A real box for each size, never shown, to render from.
    std::vector<std::unique_ptr<ChoiceBox>> models_;
    std::vector<Picture> pictures_;
};

class BoxStandIn final : public QWidget {
    Q_OBJECT

  public:
    using Replaced = std::function<void(ChoiceBox*)>;

    BoxStandIn(QWidget* parent, BoxLook& look);

    void appendEntry(const QString& text);
    void setEditText(const QString& text);
    // Told of the real box when it takes this one's place.
    void setOnReplaced(Replaced onReplaced) { onReplaced_ = std::move(onReplaced); }

    // The real box, made in this one's place on the first call: same name, place, font, list,
    // text, focus position and accessible texts; a focus resting here moves on to it, for the
    // reason given. This stand-in then hides and goes.
    ChoiceBox* realize(Qt::FocusReason focusReason = Qt::OtherFocusReason);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void forwardMouse(QEvent* event);

    BoxLook& look_;
    EntryIds entries_;
    QString text_;
    Replaced onReplaced_;
    QPointer<ChoiceBox> box_;
};

// The control ready for use: for a box that is still a stand-in, its real box.
QWidget* realized(QWidget* control);

}  // namespace toolkit
