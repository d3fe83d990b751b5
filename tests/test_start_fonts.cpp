// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The start's fonts: fontconfig is read while the application and the window are made, and the
// table's font is given to it only once the window is built and loaded, before Qt's font
// database first reads fontconfig. Anything that opened a font in between would fill the
// database without the table's font, and the table would be drawn in a substitute. Qt reads
// its font database once a process, so each case runs in a process of its own, this program
// started again with the case's name.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QProcess>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <thread>

#include "app/program.h"
#include "table/form1.h"
#include "table/table_font.h"
#include "toolkit/box.h"
#include "toolkit/errors.h"
#include "toolkit/form.h"
#include "toolkit/run_loop.h"

namespace {

// What Qt's font database tells in its debug output: the fonts it takes in from fontconfig, on
// any thread, and the fonts it is asked for on the main thread, each a font opened or matched
// against the database.
std::atomic<int> fontsRegistered = 0;
std::atomic<int> fontsUsedOnMainThread = 0;
std::thread::id mainThread;
QtMessageHandler qtHandler = nullptr;

void countFontWork(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const std::string_view category = context.category ? context.category : "";
    const bool onMainThread = std::this_thread::get_id() == mainThread;
    if (category == "qt.text.font.db") {
        if (text.startsWith(QLatin1String("Adding font"))) {
            ++fontsRegistered;
            if (onMainThread) ++fontsUsedOnMainThread;
        }
        return;
    }
    if (category == "qt.text.font.match") {
        if (onMainThread) ++fontsUsedOnMainThread;
        return;
    }
    if (qtHandler) qtHandler(type, context, text);
}

bool fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    return false;
}

// The family a box of the table is drawn in.
QString boxFamily(const toolkit::Form& form) {
    const QWidget* box = form.window()->findChild<toolkit::Box*>(QStringLiteral("Combo3(5)"));
    return box ? QFontInfo(box->font()).family() : QString();
}

bool drawnInTheTableFont(const QString& family) {
    if (family == QStringLiteral("AR PL UMing CN")) return true;
    std::fprintf(stderr, "the table is drawn in %s, not in AR PL UMing CN\n", qPrintable(family));
    return false;
}

// The program's own start, fonts read on a thread of their own: nothing before the window is
// shown fills the font database, and the table is drawn in its font.
bool programStart(int argc, char** argv) {
    int atLoad = -1;
    QString family;
    const int status = app::runSettingsTool(argc, argv, [&](toolkit::Form& form) {
        form1::load(form);
        atLoad = fontsUsedOnMainThread;
        // Ends the run once the window has been shown and painted.
        QTimer::singleShot(0, qApp, [&form, &family] {
            family = boxFamily(form);
            QApplication::quit();
        });
    });
    if (status != 0) return fail("the run did not end with status 0");
    if (atLoad != 0) return fail("building or loading the window used a font");
    if (fontsRegistered == 0) return fail("no font was registered at all: nothing was measured");
    return drawnInTheTableFont(family);
}

// A screen reader that starts to listen while the window is built and loaded: the boxes' combo
// boxes, which lay their text out as they are made, wait for the fonts as everything else does,
// and are all there once the window is shown.
bool screenReaderListening(int argc, char** argv) {
    QApplication application(argc, argv);
    table::useWindowFont();
    int atProvide = -1;
    qsizetype comboBoxes = 0;
    QString family;
    const int status = toolkit::run(
        form1::description(),
        [&](toolkit::Form& form) {
            form1::load(form);
            QAccessible::setActive(true);
            QTimer::singleShot(0, qApp, [&form, &family, &comboBoxes] {
                comboBoxes = form.window()->findChildren<QComboBox*>().size();
                family = boxFamily(form);
                QApplication::quit();
            });
        },
        toolkit::reportToUser,
        [&] {
            atProvide = fontsUsedOnMainThread;
            app::prepareApplication();
        });
    if (status != 0) return fail("the run did not end with status 0");
    if (atProvide != 0) return fail("the window opened a font before its fonts were given");
    if (comboBoxes != 272) return fail("the boxes were not all given their combo boxes");
    return drawnInTheTableFont(family);
}

// A load that fails: the fonts are given before the error is reported, in a message box that
// draws its text.
bool failedLoad(int argc, char** argv) {
    QApplication application(argc, argv);
    table::useWindowFont();
    int atProvide = -1;
    const int status = toolkit::run(
        form1::description(),
        [](toolkit::Form& form) {
            form1::load(form);
            form.box("Combo20", 0);  // no such array: raises the run-time error
        },
        [](const QString&) { QFontMetrics(QApplication::font()).height(); },
        [&] {
            atProvide = fontsUsedOnMainThread;
            app::prepareApplication();
        });
    if (status != toolkit::kRuntimeErrorExitStatus)
        return fail("the run did not end with status 2");
    if (atProvide != 0) return fail("a font was opened before the fonts were given");
    if (fontsRegistered == 0) return fail("the report opened no font: nothing was measured");
    return true;
}

struct Case {
    std::string_view name;
    bool (*run)(int, char**);
};
constexpr Case kCases[] = {
    {"program start", programStart},
    {"screen reader listening", screenReaderListening},
    {"failed load", failedLoad},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--case") == 0) {
        mainThread = std::this_thread::get_id();
        qtHandler = qInstallMessageHandler(countFontWork);
        for (const Case& each : kCases)
            if (each.name == argv[2]) return each.run(argc, argv) ? 0 : 1;
        return fail("no such case") ? 0 : 1;
    }
    QCoreApplication application(argc, argv);
    int failed = 0;
    for (const Case& each : kCases) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(
            QStringLiteral("QT_LOGGING_RULES"),
            QStringLiteral("qt.text.font.db.debug=true;qt.text.font.match.debug=true"));
        child.setProcessEnvironment(environment);
        child.start(QString::fromLocal8Bit(argv[0]),
                    {QStringLiteral("--case"),
                     QString::fromUtf8(each.name.data(), qsizetype(each.name.size()))});
        const bool passed = child.waitForFinished(120000) &&
                            child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
        std::printf("%s: %.*s\n", passed ? "PASS" : "FAIL", int(each.name.size()),
                    each.name.data());
        failed += passed ? 0 : 1;
    }
    return failed == 0 ? 0 : 1;
}
