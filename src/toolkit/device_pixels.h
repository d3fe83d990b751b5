// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// Painting in whole device pixels: at a fractional scale a widget's own unit falls between the
// pixels of what it paints on, and what must look the same wherever it stands is laid down in
// those pixels instead.
#pragma once

#include <QPainter>
#include <QTransform>

namespace toolkit {

// From here on the painter's unit is one pixel of what it paints on; the returned transform
// takes the widget's own coordinates there.
inline QTransform paintInDevicePixels(QPainter& painter) {
    const QTransform toDevice = painter.deviceTransform();
    painter.setWorldTransform(toDevice.inverted());
    return toDevice;
}

}  // namespace toolkit
