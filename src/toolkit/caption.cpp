// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "toolkit/caption.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace toolkit {
namespace {

constexpr int kTopLeft = Qt::AlignLeft | Qt::AlignTop;

class CaptionInterface final : public QAccessibleWidget {
  public:
    explicit CaptionInterface(Caption& caption)
        : QAccessibleWidget(&caption, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString named = widget()->accessibleName();
            return named.isEmpty() ? static_cast<const Caption*>(widget())->text() : named;
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }
};

}  // namespace

QStaticText CaptionTexts::laidOut(const QString& text, const QFont& font) {
    const auto found = std::find_if(texts_.begin(), texts_.end(), [&](const LaidOut& laidOut) {
        return laidOut.text == text && laidOut.font == font;
    });
    if (found != texts_.end()) return found->laidOut;
    if (texts_.size() >= kMaxTexts) texts_.clear();
    QStaticText laidOut(text);
    laidOut.setTextFormat(Qt::PlainText);
    texts_.push_back({text, font, laidOut});
    return laidOut;
}

Caption::Caption(const QString& text, QWidget* parent, CaptionTexts& texts)
    : QWidget(parent), text_(text), texts_(texts) {
    // As a label does when given its text, it tells of its name: its interface for a screen
    // reader is made now, a caption's, before the table says which captions it reads itself.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
}

QSize Caption::sizeHint() const {
    return fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), kTopLeft, text_).size();
}

void Caption::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    // A laid-out text is one line.
    if (text_.contains(QLatin1Char('\n')))
        painter.drawText(rect(), kTopLeft, text_);
    else
        painter.drawStaticText(QPointF(0, 0), texts_.laidOut(text_, font()));
}

void Caption::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) updateGeometry();
    QWidget::changeEvent(event);
}

QAccessibleInterface* captionInterface(Caption& caption) {
    return new CaptionInterface(caption);
}

}  // namespace toolkit
