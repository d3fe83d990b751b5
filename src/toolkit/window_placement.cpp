// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "toolkit/window_placement.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtMath>

namespace toolkit {
namespace {

FrameEnquiry* frameEnquiry = nullptr;
bool limitsIncludeFrame = false;
std::optional<QSize> untoldFrameRoom;

// A screen's size in the window's pixels is its size in device pixels divided by the scale and
// rounded: at a fractional scale up to half a pixel more than the screen holds. This is the
// most of it that a window takes without ever growing past the screen.
QSize heldBy(QSize available, qreal ratio) {
    auto held = [ratio](int logical) {
        const int fewestDevicePixels = qCeil(ratio * (logical - 0.5));
        while (logical > 0 && qRound(logical * ratio) > fewestDevicePixels) --logical;
        return logical;
    };
    return {held(available.width()), held(available.height())};
}

// The frame is the platform's, and known only once the window is framed: a window manager
// frames a window when it maps it, Qt's own Wayland decorations exist only from when it is
// shown, and until then the frame reads as nothing. The window is therefore placed again until
// it is first exposed, whenever its frame has changed, or its size is not the one asked for and
// no longer fits the screen (at a scale of 2 a compositor may answer with a size of Qt's
// rounding, a pixel larger than the screen). From then on the window is where the user puts it.
class Placement final : public QObject {
  public:
    Placement(QWidget* window, QSize largest)
        : QObject(window), window_(window), largest_(largest) {
        // Placed once before the native window exists, so that it has a position of the
        // program's from the start (in X11's WM_NORMAL_HINTS): KWin, given a window first
        // made without one, may put it by a policy of its own and move it again after the
        // program has placed it.
        place(QMargins());
        window_->winId();  // the native window, whose frame the platform reports
        window_->windowHandle()->installEventFilter(this);
        shown_.start();
    }

    // Before the window is shown: the frame the window system says it will have, if it says.
    void placeBeforeShowing() {
        std::optional<QMargins> told;
        if (frameEnquiry) told = frameEnquiry->frameBeforeShowing(*window_->windowHandle());
        place(told.value_or(window_->windowHandle()->frameMargins()));
    }

    // Once shown: the window system's own account of the frame, in whole device pixels where
    // it gives one (Qt rounds a frame at a fractional scale to the nearest pixel).
    QMargins currentFrame() const {
        std::optional<QMargins> told;
        if (frameEnquiry) told = frameEnquiry->frameBeforeShowing(*window_->windowHandle());
        return told.value_or(window_->windowHandle()->frameMargins());
    }

    void place() { place(currentFrame()); }

    void place(QMargins frame) {
        frame_ = frame;
        QScreen* screen = window_->screen();
        const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(), largest_);
        screenSize_ = available.size();
        const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
        fitted_ = largest_.boundedTo(heldBy(available.size(), ratio).shrunkBy(frame_));
        // Where the window system limits the window with its frame, the limit is the table's
        // size and the frame's, or the frame takes the table's room.
        window_->setMaximumSize(limitsIncludeFrame ? largest_.grownBy(frame_) : largest_);
        const QSize outer = fitted_.grownBy(frame_);
        const QPoint frameAt =
            available.topLeft() + QPoint((available.width() - outer.width()) / 2,
                                         (available.height() - outer.height()) / 2);
        // Size and place in one request: two could reach a window manager in either order.
        window_->setGeometry(QRect(frameAt + QPoint(frame_.left(), frame_.top()), fitted_));
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Expose && type != QEvent::Move && type != QEvent::Resize) return false;
        QWindow* native = window_->windowHandle();
        const QSize outer = native->frameGeometry().size();
        const bool outgrown =
            outer.width() > screenSize_.width() || outer.height() > screenSize_.height();
        QMargins frame = native->frameMargins();
        if (frame != qtFrame_) {
            qtFrame_ = frame;
            if (!frame.isNull()) frame = currentFrame();
        } else {
            frame = frame_;
        }
        if ((frame != frame_ && !frame.isNull()) || (native->size() != fitted_ && outgrown))
            place(frame.isNull() ? frame_ : frame);
        // Once shown with its frame known, the window is where the user puts it; a window
        // manager that never tells a frame has a few seconds to frame it.
        const bool framed = !frame.isNull() || shown_.elapsed() > kFrameWait;
        if (type == QEvent::Expose && native->isExposed() && framed) deleteLater();
        return false;
    }

  private:
    static constexpr qint64 kFrameWait = 3000;  // ms
    QElapsedTimer shown_;
    QWidget* window_;
    QSize largest_;
    QMargins frame_;
    QMargins qtFrame_;  // the frame as Qt last read it
    QSize fitted_;
    QSize screenSize_;
};

// The frame is the window system's and never told, and the window goes where the window system
// puts it: all the program can choose is the size it asks for, or to be maximised.
void showInRoom(QWidget* window, QSize largest, QSize room) {
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QScreen* screen = window->screen();
    const QSize available =
        screen ? heldBy(screen->availableGeometry().size(), screen->devicePixelRatio())
               : largest.grownBy(QMargins(0, 0, room.width(), room.height()));
    const QSize fitted = largest.boundedTo(available - room);
    window->resize(fitted);
    if (fitted == largest)
        window->show();
    else
        window->showMaximized();
}

}  // namespace

void setFrameEnquiry(FrameEnquiry* enquiry) {
    frameEnquiry = enquiry;
}

void setSizeLimitsIncludeFrame(bool include) {
    limitsIncludeFrame = include;
}

void setUntoldFrameRoom(QSize room) {
    untoldFrameRoom = room;
}

void showPlaced(QWidget* window, QSize largest) {
    if (untoldFrameRoom) {
        showInRoom(window, largest, *untoldFrameRoom);
        return;
    }
    (new Placement(window, largest))->placeBeforeShowing();
    window->show();
}

}  // namespace toolkit
