// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The window system the program's window goes to, for the sessions people run.
#include <QtTest>

#include "platform/window_system_choice.h"

class WindowSystemChoiceTest : public QObject {
    Q_OBJECT

  private slots:
    void chosenForTheSession_data() {
        QTest::addColumn<QString>("qtPlatform");
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("x11");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("GNOME on Wayland with XWayland") << ""
                                                        << "GNOME"
                                                        << "wayland-0"
                                                        << ":0"
                                                        << "xcb";
        QTest::newRow("Ubuntu's GNOME") << ""
                                        << "ubuntu:GNOME"
                                        << "wayland-0"
                                        << ":0"
                                        << "xcb";
        QTest::newRow("GNOME Classic") << ""
                                       << "GNOME-Classic:GNOME"
                                       << "wayland-0"
                                       << ":0"
                                       << "xcb";
        QTest::newRow("GNOME on Wayland without XWayland") << ""
                                                           << "GNOME"
                                                           << "wayland-0"
                                                           << ""
                                                           << "";
        QTest::newRow("GNOME on X11") << ""
                                      << "GNOME"
                                      << ""
                                      << ":0"
                                      << "";
        QTest::newRow("the user's Wayland on GNOME") << "wayland"
                                                     << "GNOME"
                                                     << "wayland-0"
                                                     << ":0"
                                                     << "";
        QTest::newRow("the user's xcb") << "xcb"
                                        << "KDE"
                                        << "wayland-0"
                                        << ":0"
                                        << "";
        QTest::newRow("KDE Plasma on Wayland") << ""
                                               << "KDE"
                                               << "wayland-0"
                                               << ":0"
                                               << "";
        QTest::newRow("sway") << ""
                              << "sway"
                              << "wayland-1"
                              << ":0"
                              << "";
        QTest::newRow("a desktop only named like GNOME") << ""
                                                         << "GNOMEish"
                                                         << "wayland-0"
                                                         << ":0"
                                                         << "";
        QTest::newRow("no desktop named") << ""
                                          << ""
                                          << "wayland-0"
                                          << ":0"
                                          << "";
    }

    void chosenForTheSession() {
        QFETCH(QString, qtPlatform);
        QFETCH(QString, desktop);
        QFETCH(QString, wayland);
        QFETCH(QString, x11);
        QFETCH(QString, chosen);
        const platform::SessionEnvironment session{qtPlatform.toStdString(), desktop.toStdString(),
                                                   wayland.toStdString(), x11.toStdString()};
        QCOMPARE(QString::fromStdString(platform::chosenQtPlatform(session)), chosen);
    }

    // Set in the environment Qt reads, and only there; a choice of the user's stays.
    void appliedToTheEnvironment() {
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
        qputenv("WAYLAND_DISPLAY", "wayland-0");
        qputenv("DISPLAY", ":0");
        qunsetenv("QT_QPA_PLATFORM");
        platform::chooseWindowSystem();
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("xcb"));
        qputenv("QT_QPA_PLATFORM", "wayland");
        platform::chooseWindowSystem();
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("wayland"));
    }
};

QTEST_GUILESS_MAIN(WindowSystemChoiceTest)
#include "test_window_system_choice.moc"
