// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The settings window and its frame: every label, caption and grid line where the layout puts
// it, and the window's load event and run-time errors.
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include "expected_layout.h"
#include "support.h"
#include "toolkit/table_widgets.h"

using namespace testing_support;
using namespace expected_layout;

namespace {

// Closes every top-level window once the event loop runs.
void closeWindowsWhenIdle() {
    QTimer::singleShot(0, [] {
        for (QWidget* window : QApplication::topLevelWidgets()) window->close();
    });
}

// Records, in order, the load event and the first Show of Form1.
class ShowRecorder : public QObject {
  public:
    QStringList events;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show && object->objectName() == QLatin1String("Form1"))
            events << QStringLiteral("show");
        return false;
    }
};

// The window's style with another version's group box: Qt 6.8's Fusion draws a group box's
// border three pixels higher than 6.4's.
class OtherGroupBoxMetrics : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override {
        const QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
        return control == CC_GroupBox && subControl == SC_GroupBoxFrame ? rect.adjusted(0, -3, 0, 0)
                                                                        : rect;
    }
};

// The frame as it paints itself, without its children.
QImage frameAlone(QWidget& frame) {
    QImage image(frame.size(), QImage::Format_RGB32);
    image.fill(frame.palette().color(QPalette::Window));
    frame.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        app::prepareApplication();
        form_ = buildForm1(false);
    }
    void cleanupTestCase() { form_.reset(); }

    void windowAndFrame() {
        const auto& form = form_;
        QWidget* window = form->window();
        QCOMPARE(window->objectName(), QStringLiteral("Form1"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(form->clientArea()->size(), QSize(1320, 633));

        auto* frame = find<toolkit::TableFrame>(*form, QStringLiteral("Frame1"));
        QVERIFY(frame);
        QCOMPARE(frame->caption(), QStringLiteral("设置"));
        QCOMPARE(frame->geometry(), pxRect(240, 240, 19455, 7935));
        QCOMPARE(frame->focusPolicy(), Qt::NoFocus);
        QCOMPARE(frame->font(), QApplication::font());
        QCOMPARE(frame->parentWidget(), form->clientArea());
    }

    // The frame's caption and border are where the frame puts them, whatever the style's
    // version says of a group box: the border's outer line along the top at y 18, the window's
    // background above it, the caption's ink between.
    void frameIsDrawnAtItsOwnPlaces() {
        auto* frame = find<toolkit::TableFrame>(*form_, QStringLiteral("Frame1"));
        const QImage ownLook = frameAlone(*frame);
        const QRgb background = frame->palette().color(QPalette::Window).rgb();
        QCOMPARE(ownLook.pixel(600, 17), background);
        QVERIFY(qGray(ownLook.pixel(600, 18)) < qGray(background) - 16);
        QVERIFY(qGray(ownLook.pixel(600, 19)) > qGray(ownLook.pixel(600, 18)));
        bool ink = false;
        for (int y = 1; y < 17; ++y)
            for (int x = 0; x < 26; ++x) ink = ink || qGray(ownLook.pixel(x, y)) < 128;
        QVERIFY(ink);

        OtherGroupBoxMetrics otherStyle(QStringLiteral("Fusion"));
        frame->setStyle(&otherStyle);
        const QImage underOtherMetrics = frameAlone(*frame);
        frame->setStyle(nullptr);
        QCOMPARE(underOtherMetrics, ownLook);
    }

    // On a screen smaller than the window, the window fits the screen, centred, and the table
    // scrolls; on a larger one it has exactly its client size.
    void windowFitsTheScreen() {
        auto form = buildForm1(false);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form->window()));
        const QRect screen = form->window()->screen()->availableGeometry();
        const QRect frame = form->window()->frameGeometry();
        const QSize expected =
            QSize(1320, 633).boundedTo(screen.size() - (frame.size() - form->window()->size()));
        QCOMPARE(form->window()->size(), expected);
        QVERIFY(screen.contains(frame));
        QVERIFY((frame.center() - screen.center()).manhattanLength() <= 2);
        auto* scroller = form->window()->findChild<QScrollArea*>();
        QVERIFY(scroller);
        QCOMPARE(scroller->horizontalScrollBar()->maximum() > 0, expected.width() < 1320);
        QCOMPARE(form->clientArea()->size(), QSize(1320, 633));
    }

    void labels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("twips");
        auto add = [](const QString& name, const char* caption, int l, int t, int w, int h) {
            QTest::newRow(qPrintable(name))
                << name << QString::fromUtf8(caption) << QRect(l, t, w, h);
        };
        for (const HeaderLabel& label : kHeaderLabels)
            add(QString::fromLatin1(label.name), label.caption, label.left, label.top, label.width,
                label.height);
        for (int row = 0; row < kRows; ++row)
            add(member("Label2", row), kCaptions[row].caption, 360, kCaptions[row].top,
                kCaptions[row].width, 210);
    }

    void labels() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, twips);
        const auto& form = form_;
        auto* label = find<toolkit::Caption>(*form, name);
        QVERIFY2(label, qPrintable(name));
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->geometry(), pxRect(twips.x(), twips.y(), twips.width(), twips.height()));
        QCOMPARE(label->font().family(), QStringLiteral("宋体"));
        QCOMPARE(label->font().pixelSize(), 14);  // 10.5 pt
        QVERIFY(!label->font().bold() && !label->font().italic() && !label->font().underline());
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        QCOMPARE(label->parentWidget()->objectName(), QStringLiteral("Frame1"));
        // "宋体" is drawn with a font of its metrics, so the caption fills exactly its size.
        QCOMPARE(QFontInfo(label->font()).family(), QStringLiteral("AR PL UMing CN"));
        QCOMPARE(label->sizeHint(), label->size());
        // Drawn from a laid-out text, it still reads as its caption to a screen reader.
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(label);
        QVERIFY(spoken);
        QCOMPARE(spoken->role(), QAccessible::StaticText);
        QCOMPARE(spoken->text(QAccessible::Name), caption);
        QVERIFY(spoken->state().readOnly);
    }

    void gridLines_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QLine>("twips");
        for (const HorizontalLine& line : kHorizontalLines)
            QTest::newRow(line.name)
                << QString::fromLatin1(line.name) << QLine(240, line.y, 19080, line.y);
        for (const VerticalLine& line : kVerticalLines)
            QTest::newRow(line.name)
                << QString::fromLatin1(line.name) << QLine(line.x, line.bottom, line.x, 360);
    }

    // A line covers the pixels from its start point up to, not including, its end point.
    void gridLines() {
        QFETCH(QString, name);
        QFETCH(QLine, twips);
        const auto& form = form_;
        // A place the frame draws, no widget to take the focus or the mouse.
        auto* line = find<toolkit::GridLine>(*form, name);
        QVERIFY2(line, qPrintable(name));
        QCOMPARE(line->parent()->objectName(), QStringLiteral("Frame1"));
        QVERIFY(!find(*form, name));
        QRect expected;
        if (twips.y1() == twips.y2())
            expected = QRect(px(twips.x1()), px(twips.y1()), px(twips.x2()) - px(twips.x1()), 1);
        else
            expected =
                QRect(px(twips.x1()), px(twips.y2()) + 1, 1, px(twips.y1()) - px(twips.y2()));
        QCOMPARE(line->geometry(), expected);
    }

    void lineSet() {
        const auto& form = form_;
        int horizontal = 0, vertical = 0;
        for (const toolkit::GridLine* child : form->window()->findChildren<toolkit::GridLine*>()) {
            QVERIFY2(QRegularExpression(QStringLiteral("^Line\\d+$"))
                         .match(child->objectName())
                         .hasMatch(),
                     qPrintable(child->objectName()));
            const QRect place = child->geometry();
            if (place.height() == 1) ++horizontal;
            if (place.width() == 1) {
                ++vertical;
                QVERIFY2(place.x() != px(19080), "the table is open on its right-hand side");
            }
        }
        QCOMPARE(horizontal, 19);
        QCOMPARE(vertical, 9);
        auto* line9 = find<toolkit::GridLine>(*form, QStringLiteral("Line9"));
        auto* line28 = find<toolkit::GridLine>(*form, QStringLiteral("Line28"));
        QVERIFY(line9->geometry().bottom() < line28->geometry().y() - 1);
    }

    // The grid is painted in the window's foreground colour, one pixel wide.
    void gridIsPainted() {
        const auto& form = form_;
        QWidget* frame = find(*form, QStringLiteral("Frame1"));
        const QImage image = frame->grab().toImage();
        const QColor ink = frame->palette().color(QPalette::WindowText);
        QCOMPARE(image.pixelColor(px(240), px(360)), ink);         // top-left corner
        QCOMPARE(image.pixelColor(px(5160), px(3000)), ink);       // Line9, mid-height
        QCOMPARE(image.pixelColor(px(5160), px(7500)), ink);       // Line9's start
        QVERIFY(image.pixelColor(px(5160), px(7500) + 1) != ink);  // ...short of the bottom
        QCOMPARE(image.pixelColor(px(1000), px(1150)), ink);       // Line4 under row 0
        QVERIFY(image.pixelColor(px(1000), px(1150) + 1) != ink);  // one pixel thick
    }

    // Runs before anything else in this process appends: the very first entry may be empty.
    void firstEntryMayBeEmpty() {
        auto form = buildForm1(false);
        toolkit::FormBoxes boxes(*form);
        boxes.appendEntry("Combo1", 0, QString());
        boxes.appendEntry("Combo1", 0, QString());
        auto* box = find<QComboBox>(*form, QStringLiteral("Combo1(0)"));
        QCOMPARE(box->count(), 2);
        QCOMPARE(box->itemText(0), QString());
        QCOMPARE(box->itemText(1), QString());
        QCOMPARE(box->currentText(), QStringLiteral("55"));
    }

    void loadRunsOnceBeforeShow() {
        ShowRecorder recorder;
        qApp->installEventFilter(&recorder);
        int loads = 0;
        bool visibleAtLoad = true;
        closeWindowsWhenIdle();
        const int status = toolkit::run(form1::description(), [&](toolkit::Form& form) {
            ++loads;
            visibleAtLoad = form.window()->isVisible();
            recorder.events << QStringLiteral("load");
        });
        qApp->removeEventFilter(&recorder);
        QCOMPARE(status, 0);
        QCOMPARE(loads, 1);
        QVERIFY(!visibleAtLoad);
        QCOMPARE(recorder.events, QStringList({"load", "show"}));
    }

    void lookupsFindTheControl() {
        QWidget* box = find(*form_, QStringLiteral("Combo3(5)"));
        QCOMPARE(&form_->member("Combo3", 5), box);
        QCOMPARE(static_cast<QWidget*>(&form_->box("Combo3", 5)), box);
        QCOMPARE(form_->array("Combo3").size(), 17);
        QCOMPARE(&form_->array("Label2").member(16),
                 static_cast<QObject*>(find(*form_, QStringLiteral("Label2(16)"))));
        QCOMPARE(&form_->control("Line9"),
                 static_cast<QObject*>(find<toolkit::GridLine>(*form_, QStringLiteral("Line9"))));
        QCOMPARE(&form_->control("Label1"),
                 static_cast<QObject*>(find(*form_, QStringLiteral("Label1"))));
    }

    // A lookup that finds nothing raises, where it fails, the run-time error the user is shown.
    void failedLookupRaises_data() {
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("error");
        QTest::newRow("control") << "control"
                                 << "Line29" << 0 << "Control Line29 does not exist";
        QTest::newRow("array") << "array"
                               << "Combo17" << 0 << "Control array Combo17 does not exist";
        QTest::newRow("member of no array")
            << "member"
            << "Combo0" << 0 << "Control array Combo0 does not exist";
        QTest::newRow("row 17") << "member"
                                << "Combo3" << 17
                                << "Control array element 17 of Combo3 does not exist";
        QTest::newRow("row -1") << "member"
                                << "Label2" << -1
                                << "Control array element -1 of Label2 does not exist";
        QTest::newRow("not a box") << "box"
                                   << "Shape1" << 4 << "Shape1(4) is not a box";
        QTest::newRow("no such box")
            << "box"
            << "Combo16" << 17 << "Control array element 17 of Combo16 does not exist";
    }

    void failedLookupRaises() {
        QFETCH(QString, lookup);
        QFETCH(QString, name);
        QFETCH(int, row);
        QFETCH(QString, error);
        const std::string key = name.toStdString();
        QString raised;
        try {
            if (lookup == QLatin1String("control"))
                form_->control(key);
            else if (lookup == QLatin1String("array"))
                form_->array(key);
            else if (lookup == QLatin1String("member"))
                form_->member(key, row);
            else
                form_->box(key, row);
        } catch (const toolkit::RuntimeError& failure) {
            raised = QString::fromUtf8(failure.what());
        }
        QCOMPARE(raised, error);
    }

    void failedLookupEndsTheRun_data() {
        QTest::addColumn<QString>("array");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("error");
        QTest::newRow("no such array") << "Combo17" << 0 << "Control array Combo17 does not exist";
        QTest::newRow("row 17") << "Combo3" << 17
                                << "Control array element 17 of Combo3 does not exist";
        QTest::newRow("row -1") << "Combo1" << -1
                                << "Control array element -1 of Combo1 does not exist";
        QTest::newRow("not a box") << "Label2" << 0 << "Label2(0) is not a box";
    }

    void failedLookupEndsTheRun() {
        QFETCH(QString, array);
        QFETCH(int, row);
        QFETCH(QString, error);
        ShowRecorder recorder;
        qApp->installEventFilter(&recorder);
        QStringList reported;
        bool continuedAfterFailure = false;
        const QByteArray name = array.toUtf8();
        const int status = toolkit::run(
            form1::description(),
            [&](toolkit::Form& form) {
                toolkit::FormBoxes boxes(form);
                boxes.appendEntry(name.toStdString(), row, "x");
                continuedAfterFailure = true;
            },
            [&](const QString& text) { reported << text; });
        qApp->removeEventFilter(&recorder);
        QCOMPARE(status, toolkit::kRuntimeErrorExitStatus);
        QCOMPARE(reported, QStringList{error});
        QVERIFY(!continuedAfterFailure);
        QVERIFY(recorder.events.isEmpty());
    }

    // The default report is a message box the user must dismiss; the window never appears.
    void errorIsShownInAMessageBox() {
        ShowRecorder recorder;
        qApp->installEventFilter(&recorder);
        QString shownText;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shownText = box->text();
                box->accept();
            }
        });
        poll.start(10);
        const int status = toolkit::run(form1::description(), [](toolkit::Form& form) {
            toolkit::FormBoxes boxes(form);
            boxes.setEditText("Combo17", 0, {});
        });
        qApp->removeEventFilter(&recorder);
        QCOMPARE(status, toolkit::kRuntimeErrorExitStatus);
        QCOMPARE(shownText, QStringLiteral("Control array Combo17 does not exist"));
        QVERIFY(recorder.events.isEmpty());
    }

  private:
    std::unique_ptr<toolkit::Form> form_;  // as built, before its load event
};

QTEST_MAIN(WindowTest)
#include "test_window.moc"
