// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "toolkit/window_placement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtMath>

namespace toolkit {
namespace {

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
        window_->winId();  // the native window, whose frame the platform reports
        window_->windowHandle()->installEventFilter(this);
    }

    void place() {
        frame_ = window_->windowHandle()->frameMargins();
        QScreen* screen = window_->screen();
        const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(), largest_);
        screenSize_ = available.size();
        const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
        fitted_ = largest_.boundedTo(heldBy(available.size(), ratio).shrunkBy(frame_));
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
        if (native->frameMargins() != frame_ || (native->size() != fitted_ && outgrown)) place();
        if (type == QEvent::Expose && window_->windowHandle()->isExposed()) deleteLater();
        return false;
    }

  private:
    QWidget* window_;
    QSize largest_;
    QMargins frame_;
    QSize fitted_;
    QSize screenSize_;
};

}  // namespace

void showPlaced(QWidget* window, QSize largest) {
    (new Placement(window, largest))->place();
    window->show();
}

}  // namespace toolkit
