// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "app/program_icon.h"

#include <QColor>
#include <QPainter>

namespace app {
namespace {

// The plate in a 16 x 16 design grid, scaled to every size.
void drawPlate(QPainter& painter, int size, bool smooth) {
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    painter.scale(size / 16.0, size / 16.0);
    painter.setPen(Qt::NoPen);
    // The plate: a dark frame around a light face.
    painter.setBrush(QColor(0, 0, 128));
    painter.drawRect(QRectF(1, 1, 14, 14));
    painter.setBrush(QColor(255, 255, 255));
    painter.drawRect(QRectF(2, 2, 12, 12));
    // The signal light at the top, red as the table's state indicators.
    painter.setBrush(QColor(255, 0, 0));
    painter.drawEllipse(QRectF(5.5, 3, 5, 5));
    // The room number, as three bars.
    painter.setBrush(QColor(0, 0, 0));
    for (int digit = 0; digit < 3; ++digit) painter.drawRect(QRectF(4 + 3 * digit, 10, 2, 3));
}

}  // namespace

QImage drawProgramIcon(int size, bool smooth) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawPlate(painter, size, smooth);
    return image;
}

}  // namespace app
