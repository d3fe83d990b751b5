#include "box_stand_in.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace toolkit {

BoxLook::BoxLook() = default;
BoxLook::~BoxLook() = default;

ChoiceBox& BoxLook::modelOfSize(QSize size) {
    for (const auto& model : models_)
        if (model->size() == size) return *model;
    // Never shown: a window of its own only so that it belongs to no form.
    models_.push_back(std::make_unique<ChoiceBox>(nullptr));
    models_.back()->resize(size);
    return *models_.back();
}

void BoxLook::paint(QPainter& painter, const QWidget& standIn, const QString& text) {
    // The colour group comes with the palette as the stand-in paints now: inactive when its
    // window is.
    const QPalette& colours = standIn.palette();
    const Picture wanted{standIn.size(),
                         painter.device()->devicePixelRatio(),
                         standIn.style(),
                         colours.cacheKey(),
                         colours.currentColorGroup(),
                         standIn.font().key(),
                         text,
                         {}};
    auto found = std::find_if(pictures_.begin(), pictures_.end(),
                              [&](const Picture& picture) { return picture.sameAs(wanted); });
    if (found == pictures_.end()) {
        if (pictures_.size() >= kMaxPictures) pictures_.clear();
        pictures_.push_back(wanted);
        found = std::prev(pictures_.end());
        found->pixmap = render(standIn, text, wanted.devicePixelRatio);
    }
    painter.drawPixmap(0, 0, found->pixmap);
}

QPixmap BoxLook::render(const QWidget& standIn, const QString& text, qreal devicePixelRatio) {
    ChoiceBox& model = modelOfSize(standIn.size());
    if (model.style() != standIn.style()) model.setStyle(standIn.style());
    if (model.font() != standIn.font()) model.setFont(standIn.font());
    model.setEditText(text);
    // A widget never shown paints in the active colours, so the model is given the colours of
    // the group the stand-in paints in.
    QPalette colours = standIn.palette();
    const QPalette::ColorGroup group = colours.currentColorGroup();
    if (group != QPalette::Active)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colourRole = static_cast<QPalette::ColorRole>(role);
            colours.setBrush(QPalette::Active, colourRole, colours.brush(group, colourRole));
        }
    if (model.palette() != colours) model.setPalette(colours);
    // Drawn over transparency and then over the background, the box comes out exactly as if
    // drawn over the background directly.
    QPixmap picture(standIn.size() * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    model.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

BoxStandIn::BoxStandIn(QWidget* parent, BoxLook& look) : QWidget(parent), look_(look) {
    // As a box takes focus, so that the focus chain is the boxes' own from the start.
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
}

void BoxStandIn::appendEntry(const QString& text) {
    if (box_) return box_->appendEntry(text);
    entries_.push_back(EntryTexts::shared().idOf(text));
}

void BoxStandIn::setEditText(const QString& text) {
    if (box_) return box_->setEditText(text);
    if (text == text_) return;
    text_ = text;
    update();
}

ChoiceBox* BoxStandIn::realize(Qt::FocusReason focusReason) {
    if (box_) return box_;
    auto* box = new ChoiceBox(parentWidget(), std::move(entries_), text_);
    entries_ = {};
    box_ = box;
    box->setObjectName(objectName());
    box->setFont(font());
    box->setGeometry(geometry());
    // In the stand-in's place among its siblings too: a letter may overlap a box's edge.
    box->stackUnder(this);
    box->setAccessibleName(accessibleName());
    box->setAccessibleDescription(accessibleDescription());
    QWidget::setTabOrder(this, box);
    // Shown before it takes the focus: a hidden widget would take it later for no reason, and
    // a box tabbed into selects its text only when told it was tabbed into.
    if (isVisible()) box->show();
    // The focus moves on to the box, or the window's focus if it rests here while the window
    // is inactive.
    if (window()->focusWidget() == this) box->setFocus(focusReason);
    setObjectName(QString());
    hide();
    deleteLater();
    if (onReplaced_) onReplaced_(box);
    return box;
}

bool BoxStandIn::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::FocusIn: {
            // The reason goes with the focus: a box tabbed into selects its text.
            realize(static_cast<QFocusEvent*>(event)->reason());
            return true;
        }
        case QEvent::Enter:
            // The real box takes the mouse from here on: its hover look and edit cursor.
            realize();
            return true;
        case QEvent::DragEnter:
            realize();
            // The drop goes to the box's edit field, which decides on the next move.
            static_cast<QDragEnterEvent*>(event)->acceptProposedAction();
            return true;
        case QEvent::StyleChange:
            look_.forgetPictures();
            return QWidget::event(event);
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::ContextMenu:
            forwardMouse(event);
            return true;
        default:
            return QWidget::event(event);
    }
}

// A press on the stand-in has already made the real box (through the focus it gives), but the
// press itself and what follows it still arrive here: they go on to the part of the box under
// the pointer.
void BoxStandIn::forwardMouse(QEvent* event) {
    ChoiceBox* box = realize();
    auto targetAt = [box](QPointF position) -> QWidget* {
        QWidget* child = box->childAt(position.toPoint());
        return child ? child : box;
    };
    if (event->type() == QEvent::ContextMenu) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        QWidget* target = targetAt(menu->pos());
        QContextMenuEvent forwarded(menu->reason(), target->mapFrom(box, menu->pos()),
                                    menu->globalPos(), menu->modifiers());
        QApplication::sendEvent(target, &forwarded);
        return;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    QWidget* target = targetAt(mouse->position());
    QMouseEvent forwarded(mouse->type(), target->mapFrom(box, mouse->position()),
                          mouse->scenePosition(), mouse->globalPosition(), mouse->button(),
                          mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
    forwarded.setTimestamp(mouse->timestamp());
    QApplication::sendEvent(target, &forwarded);
}

void BoxStandIn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    look_.paint(painter, *this, text_);
}

QWidget* realized(QWidget* control) {
    if (auto* standIn = qobject_cast<BoxStandIn*>(control)) return standIn->realize();
    return control;
}

}  // namespace toolkit
