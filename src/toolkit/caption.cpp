// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "toolkit/caption.h"

#include <QPainter>
#include <algorithm>

namespace toolkit {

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
    : QLabel(parent), texts_(texts) {
    // The format first: a label told its format after its text takes the text again.
    setTextFormat(Qt::PlainText);
    setText(text);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
}

void Caption::paintEvent(QPaintEvent* event) {
    // Anything but a plain, single-line, top-left caption is the label's own to draw.
    if (textFormat() != Qt::PlainText || wordWrap() ||
        alignment() != (Qt::AlignLeft | Qt::AlignTop) || text().contains(QLatin1Char('\n')) ||
        frameWidth() != 0 || indent() > 0)
        return QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawStaticText(contentsRect().topLeft(), texts_.laidOut(text(), font()));
}

}  // namespace toolkit
