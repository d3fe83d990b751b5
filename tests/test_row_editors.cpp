// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The editing strip of every row: boxes, letters and indicators where the layout puts them,
// clear of the grid, walked by Tab in the table's order, keeping typed text as typed.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

#include "expected_layout.h"
#include "support.h"

using namespace testing_support;
using namespace expected_layout;

namespace {

// The order Tab walks: row 0 left to right, then each further row right to left.
QStringList focusOrder() {
    // With 16 columns, entry 15 is Combo16(0), entry 16 is Combo16(1) right below it, entry 31 is
    // Combo1(1) and entry 32 is Combo16(2).
    QStringList order;
    for (int column = 0; column < 16; ++column) order << member(kColumns[column].array, 0);
    for (int row = 1; row < kRows; ++row)
        for (int column = 15; column >= 0; --column) order << member(kColumns[column].array, row);
    return order;
}

// The QRect passed in only carries four twip numbers; the result is in pixels, ready to compare
// with a widget's geometry.
QRect onScreen(QRect twips) {
    return pxRect(twips.x(), twips.y(), twips.width(), twips.height());
}

const QColor kRed(255, 0, 0);

}  // namespace

// Two forms serve all the tests. Placement and initial state are read from the unloaded one;
// focus, typing and painting use the loaded one, where text typed by one test is still there for
// the next. A test on the loaded form therefore sets its own focus and replaces the text it cares
// about.
class RowEditorsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        app::prepareApplication();
        unloaded_ = buildForm1(false);
        loaded_ = buildForm1(true);
        loaded_->show();
        // Key focus needs an active window, so the tests wait for it here; a failure in this slot
        // keeps the others from running.
        QVERIFY(QTest::qWaitForWindowActive(loaded_->window()));
    }
    // Whatever a test showed before, the loaded window is the active one.
    void init() {
        loaded_->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(loaded_->window()));
    }
    void cleanupTestCase() {
        unloaded_.reset();
        loaded_.reset();
    }

    // A window just shown has the keyboard's focus in the first box of the focus order.
    void firstFocusIsTheFirstBox() {
        // A form of its own, because other tests move the focus in the shared one.
        auto form = buildForm1(true);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form->window()));
        QCOMPARE(focusedControl()->objectName(), QStringLiteral("Combo1(0)"));
    }

    // One data row for each box, named after it, so a failure tells which box is wrong.
    void boxes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("initial");
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < 16; ++column) {
                const QString name = member(kColumns[column].array, row);
                QTest::newRow(qPrintable(name)) << name << boxTwips(row, column)
                                                << QString::fromLatin1(kColumns[column].initial);
            }
    }

    // As created, before the load routine: placed, editable, showing the initial text with an
    // empty list.
    void boxes() {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QString, initial);
        // The plain find gives the outer widget that the frame places; the typed find below gives
        // the combo box within it.
        QWidget* control = find(*unloaded_, name);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(control->geometry(), onScreen(twips));
        // The box is its combo box, whole.
        auto* box = find<QComboBox>(*unloaded_, name);
        // Relative to the outer widget, hence the origin at 0,0 and the full size.
        QCOMPARE(box->geometry(), QRect(QPoint(), control->size()));
        QVERIFY(box->isEditable());
        QCOMPARE(box->currentText(), initial);
        QCOMPARE(box->count(), 0);
        QCOMPARE(box->font().family(), QStringLiteral("宋体"));
        // At 96 dots per inch a point is 96/72 pixel, and 10.5 × 96 / 72 = 14.
        QCOMPARE(box->font().pixelSize(), 14);  // 10.5 pt
        QCOMPARE(control->parentWidget()->objectName(), QStringLiteral("Frame1"));
    }

    // An empty text marks a data row as an indicator; letters carry "R", "G" or "B". The test
    // picks its branch by that alone.
    void lettersAndIndicators_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("text");
        for (int row = 0; row < kRows; ++row)
            for (const Group& group : kGroups) {
                QTest::newRow(qPrintable(member(group.shape, row)))
                    << member(group.shape, row)
                    << QRect(group.shapeLeft, kIndicatorTop[row], 255, 255) << QString();
                for (int i = 0; i < 3; ++i) {
                    const QString name = member(group.letters[i], row);
                    // Label23 has tops of its own, the other letters share one list. Wrapping the
                    // names compares their characters; bare pointers would compare addresses.
                    const int top = QLatin1String(group.letters[i]) == QLatin1String("Label23")
                                        ? kLabel23Top[row]
                                        : kLetterTop[row];
                    QTest::newRow(qPrintable(name))
                        << name << QRect(group.letterLefts[i], top, 120, 240)
                        << QString(QLatin1Char("RGB"[i]));
                }
            }
    }

    void lettersAndIndicators() {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QString, text);
        if (text.isEmpty()) {
            // An indicator: a place the frame draws, no widget to take the focus.
            auto* indicator = find<toolkit::StateIndicator>(*unloaded_, name);
            QVERIFY2(indicator, qPrintable(name));
            QCOMPARE(indicator->geometry(), onScreen(twips));
            QCOMPARE(indicator->parent()->objectName(), QStringLiteral("Frame1"));
            // The untyped find looks among widgets only, so finding nothing proves that the
            // indicator is not one.
            QVERIFY(!find(*unloaded_, name));
            return;
        }
        // A letter: a place, a text and a font the frame draws, no widget to take the focus.
        auto* letter = find<toolkit::Letter>(*unloaded_, name);
        QVERIFY2(letter, qPrintable(name));
        QCOMPARE(letter->geometry(), onScreen(twips));
        QCOMPARE(letter->parent()->objectName(), QStringLiteral("Frame1"));
        QVERIFY(!find(*unloaded_, name));
        QCOMPARE(letter->text(), text);
        QCOMPARE(letter->font().family(), QStringLiteral("宋体"));
        QCOMPARE(letter->font().pixelSize(), 16);  // 12 pt
        // Its place is its text's own size, as a label sized to its caption.
        QCOMPARE(QFontMetrics(letter->font())
                     .boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::AlignTop, text)
                     .size(),
                 letter->geometry().size());
        // Qt's own interfaces cover widgets. For an object that is not one, a result here means
        // the program supplies the interface.
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(letter);
        QVERIFY(spoken);
        QCOMPARE(spoken->role(), QAccessible::StaticText);
        QCOMPARE(spoken->text(QAccessible::Name), text);
        QVERIFY(spoken->state().readOnly);
    }

    // Every box lies between the lines above and below its row and between two vertical
    // lines, as both are actually placed.
    void noBoxOverlapsAGridLine() {
        // Lines are told apart by shape: one pixel high is horizontal, all others count as
        // vertical.
        QList<const toolkit::GridLine*> horizontal, vertical;
        for (const toolkit::GridLine* line :
             unloaded_->window()->findChildren<toolkit::GridLine*>())
            (line->geometry().height() == 1 ? horizontal : vertical) << line;
        QCOMPARE(horizontal.size(), 19);
        // findChildren returns the lines in object order, not by position; the indexing below
        // needs them from top to bottom.
        std::sort(horizontal.begin(), horizontal.end(),
                  [](const toolkit::GridLine* a, const toolkit::GridLine* b) {
                      return a->geometry().y() < b->geometry().y();
                  });
        for (int row = 0; row < kRows; ++row) {
            const int above = horizontal[row + 1]->geometry().y(),
                      below = horizontal[row + 2]->geometry().y();
            for (int column = 0; column < 16; ++column) {
                const QString name = member(kColumns[column].array, row);
                const QRect box = find(*unloaded_, name)->geometry();
                // QRect's bottom() is the last pixel inside the box, so the strict comparison
                // means that box and line share no pixel row.
                QVERIFY2(box.top() > above && box.bottom() < below, qPrintable(name));
                QVERIFY2(box.right() < horizontal[0]->geometry().right(), qPrintable(name));
                int linesLeft = 0;
                for (const toolkit::GridLine* line : vertical) {
                    QVERIFY2(!line->geometry().intersects(box),
                             qPrintable(name + " crosses " + line->objectName()));
                    // Counts the vertical lines to the left. At least one is required, so a box
                    // outside the grid's left edge fails although it crosses nothing.
                    if (line->geometry().x() < box.left()) ++linesLeft;
                }
                QVERIFY2(linesLeft > 0, qPrintable(name));
            }
        }
    }

    // The whole cycle with real key events: Tab through all 272 boxes and around, then back.
    void tabWalksTheTable() {
        const QStringList order = focusOrder();
        auto* first = find(*loaded_, order.first());
        // The walk compares whole lists, so it must start from a known box, whatever an earlier
        // test focused.
        first->setFocus();
        QVERIFY(first->hasFocus());
        QStringList forwards;
        for (int i = 0; i < order.size(); ++i) {
            // The focus widget is asked for anew at each step, as every Tab moves it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forwards << focusedControl()->objectName();
        }
        // The start is not recorded, only where each Tab lands: the second box comes first, and
        // the last Tab wraps to the first box.
        QCOMPARE(forwards, order.mid(1) << order.first());
        QStringList backwards;
        // The forward walk ended on the first box, so the first Shift+Tab wraps to the last one
        // and the names come out in exact reverse.
        for (int i = 0; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            backwards << focusedControl()->objectName();
        }
        QStringList reversed(order.rbegin(), order.rend());
        QCOMPARE(backwards, reversed);
    }

    // The turns of the path as single steps: rightwards in row 0, down in the same column at its
    // end, leftwards afterwards. A break there is named directly instead of showing as two unequal
    // long lists.
    void tabEdgeCases_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("end of row 0") << "Combo16(0)"
                                      << "Combo16(1)";
        QTest::newRow("row 1 leftwards") << "Combo2(1)"
                                         << "Combo1(1)";
        QTest::newRow("row 1 to row 2") << "Combo1(1)"
                                        << "Combo16(2)";
        QTest::newRow("row 0 rightwards") << "Combo4(0)"
                                          << "Combo5(0)";
        QTest::newRow("last box wraps") << "Combo1(16)"
                                        << "Combo1(0)";
    }

    void tabEdgeCases() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        find(*loaded_, from)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusedControl()->objectName(), to);
    }

    // Samples that a combo box might alter. An editable QComboBox completes inline by default and
    // ignores case, which could turn "25" into "255" or "ff" into a listed upper-case code; "300"
    // and "abc" probe for range or digit checks.
    void typedTextStaysAsTyped_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::newRow("above 255") << "Combo5(3)"
                                   << "300";
        QTest::newRow("letters") << "Combo9(7)"
                                 << "abc";
        QTest::newRow("prefix of 255") << "Combo16(16)"
                                       << "25";
        QTest::newRow("code in lower case") << "Combo1(0)"
                                            << "ff";
        QTest::newRow("prefix of 1.05S") << "Combo3(5)"
                                         << "1.0";
        QTest::newRow("CJK") << "Combo4(2)"
                             << "开关";
    }

    void typedTextStaysAsTyped() {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        auto* box = find<QComboBox>(*loaded_, name);
        // Taken before typing, for the comparison at the end.
        const QStringList before = entries(box);
        box->setFocus();
        // Selects the present text so that the first typed character replaces it.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        typeText(box, typed);
        QCOMPARE(box->currentText(), typed);
        // Return is a separate risk: by default QComboBox adds the entered text to its list or
        // selects a matching entry.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->currentText(), typed);
        QTest::keyClick(box, Qt::Key_Tab);
        // Makes sure that the focus really left, so the next line tests the text after editing has
        // ended.
        QVERIFY(QApplication::focusWidget() != box);
        QCOMPARE(box->currentText(), typed);
        // Typed text must not have become a new entry.
        QCOMPARE(entries(box), before);
    }

    // Indicators are pure red without an outline, whatever the colour boxes hold.
    void indicatorsStayRed() {
        QWidget* frame = find(*loaded_, QStringLiteral("Frame1"));
        // The same row is checked before and after its boxes change. It keeps "1" in its colour
        // boxes afterwards.
        const int row = 5;
        checkIndicators(frame, row);
        // Columns 4 to 15 are Combo5 to Combo16, the colour boxes.
        for (int column = 4; column < 16; ++column) {
            auto* box = find<QComboBox>(*loaded_, member(kColumns[column].array, row));
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Down);  // first entry, "0"
            QTest::keyClick(box, Qt::Key_Down);  // "1"
            QCOMPARE(box->currentText(), QStringLiteral("1"));
        }
        checkIndicators(frame, row);
    }

    // A screen reader hears each box by its place: its combo box's accessible name.
    void accessibleNames() {
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < 16; ++column) {
                QWidget* box = find(*loaded_, member(kColumns[column].array, row));
                QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(
                    find<QComboBox>(*loaded_, member(kColumns[column].array, row)));
                // Checked before use, since a query without a result gives null.
                QVERIFY(spoken);
                const QString expected = QString::fromUtf8(kCaptions[row].caption) +
                                         QLatin1Char(' ') +
                                         QString::fromUtf8(kColumns[column].spoken);
                QCOMPARE(spoken->text(QAccessible::Name), expected);
                // The outer widget must carry the same name as its combo box.
                QCOMPARE(box->accessibleName(), expected);
            }
        // One name written out in full. The loop builds its expectation from the layout tables, so
        // this also pins the tables and the way the parts are joined.
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(
            find<QComboBox>(*loaded_, QStringLiteral("Combo3(5)")));
        QCOMPARE(spoken->text(QAccessible::Name), QStringLiteral("门牌灯红色闪烁 过程时间"));
    }

  private:
    // Typing as a keyboard or input method delivers it: one key event per character.
    static void typeText(QWidget* widget, const QString& text) {
        // Goes by UTF-16 unit, so a character beyond the basic plane would arrive as two events;
        // the samples here have none.
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            // sendEvent delivers at once and does not take ownership. The events can live on the
            // stack, and the text is up to date on return.
            QApplication::sendEvent(widget, &press);
            QApplication::sendEvent(widget, &release);
        }
    }

    static void checkIndicators(QWidget* frame, int row) {
        // The grabbed image has the frame's origin, so the indicators' positions in the frame
        // serve as pixel positions. RGB32 has no transparency, which keeps the colour comparisons
        // exact.
        const QImage image = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (const Group& group : kGroups) {
            const QRect circle = onScreen(QRect(group.shapeLeft, kIndicatorTop[row], 255, 255));
            QCOMPARE(image.pixelColor(circle.center()), kRed);
            // The corners of the square lie outside the disc: the frame's own background.
            const QColor background = image.pixelColor(circle.topLeft());
            // Were both colours equal, the pixel test below would pass for a plain red square and
            // the count would tell nothing.
            QVERIFY(background != kRed);
            int red = 0;
            for (int y = circle.top(); y <= circle.bottom(); ++y)
                for (int x = circle.left(); x <= circle.right(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    // Only two colours are allowed, so an outline or a smoothed edge fails at its
                    // first blended pixel.
                    QVERIFY2(
                        pixel == kRed || pixel == background,
                        qPrintable(QStringLiteral("%1 at %2,%3").arg(pixel.name()).arg(x).arg(y)));
                    red += pixel == kRed;
                }
            // A disc fills about pi/4 of its square.
            QVERIFY(red > circle.width() * circle.height() * 0.7);
            // pi/4 is about 0.785, and the bounds leave room for the stepped edge. In a square of
            // 17 by 17 pixels, 289 in all, a disc covers about 227 and must have from 203 to 245.
            QVERIFY(red < circle.width() * circle.height() * 0.85);
        }
    }

    // Built without the load routine and never shown or typed into, so checks of the initial state
    // hold in any order of tests.
    std::unique_ptr<toolkit::Form> unloaded_;
    // Shown for the whole run and made active again before each test, because key events and focus
    // depend on it.
    std::unique_ptr<toolkit::Form> loaded_;
};

QTEST_MAIN(RowEditorsTest)
#include "test_row_editors.moc"
