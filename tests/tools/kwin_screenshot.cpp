// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// Saves what KWin shows on its active output as a PNG, through KWin's screenshot service on the
// session bus (KWin started with KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1).
// Usage: kwin_screenshot OUTPUT.png
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QImage>
#include <QVariantMap>
#include <cstdio>

namespace {

// All the pipe holds: KWin writes the image and then closes its end.
QByteArray readAll(int fd) {
    QByteArray data;
    char buffer[65536];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) data.append(buffer, got);
    return data;
}

QDBusMessage capture(int pipeEnd) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.KWin"), QStringLiteral("/org/kde/KWin/ScreenShot2"),
        QStringLiteral("org.kde.KWin.ScreenShot2"), QStringLiteral("CaptureActiveScreen"));
    call << QVariantMap{{QStringLiteral("native-resolution"), true}}
         << QVariant::fromValue(QDBusUnixFileDescriptor(pipeEnd));
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kwin_screenshot OUTPUT.png\n");
        return 2;
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return 1;
    const QDBusMessage reply = capture(pipeEnds[1]);
    // The end of the pipe the call carried is closed only now that its copy in the message has
    // gone with it: until then the pipe never ends.
    close(pipeEnds[1]);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        std::fprintf(stderr, "kwin_screenshot: %s\n", qPrintable(reply.errorMessage()));
        return 1;
    }
    const auto results = qdbus_cast<QVariantMap>(reply.arguments().value(0));
    const QByteArray data = readAll(pipeEnds[0]);
    const int width = results.value(QStringLiteral("width")).toInt();
    const int height = results.value(QStringLiteral("height")).toInt();
    const int stride = results.value(QStringLiteral("stride")).toInt();
    const auto format = QImage::Format(results.value(QStringLiteral("format")).toInt());
    if (width <= 0 || height <= 0 || data.size() < qsizetype(stride) * height) {
        std::fprintf(stderr, "kwin_screenshot: no image (%d x %d, %lld bytes)\n", width, height,
                     static_cast<long long>(data.size()));
        return 1;
    }
    const QImage image(reinterpret_cast<const uchar*>(data.constData()), width, height, stride,
                       format);
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
