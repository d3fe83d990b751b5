// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "toolkit/table_widgets.h"

#include <QPaintEvent>
#include <QPainter>
#include <array>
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

// The caption's box, top left, and the border's top, in the frame's pixels: the caption's line
// above the border, which runs round the rest of the frame.
constexpr QPoint kCaptionCorner{0, 1};
constexpr int kBorderTop = 17;

// The border as a nine-patch: six pixels of each corner, with the row and the column between
// them stretched along the edges and over the inside. Translucent, over the window's
// background: a soft grey line, a lighter one inside it, and a faint shade over the inside;
// the corners rounded; the lighter line a shade fainter along the right and bottom edges. The
// outermost row and column at the top left stay clear.
constexpr int kCornerSize = 6;
constexpr int kPatchSize = 2 * kCornerSize + 1;
// clang-format off
constexpr std::array<std::array<QRgb, kPatchSize>, kPatchSize> kBorderPatch{{
    {0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff,
     0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff},
    {0x00ffffff, 0x0d272727, 0x345d5d5d, 0x346c6c6c, 0x32757575, 0x32757575, 0x32757575,
     0x32757575, 0x32757575, 0x32757575, 0x346c6c6c, 0x37666666, 0x0c151515},
    {0x00ffffff, 0x39626262, 0x1f5a5a5a, 0x0a000000, 0x08000000, 0x07000000, 0x07000000,
     0x07000000, 0x07000000, 0x08000000, 0x0a000000, 0x1e5e5e5e, 0x355b5b5b},
    {0x00ffffff, 0x346c6c6c, 0x09000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
     0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x09000000, 0x346c6c6c},
    {0x00ffffff, 0x32757575, 0x08000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
     0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x08000000, 0x32757575},
    {0x00ffffff, 0x32757575, 0x07000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
     0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x07000000, 0x32757575},
    {0x00ffffff, 0x32757575, 0x07000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
     0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x06000000, 0x32757575},
    {0x00ffffff, 0x32757575, 0x07000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
     0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x07000000, 0x32757575},
    {0x00ffffff, 0x32757575, 0x07000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
     0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x07000000, 0x32757575},
    {0x00ffffff, 0x32757575, 0x08000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
     0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x08000000, 0x32757575},
    {0x00ffffff, 0x346c6c6c, 0x09000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
     0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x09000000, 0x346c6c6c},
    {0x00ffffff, 0x355b5b5b, 0x1e5e5e5e, 0x0a000000, 0x08000000, 0x07000000, 0x06000000,
     0x07000000, 0x07000000, 0x08000000, 0x0a000000, 0x1f5a5a5a, 0x39626262},
    {0x00ffffff, 0x0c151515, 0x37666666, 0x346c6c6c, 0x32757575, 0x32757575, 0x32757575,
     0x32757575, 0x32757575, 0x32757575, 0x346c6c6c, 0x345d5d5d, 0x0d272727},
}};
// clang-format on

// Where one row (or column) of the nine-patch falls within [from, to) in device pixels: the
// corners' rows `scale` pixels each, the middle one whatever is left between them.
std::pair<int, int> patchSpan(int index, int from, int to, int scale) {
    if (index < kCornerSize) return {from + index * scale, scale};
    if (index > kCornerSize) return {to - (kPatchSize - index) * scale, scale};
    return {from + kCornerSize * scale, to - from - 2 * kCornerSize * scale};
}

// A rectangle of a widget's own pixels on the device, its edges rounded to device pixels.
QRect inDevicePixels(const QTransform& toDevice, const QRect& rect) {
    const QPoint start = toDevice.map(QPointF(rect.topLeft())).toPoint();
    const QPoint end =
        toDevice.map(QPointF(rect.topLeft() + QPoint(rect.width(), rect.height()))).toPoint();
    return {start, QSize(end.x() - start.x(), end.y() - start.y())};
}

// A colour of the nine-patch laid over an opaque background, rounded as the raster painter
// blends: the border is then filled with opaque colours, which the painter fills plainly, where
// a large translucent fill is blended in slices on Qt's thread pool.
QColor over(QRgb colour, QRgb background) {
    const QRgb source = qPremultiply(colour);
    const QRgb kept = qPremultiply(
        qRgba(qRed(background), qGreen(background), qBlue(background), 255 - qAlpha(colour)));
    return QColor(qRed(source) + qRed(kept), qGreen(source) + qGreen(kept),
                  qBlue(source) + qBlue(kept));
}

// The border in whole device pixels, its corners' pixels as many device pixels square as a
// grid line is thick.
void paintBorder(QPainter& painter, const QRect& device, int scale, QRgb background) {
    for (int row = 0; row < kPatchSize; ++row) {
        const auto [y, height] = patchSpan(row, device.y(), device.y() + device.height(), scale);
        for (int column = 0; column < kPatchSize; ++column) {
            const auto [x, width] =
                patchSpan(column, device.x(), device.x() + device.width(), scale);
            const QRgb colour = kBorderPatch[std::size_t(row)][std::size_t(column)];
            if (qAlpha(colour) != 0 && width > 0 && height > 0)
                painter.fillRect(x, y, width, height, over(colour, background));
        }
    }
}

}  // namespace

TableFrame::TableFrame(const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption) {}

void TableFrame::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(kCaptionCorner, size()), Qt::AlignLeft | Qt::AlignTop, caption_);

    const QTransform toDevice = paintInDevicePixels(painter);
    const int thickness = lineThickness(painter.device()->devicePixelRatio());
    paintBorder(painter,
                inDevicePixels(toDevice, QRect(0, kBorderTop, width(), height() - kBorderTop)),
                thickness, palette().color(QPalette::Window).rgb());
    // The lines, and over them the discs that fall within what is repainted, found in one walk
    // over the frame's children.
    const QColor ink = palette().color(QPalette::WindowText);
    std::vector<QRect> discs;
    for (const QObject* child : children()) {
        if (const auto* line = qobject_cast<const GridLine*>(child))
            painter.fillRect(line->deviceRect(toDevice, thickness), ink);
        else if (const auto* indicator = qobject_cast<const StateIndicator*>(child))
            addDisc(*indicator, toDevice, event->rect(), discs);
    }
    // In one call: a fill of its own for each row costs some 500 instructions more a row.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 0, 0));
    painter.drawRects(discs.data(), static_cast<int>(discs.size()));
}

void TableFrame::addDisc(const StateIndicator& indicator, const QTransform& toDevice,
                         const QRect& painted, std::vector<QRect>& discs) {
    // A box's caret repaints the frame beneath the box alone. At a fractional scale a disc's
    // corner rounds to the nearest device pixel, which may lie in the frame's pixel before.
    if (!indicator.geometry().adjusted(-1, -1, 1, 1).intersects(painted)) return;
    const std::vector<QRect> disc = indicator.deviceSpans(toDevice);
    discs.insert(discs.end(), disc.begin(), disc.end());
}

GridLine::GridLine(const QRect& geometry, QWidget* frame) : QObject(frame), geometry_(geometry) {}

QRect GridLine::deviceRect(const QTransform& frameToDevice, int thickness) const {
    const QPoint start = frameToDevice.map(QPointF(geometry_.topLeft())).toPoint();
    const QPoint end =
        frameToDevice
            .map(QPointF(geometry_.topLeft() + QPoint(geometry_.width(), geometry_.height())))
            .toPoint();
    return geometry_.width() >= geometry_.height()
               ? QRect(start.x(), start.y(), end.x() - start.x(), thickness)
               : QRect(start.x(), start.y(), thickness, end.y() - start.y());
}

Letter::Letter(const QRect& geometry, const QFont& font, const QStaticText& laidOut, QWidget* frame)
    : QObject(frame), geometry_(geometry), font_(font), laidOut_(laidOut) {}

LetterLayer::LetterLayer(QWidget& frame) : QWidget(&frame) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(frame.rect());
}

void LetterLayer::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFont* font = nullptr;
    for (const QObject* child : parent()->children()) {
        const auto* letter = qobject_cast<const Letter*>(child);
        // As for a disc: at a fractional scale a glyph's edge may fall in the device pixel just
        // outside its letter's place.
        if (!letter || !letter->geometry().adjusted(-1, -1, 1, 1).intersects(event->rect()))
            continue;
        // The letters share one font: it is set once.
        if (!font || !(letter->font() == *font)) {
            font = &letter->font();
            painter.setFont(*font);
        }
        painter.drawStaticText(letter->geometry().topLeft(), letter->laidOut());
    }
}

StateIndicator::StateIndicator(const QRect& geometry, QWidget* frame)
    : QObject(frame), geometry_(geometry) {}

std::vector<QRect> StateIndicator::deviceSpans(const QTransform& frameToDevice) const {
    // Every disc holds the whole pixels of its scaled width, from its corner rounded to a
    // device pixel.
    const int diameter = static_cast<int>(
        std::floor(std::min(geometry_.width(), geometry_.height()) * frameToDevice.m11() + 1e-6));
    const QPoint corner = frameToDevice.map(QPointF(geometry_.topLeft())).toPoint();
    std::vector<QRect> spans = discSpans(diameter);
    for (QRect& span : spans) span.translate(corner);
    return spans;
}

}  // namespace toolkit
