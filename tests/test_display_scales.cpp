// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The window on screens of different scales, and moved from one to another as a user drags it:
// it repaints at the new scale, a box not yet used looks exactly like its combo box at
// every scale and fraction of a pixel (its picture is not the one made for the old scale), and
// the grid stays one thickness in whole device pixels.
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "support.h"

using namespace testing_support;

namespace {

struct Screen {
    const char* name;
    double ratio;
};
// Side by side, each large enough for the whole window at its scale.
constexpr Screen kScreens[] = {
    {"100", 1.0}, {"125", 1.25}, {"150", 1.5}, {"175", 1.75}, {"200", 2.0}};
constexpr int kScreenWidth = 3000, kScreenHeight = 1500, kScreenGap = 1000;

QByteArray screensConfiguration() {
    QJsonArray screens;
    int x = 0;
    for (const Screen& screen : kScreens) {
        screens.append(QJsonObject{{"name", screen.name},
                                   {"x", x},
                                   {"y", 0},
                                   {"width", kScreenWidth},
                                   {"height", kScreenHeight},
                                   {"logicalDpi", 96},
                                   {"logicalBaseDpi", 96}});
        x += kScreenWidth + kScreenGap;
    }
    return QJsonDocument(QJsonObject{{"screens", screens}}).toJson();
}

// Each screen's scale, as Qt's high-DPI scaling takes it from the environment on any platform.
// (The offscreen platform's own pixel ratio of a screen reaches a window in Qt 6.4 but not in
// 6.8, where a window keeps the ratio it was made with.)
QByteArray screenScaleFactors() {
    QByteArray factors;
    for (const Screen& screen : kScreens)
        factors += QByteArray(screen.name) + '=' + QByteArray::number(screen.ratio) + ';';
    factors.chop(1);
    return factors;
}

QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name) return screen;
    return nullptr;
}

// The ink runs down one column of an image: where each starts and how long it is.
QList<QPair<int, int>> inkDown(const QImage& image, int x, QColor ink) {
    QList<QPair<int, int>> runs;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixelColor(x, y) != ink) continue;
        if (!runs.isEmpty() && runs.last().first + runs.last().second == y)
            ++runs.last().second;
        else
            runs.append({y, 1});
    }
    return runs;
}

// Counts the paints of one widget and the ratio it last painted at.
class PaintWatch final : public QObject {
  public:
    explicit PaintWatch(QWidget* watched) : watched_(watched) { watched->installEventFilter(this); }
    qreal lastRatio() const { return lastRatio_; }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == watched_ && event->type() == QEvent::Paint)
            lastRatio_ = watched_->devicePixelRatio();
        return false;
    }

  private:
    QWidget* watched_;
    qreal lastRatio_ = 0;
};

}  // namespace

class DisplayScalesTest : public QObject {
    Q_OBJECT

  public:
    // Before the application exists: the offscreen platform reads its screens at start.
    static void initMain() {
        static QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("screens.json"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(screensConfiguration()) < 0)
            qFatal("cannot write %s", qPrintable(path));
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
        qputenv("QT_SCREEN_SCALE_FACTORS", screenScaleFactors());
    }

  private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), std::size(kScreens)); }

    void init() {
        app::prepareApplication();
        form_ = buildForm1(true);
    }

    void cleanup() { form_.reset(); }

    void movedToAnotherScale_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<qreal>("ratio");
        const QPair<const char*, const char*> moves[] = {
            {"100", "200"}, {"200", "100"}, {"100", "125"}, {"100", "150"},
            {"125", "175"}, {"175", "150"}, {"150", "200"}};
        for (const auto& [from, to] : moves) {
            qreal ratio = 0;
            for (const Screen& screen : kScreens)
                if (qstrcmp(screen.name, to) == 0) ratio = screen.ratio;
            QTest::addRow("%s %% to %s %%", from, to)
                << QString::fromLatin1(from) << QString::fromLatin1(to) << ratio;
        }
    }

    void movedToAnotherScale() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(qreal, ratio);
        QWidget* window = form_->window();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        moveTo(window, screenNamed(from));
        // Every box has painted its picture at the first screen's scale.
        window->grab();
        auto* box = find<toolkit::Box>(*form_, QStringLiteral("Combo5(8)"));
        QVERIFY(box);
        PaintWatch watch(box);

        moveTo(window, screenNamed(to));
        QCOMPARE(window->devicePixelRatio(), ratio);
        QTRY_COMPARE(watch.lastRatio(), ratio);

        const QImage standing = window->grab().toImage();
        form_->makeComboBoxes();
        for (const auto* each : window->findChildren<toolkit::Box*>())
            QVERIFY(each->findChild<toolkit::ChoiceBox*>());
        QCOMPARE(window->grab().toImage(), standing);

        // Between Line6 and Combo1 every horizontal line crosses, nothing else.
        const QColor ink = window->palette().color(QPalette::WindowText);
        const auto lines = inkDown(standing, qRound(ratio * (px(240) + px(1900) + 3)), ink);
        QCOMPARE(lines.size(), 19);
        const int thickness = std::max(1, qRound(ratio));
        for (const auto& [top, length] : lines) QCOMPARE(length, thickness);
        QVERIFY(qAbs(lines.last().first - ratio * (px(240) + px(7550))) <= 1);
    }

    // A box's caret or a combo box's coming repaints the frame beneath it alone: every disc
    // comes out whole of a repaint of itself or of the pixels round it, at every scale (a disc's
    // corner rounds to the nearest device pixel, which may lie in the frame's pixel before it).
    void discsSurviveRepaintsBesideThem_data() {
        QTest::addColumn<QString>("screen");
        for (const Screen& screen : kScreens)
            QTest::addRow("%s %%", screen.name) << QString::fromLatin1(screen.name);
    }

    void discsSurviveRepaintsBesideThem() {
        QFETCH(QString, screen);
        QWidget* window = form_->window();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        moveTo(window, screenNamed(screen));
        QWidget* frame = find(*form_, QStringLiteral("Frame1"));
        const auto shown = [&] { return window->screen()->grabWindow(window->winId()).toImage(); };
        // Once repainted at the screen's scale.
        QTRY_COMPARE(shown().size(), window->size());
        const QImage before = shown();
        const QList<toolkit::StateIndicator*> indicators =
            frame->findChildren<toolkit::StateIndicator*>();
        QCOMPARE(indicators.size(), 68);
        for (const toolkit::StateIndicator* indicator : indicators) {
            const QRect disc = indicator->geometry();
            for (const QRect& beside :
                 {QRect(disc.left() - 1, disc.top(), 1, disc.height()),
                  QRect(disc.left(), disc.top() - 1, disc.width(), 1),
                  QRect(disc.right() + 1, disc.top(), 1, disc.height()),
                  QRect(disc.left(), disc.bottom() + 1, disc.width(), 1), disc})
                frame->repaint(beside);
        }
        QCOMPARE(shown(), before);
    }

  private:
    // As a user drags the window onto a screen. Qt 6.8's offscreen platform keeps the window's
    // size in device pixels, and so changes it in the window's own: it is given its size again,
    // as the window of a desktop keeps it.
    static void moveTo(QWidget* window, QScreen* screen) {
        QVERIFY(screen);
        const QSize size = window->size();
        window->move(screen->geometry().topLeft() + QPoint(40, 40));
        QTRY_COMPARE(window->screen(), screen);
        window->resize(size);
        QTRY_COMPARE(window->size(), size);
    }

    std::unique_ptr<toolkit::Form> form_;
};

QTEST_MAIN(DisplayScalesTest)
#include "test_display_scales.moc"
