// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// Draws the application icon — a door-number plate with its signal light — and writes it as
// the Windows icon group (32 x 32 at 1 and 4 bits per pixel, 16 x 16 at 4 bits per pixel) and
// as PNGs for the Linux icon theme. The drawing (src/app/program_icon.cpp) is the icon's only
// source; the program draws its window icon with it too.
// Usage: make_icons OUTPUT-DIRECTORY
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <array>
#include <cstdint>
#include <cstdio>

#include "app/program_icon.h"

namespace {

// The icon group is drawn with smooth off, the PNGs with it on.
QImage render(int size, bool smooth) {
    return app::drawProgramIcon(size, smooth);
}

// The 16 colours of a 4-bit Windows icon.
constexpr std::array<QRgb, 16> kPalette16{
    0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
    0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00, 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};
constexpr std::array<QRgb, 2> kPalette2{0xff000000, 0xffffffff};

// Finds the palette index with the smallest squared RGB distance, ignoring alpha. On a tie the
// lower index wins. The starting value exceeds the largest possible distance, 3 * 255 * 255 =
// 195075. For example, grey 100,100,100 against kPalette2 is 30000 from black and 72075 from
// white, so it gives 0.
template <std::size_t N>
int nearest(QRgb colour, const std::array<QRgb, N>& palette) {
    int best = 0, bestDistance = 1 << 30;
    for (int i = 0; i < static_cast<int>(N); ++i) {
        const int dr = qRed(colour) - qRed(palette[i]), dg = qGreen(colour) - qGreen(palette[i]),
                  db = qBlue(colour) - qBlue(palette[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) bestDistance = distance, best = i;
    }
    return best;
}

// Low byte first, as the icon format requires: 0x1234 is written as 34 12.
void put16(QByteArray& out, std::uint16_t v) {
    out.append(char(v & 0xff)).append(char(v >> 8));
}
void put32(QByteArray& out, std::uint32_t v) {
    put16(out, std::uint16_t(v & 0xffff));
    put16(out, std::uint16_t(v >> 16));
}

// One icon image: BITMAPINFOHEADER, palette, colour bits bottom-up, then the AND mask.
template <std::size_t N>
QByteArray iconImage(const QImage& image, const std::array<QRgb, N>& palette, int bits) {
    // The width serves as the height too, so the image must be square.
    const int size = image.width();
    // Rows are padded to whole 32-bit words: 16 pixels at 4 bits are 64 bits, hence 8 bytes, while
    // the 16 mask bits still take 4.
    const int colourStride = ((size * bits + 31) / 32) * 4;
    const int maskStride = ((size + 31) / 32) * 4;
    QByteArray out;
    put32(out, 40);
    put32(out, std::uint32_t(size));
    put32(out, std::uint32_t(size * 2));  // colour bits and mask
    put16(out, 1);
    put16(out, std::uint16_t(bits));
    put32(out, 0);
    // For 32 pixels at 4 bits this is (16 + 4) * 32 = 640 bytes.
    put32(out, std::uint32_t((colourStride + maskStride) * size));
    put32(out, 0);
    put32(out, 0);
    put32(out, std::uint32_t(N));
    put32(out, 0);
    // Palette entries are stored as blue, green, red and a zero byte.
    for (QRgb colour : palette) {
        out.append(char(qBlue(colour))).append(char(qGreen(colour))).append(char(qRed(colour)));
        out.append('\0');
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(colourStride, '\0');
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Transparent pixels must be black, index 0 in both palettes: where the mask bit is
            // set the colour is combined with the screen by XOR, and black leaves the screen
            // unchanged.
            const int index = qAlpha(pixel) < 128 ? 0 : nearest(pixel, palette);
            const int bit = x * bits;
            // The leftmost pixel goes into the highest bits. At 4 bits, x = 2 starts at bit 8 and
            // is shifted by 4 into byte 1, and x = 3 fills that byte's low half.
            row[bit / 8] = char(row[bit / 8] | (index << (8 - bits - bit % 8)));
        }
        out.append(row);
    }
    // A set mask bit means transparent. The alpha threshold must match the one used for the colour
    // bits.
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < size; ++x)
            if (qAlpha(image.pixel(x, y)) < 128) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

// Builds the images first, because each directory entry needs its image's size and offset.
QByteArray iconGroup() {
    struct Entry {
        int size, bits;
        QByteArray data;
    };
    const QImage large = render(32, false), small = render(16, false);
    const std::array<Entry, 3> entries{{{32, 1, iconImage(large, kPalette2, 1)},
                                        {32, 4, iconImage(large, kPalette16, 4)},
                                        {16, 4, iconImage(small, kPalette16, 4)}}};
    QByteArray out;
    put16(out, 0);
    put16(out, 1);  // an icon
    put16(out, std::uint16_t(entries.size()));
    // The data starts after the 6-byte header and three 16-byte entries, at 54. The first image
    // takes 40 + 8 + 256 = 304 bytes, so the second starts at 358.
    std::uint32_t offset = 6 + 16 * entries.size();
    for (const Entry& entry : entries) {
        out.append(char(entry.size)).append(char(entry.size));
        out.append(char(entry.bits == 1 ? 2 : 16)).append('\0');
        put16(out, 1);
        put16(out, std::uint16_t(entry.bits));
        put32(out, std::uint32_t(entry.data.size()));
        put32(out, offset);
        offset += std::uint32_t(entry.data.size());
    }
    // The images must follow in the order in which the offsets were added up.
    for (const Entry& entry : entries) out.append(entry.data);
    return out;
}

// A short write counts as a failure, just like a file that cannot be opened.
bool write(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

}  // namespace

int main(int argc, char** argv) {
    // Set before the application is constructed, so that the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons OUTPUT-DIRECTORY\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath creates the output directory along with icons, so it must run before app.ico is
    // written.
    if (!out.mkpath(QStringLiteral("icons")) ||
        !write(out.filePath(QStringLiteral("app.ico")), iconGroup()))
        return 1;
    for (int size : {16, 32, 48, 256}) {
        const QString path = out.filePath(QStringLiteral("icons/%1.png").arg(size));
        if (!render(size, true).save(path, "PNG")) return 1;
    }
    return 0;
}
