// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// Reads a screenshot of the window and prints what a test of the table's geometry needs, in the
// screenshot's own pixels:
//   hline TOP THICKNESS LEFT RIGHT     a horizontal run of pure black, RIGHT inclusive
//   vline LEFT THICKNESS TOP BOTTOM    a vertical one
//   circle LEFT TOP WIDTH HEIGHT SUM   a red disc: its bounding box and a checksum of its pixels
// Ink shorter than a grid line (letters, box frames) is not reported as lines; for each area
// LEFT,TOP,WIDTH,HEIGHT given after the screenshot, where the text drawn in it lies:
//   text LEFT TOP WIDTH HEIGHT         the bounding box of its dark pixels, or "text none"
#include <QCryptographicHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <cstdio>
#include <vector>

namespace {

constexpr int kShortestLine = 100;

bool isInk(QRgb pixel) {
    return (pixel & 0xFFFFFF) == 0;
}

// Red where the disc's own colour outweighs the background it is blended with.
bool isRed(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 128 && qBlue(pixel) < 128;
}

struct Run {
    int across, from, to;  // the row (or column) and the inclusive extent along it
};

// Long runs of ink along rows (or, transposed, along columns).
std::vector<Run> longRuns(const QImage& image, bool alongRows) {
    const int lines = alongRows ? image.height() : image.width();
    const int length = alongRows ? image.width() : image.height();
    std::vector<Run> runs;
    for (int across = 0; across < lines; ++across) {
        int start = -1;
        for (int along = 0; along <= length; ++along) {
            const bool ink = along < length && isInk(alongRows ? image.pixel(along, across)
                                                               : image.pixel(across, along));
            if (ink && start < 0) start = along;
            if (!ink && start >= 0) {
                if (along - start >= kShortestLine) runs.push_back({across, start, along - 1});
                start = -1;
            }
        }
    }
    return runs;
}

// Runs on neighbouring rows that overlap are one line, as thick as the rows it covers.
void printLines(const char* kind, std::vector<Run> runs) {
    std::vector<bool> used(runs.size(), false);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (used[i]) continue;
        Run line = runs[i];
        int last = line.across;
        for (std::size_t j = i + 1; j < runs.size(); ++j) {
            if (used[j] || runs[j].across > last + 1) continue;
            if (runs[j].across != last + 1 || runs[j].to < line.from || runs[j].from > line.to)
                continue;
            used[j] = true;
            last = runs[j].across;
            line.from = std::min(line.from, runs[j].from);
            line.to = std::max(line.to, runs[j].to);
        }
        std::printf("%s %d %d %d %d\n", kind, line.across, last - line.across + 1, line.from,
                    line.to);
    }
}

// Each red disc, found by flooding from its first pixel.
void printCircles(const QImage& image) {
    std::vector<bool> seen(static_cast<std::size_t>(image.width()) * image.height(), false);
    auto index = [&](int x, int y) { return static_cast<std::size_t>(y) * image.width() + x; };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (seen[index(x, y)] || !isRed(image.pixel(x, y))) continue;
            QRect box(x, y, 1, 1);
            std::vector<QPoint> pending{{x, y}};
            seen[index(x, y)] = true;
            while (!pending.empty()) {
                const QPoint at = pending.back();
                pending.pop_back();
                box |= QRect(at, QSize(1, 1));
                for (const QPoint step :
                     {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint next = at + step;
                    if (!image.rect().contains(next) || seen[index(next.x(), next.y())] ||
                        !isRed(image.pixel(next)))
                        continue;
                    seen[index(next.x(), next.y())] = true;
                    pending.push_back(next);
                }
            }
            // The blended rim around the bounding box belongs to the disc's look too.
            const QImage disc = image.copy(box.adjusted(-1, -1, 1, 1));
            const QByteArray sum = QCryptographicHash::hash(
                QByteArrayView(disc.constBits(), disc.sizeInBytes()), QCryptographicHash::Md5);
            std::printf("circle %d %d %d %d %s\n", box.x(), box.y(), box.width(), box.height(),
                        sum.toHex().left(12).constData());
        }
}

bool isText(QRgb pixel) {
    return qGray(pixel) < 128;
}

void printText(const QImage& image, const QRect& area) {
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.rect().contains(x, y) && isText(image.pixel(x, y))) ink |= QRect(x, y, 1, 1);
    if (ink.isNull())
        std::printf("text none\n");
    else
        std::printf("text %d %d %d %d\n", ink.x(), ink.y(), ink.width(), ink.height());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SCREENSHOT.png [LEFT,TOP,WIDTH,HEIGHT...]\n", argv[0]);
        return 2;
    }
    const QImage image =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    printLines("hline", longRuns(image, true));
    printLines("vline", longRuns(image, false));
    printCircles(image);
    for (int i = 2; i < argc; ++i) {
        const QStringList numbers = QString::fromLatin1(argv[i]).split(QLatin1Char(','));
        if (numbers.size() != 4) {
            std::fprintf(stderr, "%s: not LEFT,TOP,WIDTH,HEIGHT: %s\n", argv[0], argv[i]);
            return 2;
        }
        printText(image, QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(),
                               numbers[3].toInt()));
    }
    return 0;
}
