// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "toolkit/table_widgets.h"

#include <QPainter>
#include <cmath>
#include <vector>

#include "toolkit/device_pixels.h"

namespace toolkit {
namespace {

// A disc of whole pixels, a pixel in it where its centre is: the same on both axes and on
// both sides, which a painter's aliased ellipse is not.
std::vector<QRect> discSpans(int diameter) {
    std::vector<QRect> spans;
    const double radius = diameter / 2.0;
    for (int row = 0; row < diameter; ++row) {
        const double dy = row + 0.5 - radius;
        const double halfWidth = std::sqrt(std::max(0.0, radius * radius - dy * dy));
        // The pixels whose centres lie within halfWidth of the middle.
        const int first = static_cast<int>(std::ceil(radius - halfWidth - 0.5));
        const int width = diameter - 2 * first;
        if (width > 0) spans.emplace_back(first, row, width, 1);
    }
    return spans;
}

int lineThickness(qreal devicePixelRatio) {
    return std::max(1, qRound(devicePixelRatio));
}

}  // namespace

void TableFrame::paintEvent(QPaintEvent* event) {
    QGroupBox::paintEvent(event);
    QPainter painter(this);
    const QTransform toDevice = paintInDevicePixels(painter);
    const int thickness = lineThickness(painter.device()->devicePixelRatio());
    for (const GridLine* line : findChildren<GridLine*>(Qt::FindDirectChildrenOnly))
        if (line->isVisibleTo(this))
            painter.fillRect(line->deviceRect(toDevice, thickness),
                             line->palette().color(QPalette::WindowText));
}

QRect GridLine::deviceRect(const QTransform& frameToDevice, int thickness) const {
    const QRect place = geometry();
    const QPoint start = frameToDevice.map(QPointF(place.topLeft())).toPoint();
    const QPoint end =
        frameToDevice.map(QPointF(place.topLeft() + QPoint(width(), height()))).toPoint();
    return width() >= height() ? QRect(start.x(), start.y(), end.x() - start.x(), thickness)
                               : QRect(start.x(), start.y(), thickness, end.y() - start.y());
}

void StateIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QTransform toDevice = paintInDevicePixels(painter);
    // Every disc's clip, the widget's edges rounded to device pixels, holds at least the whole
    // pixels of its scaled width.
    const int diameter =
        static_cast<int>(std::floor(std::min(width(), height()) * toDevice.m11() + 1e-6));
    const QPoint corner = toDevice.map(QPointF(0, 0)).toPoint();
    for (const QRect& span : discSpans(diameter))
        painter.fillRect(span.translated(corner), QColor(255, 0, 0));
}

}  // namespace toolkit
