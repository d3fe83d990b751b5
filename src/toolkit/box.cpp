// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "toolkit/box.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QWindow>
#include <QtMath>
#include <algorithm>
#include <utility>

#include "toolkit/device_pixels.h"

namespace toolkit {

BoxLook::BoxLook() = default;
BoxLook::~BoxLook() = default;

QPixmap BoxLook::picture(QWidget& box, const BoxLookKey& key) {
    if (key.styleSheet) return render(box, key);
    const auto found = std::find_if(pictures_.begin(), pictures_.end(),
                                    [&](const auto& picture) { return picture.first == key; });
    if (found != pictures_.end()) return found->second;
    if (pictures_.size() >= kMaxPictures) pictures_.clear();
    pictures_.emplace_back(key, render(box, key));
    return pictures_.back().second;
}

QPixmap BoxLook::render(QWidget& box, const BoxLookKey& key) {
    // A combo box made for the picture, as the box's own will be made: a child of the box, it
    // inherits all that one will inherit, style sheets included; shown, it takes the colours of
    // an active or inactive window as that one does. It stands off the box, where nothing of
    // it is drawn and no pointer reaches it.
    ChoiceBox model(&box, ChoiceBox::LookOnly{}, key.text);
    // A style sheet may pick the combo box by its name.
    model.setObjectName(box.objectName() + Box::kComboBoxSuffix);
    model.setFocusPolicy(Qt::NoFocus);
    model.setGeometry(QRect(QPoint(-key.size.width(), -key.size.height()), key.size));
    model.show();
    // Drawn over transparency and then over the background, the box comes out exactly as if
    // drawn over the background directly.
    const QSizeF extent = QSizeF(key.size) * key.devicePixelRatio;
    QPixmap picture(qCeil(extent.width() + key.subPixel.x()),
                    qCeil(extent.height() + key.subPixel.y()));
    picture.setDevicePixelRatio(key.devicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter onPicture(&picture);
    onPicture.translate(key.subPixel / key.devicePixelRatio);
    model.render(&onPicture, QPoint(), QRegion(), QWidget::DrawChildren);
    onPicture.end();
    // Laid down in device pixels, one to one.
    picture.setDevicePixelRatio(1);
    return picture;
}

Box::Box(QWidget* parent, BoxLook& look) : QWidget(parent), look_(look) {
    // As its combo box takes focus, so that the focus chain is the boxes' own from the start;
    // not by the wheel, which must not pick a box to step in passing.
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
}

void Box::appendToComboBox(const QString& text) {
    comboBox_->appendEntry(text);
}

void Box::changeEditText(const QString& text) {
    if (comboBox_) return comboBox_->setEditText(text);
    if (text == text_) return;
    text_ = text;
    update();
}

ChoiceBox& Box::comboBox() {
    if (!comboBox_) makeComboBox(false);
    return *comboBox_;
}

void Box::makeComboBox(bool forPointer, Qt::FocusReason focusReason) {
    const bool focusRestsHere = window()->focusWidget() == this;
    comboBox_ = new ChoiceBox(this, entries_.take(), std::exchange(text_, {}));
    comboBox_->setObjectName(objectName() + kComboBoxSuffix);
    connect(this, &QObject::objectNameChanged, comboBox_,
            [this](const QString& name) { comboBox_->setObjectName(name + kComboBoxSuffix); });
    comboBox_->setGeometry(rect());
    comboBox_->setAccessibleName(accessibleName());
    comboBox_->setAccessibleDescription(accessibleDescription());
    picture_ = {};
    // Shown before it takes the focus: a hidden widget would take it later for no reason, and
    // a box tabbed into selects its text only when told it was tabbed into.
    if (isVisible()) comboBox_->show();
    // The focus moves on to the combo box, or the window's focus if it rests here while the
    // window is inactive; from now on the box's focus is its combo box's, in the box's place in
    // the focus chain.
    QWidget::setTabOrder(this, comboBox_);
    if (focusRestsHere) comboBox_->setFocus(focusReason);
    setFocusProxy(comboBox_);
    if (!forPointer) return;
    // The pointer event that made the combo box was aimed at this box: it goes on to the combo
    // box, and so does the rest of its press. Anything later finds the combo box by itself.
    pointerHandOff_ = true;
    QMetaObject::invokeMethod(
        this, [this] { pointerHandOff_ = QApplication::mouseButtons() != Qt::NoButton; },
        Qt::QueuedConnection);
}

void Box::setAccessibleName(const QString& name) {
    QWidget::setAccessibleName(name);
    if (comboBox_) comboBox_->setAccessibleName(name);
}

void Box::setAccessibleDescription(const QString& description) {
    QWidget::setAccessibleDescription(description);
    if (comboBox_) comboBox_->setAccessibleDescription(description);
}

std::pair<QSize, QSize> Box::comboBoxSizeHints() const {
    // A child of the box, as its own will be, with the same list and text: it inherits the
    // same font, style and style sheet. Never shown, it is nothing the user sees.
    ChoiceBox model(const_cast<Box*>(this), entries_.ids(), text_);
    model.setObjectName(objectName() + kComboBoxSuffix);
    return {model.sizeHint(), model.minimumSizeHint()};
}

QSize Box::sizeHint() const {
    return comboBox_ ? comboBox_->sizeHint() : comboBoxSizeHints().first;
}

QSize Box::minimumSizeHint() const {
    return comboBox_ ? comboBox_->minimumSizeHint() : comboBoxSizeHints().second;
}

// Made once the enter that the box was told of has been dispatched, the combo box learns of the
// pointer as from any move of it: Qt tells the widgets under the pointer that it is in them,
// which it does not do for a widget shown under it while it is telling the box. A combo box
// that never saw the pointer come would never see it go, and would keep its hover look.
void Box::makeComboBoxUnderPointer() {
    if (comboBox_ || !underMouse()) return;
    makeComboBox(false);
    QWindow* native = window()->windowHandle();
    if (!native) return;
    const QPointF inWindow = window()->mapFromGlobal(enteredAt_);
    QMouseEvent move(QEvent::MouseMove, inWindow, inWindow, enteredAt_, Qt::NoButton,
                     QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(native, &move);
}

bool Box::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::StyleChange:
            look_.forgetPictures();
            picture_ = {};
            break;
        case QEvent::DynamicPropertyChange:
            // A style sheet may pick a box by a property.
            picture_ = {};
            update();
            break;
        case QEvent::FocusIn:
            if (comboBox_) break;
            {
                // The reason goes with the focus: a box tabbed into selects its text.
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                makeComboBox(reason == Qt::MouseFocusReason, reason);
            }
            return true;
        case QEvent::Enter:
            // The combo box takes the mouse from here on: its hover look and edit cursor.
            if (!comboBox_) {
                enteredAt_ = static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
                QMetaObject::invokeMethod(this, &Box::makeComboBoxUnderPointer,
                                          Qt::QueuedConnection);
            }
            break;
        case QEvent::DragEnter:
            if (comboBox_) break;
            makeComboBox(true);
            // The drop goes to the combo box's edit field, which decides on the next move.
            static_cast<QDragEnterEvent*>(event)->acceptProposedAction();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::ContextMenu:
            return pointerEvent(event);
        case QEvent::Wheel:
            // The wheel, the one place a box decides on it: it steps only the box that has the
            // focus, which is its combo box's to do. A turn that reaches the box itself (before
            // it has a combo box, or passed on by one without the focus) goes on to the table.
            event->ignore();
            return false;
        default:
            break;
    }
    return QWidget::event(event);
}

// A pointer event reaches the box itself only before it has a combo box, or as the rest of the
// press that made it; anything else here was left by the combo box, and goes on to the box's
// parents as from any widget.
bool Box::pointerEvent(QEvent* event) {
    if (forwarding_) {
        // Left by the combo box: the original event goes on from here instead.
        leftByComboBox_ = true;
        return true;
    }
    if (!comboBox_) makeComboBox(true);
    if (!pointerHandOff_) return QWidget::event(event);
    forwarding_ = true;
    const bool accepted = forwardPointer(event);
    forwarding_ = false;
    event->setAccepted(accepted && !std::exchange(leftByComboBox_, false));
    // The hand-off ends with the press it began with, or when a popup takes the pointer.
    if (QApplication::mouseButtons() == Qt::NoButton || QApplication::activePopupWidget())
        pointerHandOff_ = false;
    return true;
}

// Mouse and context menu events go to the part of the combo box under the pointer.
bool Box::forwardPointer(QEvent* event) {
    auto targetAt = [this](QPointF position) -> QWidget* {
        QWidget* child = comboBox_->childAt(position.toPoint());
        return child ? child : comboBox_;
    };
    if (event->type() == QEvent::ContextMenu) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        QWidget* target = targetAt(menu->pos());
        QContextMenuEvent forwarded(menu->reason(), target->mapFrom(this, menu->pos()),
                                    menu->globalPos(), menu->modifiers());
        QApplication::sendEvent(target, &forwarded);
        return forwarded.isAccepted();
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    QWidget* target = targetAt(mouse->position());
    QMouseEvent forwarded(mouse->type(), target->mapFrom(this, mouse->position()),
                          mouse->scenePosition(), mouse->globalPosition(), mouse->button(),
                          mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
    forwarded.setTimestamp(mouse->timestamp());
    QApplication::sendEvent(target, &forwarded);
    return forwarded.isAccepted();
}

BoxLookKey Box::lookKey(qreal devicePixelRatio, QPointF subPixel) const {
    // The colour group comes with the palette as the box paints now: inactive when its window
    // is, disabled when the box is.
    const QPalette& colours = palette();
    return {size(),
            devicePixelRatio,
            subPixel,
            style(),
            colours.cacheKey(),
            colours.currentColorGroup(),
            font(),
            isEnabled(),
            layoutDirection(),
            testAttribute(Qt::WA_StyleSheet),
            text_};
}

void Box::paintEvent(QPaintEvent*) {
    if (comboBox_) return;
    QPainter painter(this);
    // Nothing to paint on: the window's backing store could not be had (its memory refused).
    if (!painter.isActive()) return;
    // At a fractional scale the box's corner falls between device pixels, and a combo box there
    // rounds its frame and text from where it falls: the picture is made at the same fraction
    // of a pixel and laid down pixel for pixel.
    const QTransform toDevice = paintInDevicePixels(painter);
    const QPointF corner = toDevice.map(QPointF(0, 0));
    const QPoint wholePixels(qFloor(corner.x()), qFloor(corner.y()));
    // The device painted on, which is not this box when the window is rendered elsewhere.
    const BoxLookKey key =
        lookKey(painter.paintEngine()->paintDevice()->devicePixelRatio(), corner - wholePixels);
    if (picture_.isNull() || !(key == pictureKey_)) {
        picture_ = look_.picture(*this, key);
        pictureKey_ = key;
    }
    painter.drawPixmap(wholePixels, picture_);
}

void Box::resizeEvent(QResizeEvent* event) {
    if (comboBox_) comboBox_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

}  // namespace toolkit
