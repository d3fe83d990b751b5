// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The mouse wheel and the boxes: a box steps through its entries under the wheel only while it
// holds the keyboard focus. Over any other box the turn scrolls the table, or does nothing
// where nothing scrolls, and it never moves the focus: a turn in passing changes no value.
#include <QtTest/qtestspontaneevent.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include "support.h"

using namespace testing_support;

Q_DECLARE_METATYPE(QSize)

namespace {

enum class Turned { Untouched, WithComboBox, Focused };

}  // namespace

Q_DECLARE_METATYPE(Turned)

class WheelTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        app::prepareApplication();
        form_ = buildForm1(true);
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_->window()));
    }

    void cleanup() { form_.reset(); }

    void turnOverABox_data() {
        QTest::addColumn<Turned>("box");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("scrolls");
        const QSize small(600, 300), whole(1320, 633);
        const QStringList unchanged{QString(), QString()};
        const QStringList stepped{QStringLiteral("1"), QStringLiteral("2")};
        QTest::newRow("never-touched box, table scrolls")
            << Turned::Untouched << small << unchanged << true;
        QTest::newRow("box with its combo box, table scrolls")
            << Turned::WithComboBox << small << unchanged << true;
        QTest::newRow("focused box, table scrolls") << Turned::Focused << small << stepped << false;
        QTest::newRow("never-touched box, nothing scrolls")
            << Turned::Untouched << whole << unchanged << false;
        QTest::newRow("box with its combo box, nothing scrolls")
            << Turned::WithComboBox << whole << unchanged << false;
        QTest::newRow("focused box, nothing scrolls")
            << Turned::Focused << whole << stepped << false;
    }

    // Two turns down over Combo2(3), whose list is "1" to "4" and which starts empty, while
    // Combo1(0) holds the focus unless the box itself does.
    void turnOverABox() {
        QFETCH(Turned, box);
        QFETCH(QSize, window);
        QFETCH(QStringList, texts);
        QFETCH(bool, scrolls);
        form_->window()->resize(window);
        const QString name = QStringLiteral("Combo2(3)");
        auto* control = find<toolkit::Box>(*form_, name);
        QVERIFY(control);
        QWidget* turned = control;
        if (box != Turned::Untouched) turned = &control->comboBox();
        if (box == Turned::Focused) turned->setFocus();
        QTRY_VERIFY(QApplication::focusWidget());
        QWidget* focused = QApplication::focusWidget();
        QCOMPARE(focusedControl()->objectName(),
                 box == Turned::Focused ? name : QStringLiteral("Combo1(0)"));
        QScrollBar* bar = form_->window()->findChild<QScrollArea*>()->verticalScrollBar();
        QCOMPARE(bar->value(), 0);

        for (const QString& text : texts) {
            turnDown(turned->mapTo(form_->window(), turned->rect().center() - QPoint(8, 0)));
            QCOMPARE(find<QComboBox>(*form_, name)->currentText(), text);
        }
        QCOMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(bar->value() > 0, scrolls);
    }

  private:
    // As the window system delivers a turn: to the widget under the pointer, and from there
    // to its parents until one takes it (a spontaneous event, handed over as QTest hands over
    // its keys: sendEvent would make it a synthetic one, which goes no further).
    void turnDown(QPoint inWindow) {
        QWidget* target = form_->window()->childAt(inWindow);
        QVERIFY(target);
        const QPoint local = target->mapFrom(form_->window(), inWindow);
        QWheelEvent wheel(local, target->mapToGlobal(local), {}, {0, -120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(target, &wheel);
    }

    std::unique_ptr<toolkit::Form> form_;
};

QTEST_MAIN(WheelTest)
#include "test_wheel.moc"
