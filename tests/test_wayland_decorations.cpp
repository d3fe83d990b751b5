// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// Qt's own Wayland decorations are left out only where the compositor offers to decorate
// windows itself, as a compositor that offers exactly the given globals shows.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>

#include "platform/wayland_decorations.h"

namespace {

constexpr const char* kDisable = "QT_WAYLAND_DISABLE_WINDOWDECORATION";

// A compositor offering the given globals on a socket of its own, in a runtime folder of its own.
class Compositor {
  public:
    explicit Compositor(const QStringList& globals) {
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
        qputenv("WAYLAND_DISPLAY", "doorplate-test");
        if (globals.contains(QStringLiteral("none"))) return;
        server_.start(qEnvironmentVariable("DOORPLATE_WAYLAND_GLOBALS"),
                      QStringList{QStringLiteral("doorplate-test")} + globals);
        ready_ = server_.waitForReadyRead(10000) && server_.readLine().trimmed() == "ready";
    }
    ~Compositor() {
        server_.kill();
        server_.waitForFinished();
    }
    bool ready() const { return ready_ || server_.state() == QProcess::NotRunning; }

  private:
    QTemporaryDir runtime_;
    QProcess server_;
    bool ready_ = false;
};

}  // namespace

class WaylandDecorationsTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { qunsetenv(kDisable); }

    void leftToTheCompositorOnlyWhereItDecorates_data() {
        QTest::addColumn<QStringList>("globals");
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QByteArray>("userSetting");
        QTest::addColumn<bool>("decorates");
        QTest::addColumn<QByteArray>("setting");
        const QStringList decorating{QStringLiteral("wl_compositor"), QStringLiteral("xdg_wm_base"),
                                     QStringLiteral("zxdg_decoration_manager_v1")};
        const QStringList plain{QStringLiteral("wl_compositor"), QStringLiteral("xdg_wm_base")};
        QTest::newRow("decorating compositor")
            << decorating << QByteArray("wayland") << QByteArray() << true << QByteArray("1");
        QTest::newRow("decorating compositor, Qt's default platform")
            << decorating << QByteArray() << QByteArray() << true << QByteArray("1");
        QTest::newRow("compositor that leaves decorations to Qt (Weston)")
            << plain << QByteArray("wayland") << QByteArray() << false << QByteArray();
        QTest::newRow("no compositor")
            << QStringList{QStringLiteral("none")} << QByteArray("wayland") << QByteArray() << false
            << QByteArray();
        QTest::newRow("the user's own setting stays")
            << decorating << QByteArray("wayland") << QByteArray("0") << true << QByteArray("0");
        QTest::newRow("Qt sent to X11")
            << decorating << QByteArray("xcb") << QByteArray() << true << QByteArray();
    }

    void leftToTheCompositorOnlyWhereItDecorates() {
        QFETCH(QStringList, globals);
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, userSetting);
        QFETCH(bool, decorates);
        QFETCH(QByteArray, setting);
        Compositor compositor(globals);
        QVERIFY(compositor.ready());
        if (platform.isEmpty())
            qunsetenv("QT_QPA_PLATFORM");
        else
            qputenv("QT_QPA_PLATFORM", platform);
        if (!userSetting.isEmpty()) qputenv(kDisable, userSetting);

        QCOMPARE(platform::compositorDecoratesWindows(), decorates);
        // The frame is the compositor's wherever a Wayland window goes to one that decorates.
        QCOMPARE(platform::leaveDecorationsToCompositor(), decorates && platform != "xcb");
        QCOMPARE(qgetenv(kDisable), setting);
    }
};

QTEST_GUILESS_MAIN(WaylandDecorationsTest)
#include "test_wayland_decorations.moc"
