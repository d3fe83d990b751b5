/*
 * Paints each control across its widget's whole rectangle, so the size is decided elsewhere.
 */
#include "table_widgets.h"

#include <QPainter>

namespace toolkit {

void StateIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 0, 0));
    painter.drawEllipse(rect());
}

void GridLine::paintEvent(QPaintEvent*) {
    // The temporary painter ends with this statement.
    QPainter(this).fillRect(rect(), palette().color(QPalette::WindowText));
}

}  // namespace toolkit
