// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The load routine: the lists every box receives, the order of its calls, its counters and its
// failures.
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QtTest>
#include <map>
#include <memory>
#include <vector>

#include "support.h"
#include "table/choice_lists.h"
#include "toolkit/form_boxes.h"

using namespace testing_support;

namespace {

constexpr int kRows = 17;

QStringList hexCodes() {
    QStringList list;
    const char* digits = "0123456789ABCDEF";
    for (int v = 0; v < 256; ++v)
        list << QString(QLatin1Char(digits[v / 16])) + QLatin1Char(digits[v % 16]);
    return list;
}

QStringList decimals(int from, int to) {
    QStringList list;
    for (int v = from; v <= to; ++v) list << QString::number(v);
    return list;
}

// Written out by hand so that a formatting fault of the routine cannot hide here.
QStringList processTimes() {
    QStringList list;
    for (int ms = 50; ms < 1000; ms += 50) list << QStringLiteral("%1ms").arg(ms);
    for (int centis = 100; centis <= 1000; centis += 5) {
        QString text = QString::number(centis / 100);
        const int fraction = centis % 100;
        if (fraction) text += QLatin1Char('.') + QString::number(fraction).rightJustified(2, '0');
        if (text.contains(QLatin1Char('.')) && text.endsWith(QLatin1Char('0'))) text.chop(1);
        list << text + QLatin1Char('S');
    }
    return list;
}

// Records the box operations, in order, as "append Combo1(0) 00" and "clear Combo1(0)".
class RecordingBoxes final : public toolkit::BoxOperations {
  public:
    QStringList calls;
    void appendEntry(std::string_view array, int row, const QString& text) override {
        calls << QStringLiteral("append %1 %2").arg(name(array, row), text);
    }
    void setEditText(std::string_view array, int row, const QString& text) override {
        calls << (text.isEmpty() ? QStringLiteral("clear %1").arg(name(array, row))
                                 : QStringLiteral("set %1 %2").arg(name(array, row), text));
    }

  private:
    static QString name(std::string_view array, int row) {
        return QStringLiteral("%1(%2)").arg(QString::fromUtf8(array.data(), array.size())).arg(row);
    }
};

// Fails the n-th operation, as a box that cannot take an entry would.
class FailingBoxes final : public toolkit::BoxOperations {
  public:
    explicit FailingBoxes(int failAt) : failAt_(failAt) {}
    int calls = 0;
    void appendEntry(std::string_view, int, const QString&) override { next(); }
    void setEditText(std::string_view, int, const QString&) override { next(); }

  private:
    void next() {
        if (++calls == failAt_) throw toolkit::RuntimeError(QStringLiteral("box refused"));
    }
    int failAt_;
};

}  // namespace

class ChoiceListsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        app::prepareApplication();
        form_ = buildForm1(true);
    }
    void cleanupTestCase() { form_.reset(); }

    void lists_data() {
        QTest::addColumn<QString>("array");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("control command") << "Combo1" << hexCodes();
        QTest::newRow("step count") << "Combo2" << decimals(1, 4);
        QTest::newRow("process time") << "Combo3" << processTimes();
        QTest::newRow("buzzer") << "Combo4" << QStringList{"关", "开"};
        for (int column = 5; column <= 16; ++column) {
            const QString array = QStringLiteral("Combo%1").arg(column);
            QTest::newRow(qPrintable(array)) << array << decimals(0, 255);
        }
    }

    // Every row of every column: the whole list, and the box left empty with nothing chosen.
    void lists() {
        QFETCH(QString, array);
        QFETCH(QStringList, expected);
        for (int row = 0; row < kRows; ++row) {
            auto* box = find<QComboBox>(*form_, member(qPrintable(array), row));
            QVERIFY(box);
            QCOMPARE(entries(box), expected);
            QCOMPARE(box->currentText(), QString());
            QCOMPARE(box->currentIndex(), -1);
        }
    }

    void edgeCases() {
        const QStringList codes = entries(find<QComboBox>(*form_, "Combo1(9)"));
        QCOMPARE(codes.size(), 256);
        QCOMPARE(codes[10], QStringLiteral("0A"));
        QCOMPARE(codes[15], QStringLiteral("0F"));
        QCOMPARE(codes[16], QStringLiteral("10"));
        QCOMPARE(codes.last(), QStringLiteral("FF"));
        for (const QString& code : codes) QCOMPARE(code.size(), 2);

        const QStringList colours = entries(find<QComboBox>(*form_, "Combo12(4)"));
        QCOMPARE(colours[10], QStringLiteral("10"));
        QVERIFY(colours.indexOf("2") < colours.indexOf("10"));

        const QStringList times = entries(find<QComboBox>(*form_, "Combo3(5)"));
        QCOMPARE(times.size(), 200);
        QCOMPARE(times[18], QStringLiteral("950ms"));
        QCOMPARE(times[19], QStringLiteral("1S"));
        QCOMPARE(times[20], QStringLiteral("1.05S"));
        QCOMPARE(times.last(), QStringLiteral("10S"));
        QVERIFY(times.indexOf("50ms") < times.indexOf("100ms"));
        for (const QString& time : times) {
            if (time.endsWith(QLatin1String("ms")))
                QVERIFY2(time.chopped(2).toInt() < 1000, qPrintable(time));
            else if (time.contains(QLatin1Char('.')))
                QVERIFY2(!time.chopped(1).endsWith(QLatin1Char('0')), qPrintable(time));
        }
        int all = 0;
        for (int column = 1; column <= 16; ++column)
            all += find<QComboBox>(*form_,
                                   member(qPrintable(QStringLiteral("Combo%1").arg(column)), 0))
                       ->count();
        QCOMPARE(all, 3532 + 2);
    }

    // Boxes at rest share the ids of lists that begin alike; each box still ends with exactly
    // its own entries, in its own order, whatever the others were given before or after. "+"
    // makes the box's combo box at that point.
    void listsThatBeginAlike_data() {
        QTest::addColumn<QStringList>("calls");  // "row text" or "row +"
        QTest::newRow("rows in turn") << QStringList{"0 a", "1 a", "2 a", "0 b", "1 b", "2 b"};
        QTest::newRow("other turns") << QStringList{"0 a", "1 a", "2 a", "0 b", "1 b", "2 x",
                                                    "0 c", "1 d", "2 b", "3 x", "3 a"};
        QTest::newRow("a shorter list later")
            << QStringList{"0 a", "0 b", "0 c", "1 a", "1 b", "1 z", "2 a", "2 b", "2 c", "2 d"};
        QTest::newRow("a combo box made midway")
            << QStringList{"0 a", "1 a", "0 +", "0 b", "1 b", "1 c", "2 a", "2 b", "2 c", "2 +"};
        QTest::newRow("the same text twice") << QStringList{"0 a", "0 a", "1 a", "1 b", "1 a"};
    }
    void listsThatBeginAlike() {
        QFETCH(QStringList, calls);
        auto form = buildForm1(false);
        toolkit::FormBoxes boxes(*form);
        std::map<int, QStringList> expected;
        for (const QString& call : calls) {
            const int row = call.section(QLatin1Char(' '), 0, 0).toInt();
            const QString text = call.section(QLatin1Char(' '), 1);
            if (text == QLatin1String("+")) {
                QVERIFY(find<QComboBox>(*form, member("Combo9", row)));
                continue;
            }
            boxes.appendEntry("Combo9", row, text);
            expected[row] << text;
        }
        for (const auto& [row, list] : expected)
            QCOMPARE(entries(find<QComboBox>(*form, member("Combo9", row))), list);
    }

    // Picking an entry with the keyboard shows exactly its text.
    void choosingAnEntry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("downs");
        QTest::addColumn<QString>("shown");
        QTest::newRow("process time") << "Combo3(5)" << 21 << "1.05S";
        QTest::newRow("code") << "Combo1(0)" << 11 << "0A";
        QTest::newRow("colour") << "Combo16(16)" << 256 << "255";
        QTest::newRow("buzzer") << "Combo4(2)" << 2 << "开";
    }

    void choosingAnEntry() {
        QFETCH(QString, name);
        QFETCH(int, downs);
        QFETCH(QString, shown);
        auto* box = find<QComboBox>(*form_, name);
        for (int i = 0; i < downs; ++i) QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->currentText(), shown);
        QCOMPARE(box->lineEdit()->text(), shown);
        QCOMPARE(box->currentIndex(), downs - 1);
    }

    // The list opened after the load shows every entry, in the box's font.
    void popupShowsTheWholeList() {
        auto* box = find<QComboBox>(*form_, "Combo3(11)");
        box->showPopup();
        QAbstractItemView* view = box->view();
        QTRY_VERIFY(view->isVisible());
        QCOMPARE(view->model()->rowCount(view->rootIndex()), 200);
        QCOMPARE(view->model()->index(20, 0).data().toString(), QStringLiteral("1.05S"));
        QCOMPARE(view->font().family(), QStringLiteral("宋体"));
        QCOMPARE(view->font().pixelSize(), 14);  // 10.5 pt
        QVERIFY(view->visualRect(view->model()->index(0, 0)).isValid());
        box->hidePopup();
        QCOMPARE(box->currentText(), QString());
    }

    // A list's listeners (views, spies) come and go in any number, and the list still knows
    // whether it has a view. Qt keeps one connection lock for many objects: among a few hundred
    // listeners some share the list's, and a listener that goes tells the list with its own lock
    // held. A list that asked for its listeners then would wait on that lock for ever.
    void listenersComeAndGo() {
        toolkit::ChoiceBox box(nullptr);
        QVERIFY(!box.listHasView());
        std::vector<std::unique_ptr<QObject>> listeners;
        for (int i = 0; i < 1000; ++i) {
            listeners.push_back(std::make_unique<QObject>());
            connect(box.model(), &QAbstractItemModel::rowsInserted, listeners.back().get(), [] {});
        }
        QVERIFY(box.listHasView());
        while (listeners.size() > 1) listeners.pop_back();
        QVERIFY(box.listHasView());
        listeners.clear();
        QVERIFY(!box.listHasView());
        box.appendEntry(QStringLiteral("0"));
        QCOMPARE(entries(&box), QStringList{QStringLiteral("0")});
    }

    // Appending never changes what a box shows, whether or not its list was opened before.
    void appendKeepsTheEditText_data() {
        QTest::addColumn<bool>("opened");
        QTest::newRow("list never opened") << false;
        QTest::newRow("list opened before") << true;
    }

    void appendKeepsTheEditText() {
        QFETCH(bool, opened);
        auto form = buildForm1(false);
        auto* box = find<QComboBox>(*form, "Combo7(2)");
        if (opened) QVERIFY(box->view());
        QSignalSpy inserted(box->model(), &QAbstractItemModel::rowsInserted);
        toolkit::FormBoxes boxes(*form);
        boxes.appendEntry("Combo7", 2, QString());  // an empty entry too
        boxes.appendEntry("Combo7", 2, "0");
        boxes.appendEntry("Combo7", 2, "1");
        QCOMPARE(box->currentText(), QStringLiteral("255"));
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(entries(box), QStringList({"", "0", "1"}));
        if (opened) QCOMPARE(inserted.size(), 3);  // an open list's view is kept up to date
        boxes.setEditText("Combo7", 2, {});
        QCOMPARE(box->currentText(), QString());
        QCOMPARE(box->currentIndex(), -1);
    }

    void orderOfCalls() {
        RecordingBoxes boxes;
        table::loadChoiceLists(boxes);
        const QStringList& calls = boxes.calls;
        QCOMPARE(calls.size(), 2 * (60044 + 34));
        const QStringList start{
            "append Combo1(0) 00", "clear Combo1(0)",     "append Combo5(0) 0",
            "append Combo6(0) 0",  "append Combo7(0) 0",  "clear Combo5(0)",
            "clear Combo6(0)",     "clear Combo7(0)",     "append Combo8(0) 0",
            "append Combo9(0) 0",  "append Combo10(0) 0", "clear Combo8(0)",
            "clear Combo9(0)",     "clear Combo10(0)",
        };
        QCOMPARE(calls.mid(0, start.size()), start);
        // 2 + 4 * 6 calls a row: row 1 follows row 0 before the next value.
        const int perRow = 26;
        QCOMPARE(calls[perRow], QStringLiteral("append Combo1(1) 00"));
        QCOMPARE(calls[perRow * 16 + 25], QStringLiteral("clear Combo16(16)"));
        QCOMPARE(calls[perRow * 17], QStringLiteral("append Combo1(0) 01"));
        const int steps = perRow * 17 * 256;
        QCOMPARE(calls[steps - 1], QStringLiteral("clear Combo16(16)"));
        QCOMPARE(calls.mid(steps, 4), QStringList({"append Combo2(0) 1", "clear Combo2(0)",
                                                   "append Combo2(1) 1", "clear Combo2(1)"}));
        const int times = steps + 2 * 17 * 4;
        QCOMPARE(calls[times - 2], QStringLiteral("append Combo2(16) 4"));
        QCOMPARE(calls.mid(times, 2), QStringList({"append Combo3(0) 50ms", "clear Combo3(0)"}));
        QCOMPARE(calls[times + 2 * 17 * 20], QStringLiteral("append Combo3(0) 1.05S"));
        const int buzzer = times + 2 * 17 * 200;
        QCOMPARE(calls[buzzer - 2], QStringLiteral("append Combo3(16) 10S"));
        QCOMPARE(calls.mid(buzzer, 2), QStringList({"append Combo4(0) 关", "clear Combo4(0)"}));
        QCOMPARE(calls.last(), QStringLiteral("clear Combo4(16)"));
        // The routine only ever clears: it never sets a text of its own.
        for (int i = 0; i < calls.size(); ++i) QVERIFY(!calls[i].startsWith(QLatin1String("set")));
    }

    // Seconds are written with the user's decimal separator, as the load routine finds it in
    // Qt's default locale; milliseconds and every other entry have no separator.
    void processTimesFollowTheLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("separator");
        QTest::newRow("C") << QLocale::c() << ".";
        QTest::newRow("zh_CN") << QLocale(QLocale::Chinese, QLocale::China) << ".";
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << ",";
        QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France) << ",";
    }

    void processTimesFollowTheLocale() {
        QFETCH(QLocale, locale);
        QFETCH(QString, separator);
        const QLocale saved;
        QLocale::setDefault(locale);
        RecordingBoxes boxes;
        table::loadChoiceLists(boxes);
        QLocale::setDefault(saved);

        QCOMPARE(table::processTimeText(table::Int16{1050}, locale), "1" + separator + "05S");
        QCOMPARE(table::processTimeText(table::Int16{1000}, locale), QStringLiteral("1S"));
        QCOMPARE(table::processTimeText(table::Int16{950}, locale), QStringLiteral("950ms"));
        QStringList times;
        for (const QString& call : boxes.calls)
            if (call.startsWith(QLatin1String("append Combo3(7) ")))
                times << call.mid(QStringLiteral("append Combo3(7) ").size());
        QStringList expected = processTimes();
        expected.replaceInStrings(QStringLiteral("."), separator);
        QCOMPARE(times, expected);
        // No other list has a separator of any kind.
        for (const QString& call : boxes.calls)
            if (!call.contains(QLatin1String("Combo3(")))
                QVERIFY2(!call.contains(QLatin1Char(',')) && !call.contains(QLatin1Char('.')),
                         qPrintable(call));
    }

    void checkedInt16() {
        using table::Int16;
        QVERIFY_THROWS_EXCEPTION(table::OverflowError, Int16{32767} + Int16{1});
        QVERIFY_THROWS_EXCEPTION(table::OverflowError, Int16{-32768} + Int16{-1});
        QVERIFY_THROWS_EXCEPTION(table::OverflowError, Int16{50} * Int16{656});
        QVERIFY_THROWS_EXCEPTION(table::OverflowError, Int16{40000});
        QCOMPARE((Int16{50} * Int16{200}).value(), 10000);
        QCOMPARE((Int16{32766} + Int16{1}).value(), 32767);
        // An overflow is a run-time error like any other: the layer reports it.
        QVERIFY_THROWS_EXCEPTION(toolkit::RuntimeError, Int16{32767} + Int16{1});
    }

    void failedOperationStopsTheRoutine_data() {
        QTest::addColumn<int>("failAt");
        QTest::newRow("first append") << 1;
        QTest::newRow("first clear") << 2;
        QTest::newRow("in the step counts") << 26 * 17 * 256 + 3;
        QTest::newRow("last clear") << 2 * (60044 + 34);
    }

    void failedOperationStopsTheRoutine() {
        QFETCH(int, failAt);
        FailingBoxes boxes(failAt);
        QVERIFY_THROWS_EXCEPTION(toolkit::RuntimeError, table::loadChoiceLists(boxes));
        QCOMPARE(boxes.calls, failAt);
    }

    // Over a form's own boxes the routine finds a column's array once, yet an array that is
    // missing still fails at the very call that first names it: the calls before it were made.
    void missingArrayFailsWhereFirstNamed() {
        const toolkit::FormDescription whole = form1::description();
        toolkit::FormDescription lacking = whole;
        std::vector<toolkit::ControlSpec> kept;
        for (auto controls : whole.controls)
            for (const toolkit::ControlSpec& control : controls)
                if (control.name != "Combo9") kept.push_back(control);
        lacking.controls = {kept};
        lacking.table = {};
        toolkit::Form form(lacking);
        toolkit::FormBoxes boxes(form);
        try {
            table::loadChoiceLists(boxes);
            QFAIL("the routine went on without Combo9");
        } catch (const toolkit::RuntimeError& error) {
            QCOMPARE(QString::fromStdString(error.what()),
                     QStringLiteral("Control array Combo9 does not exist"));
        }
        // Row 0 of the first value: the control command, then Combo5 to Combo7 appended and
        // cleared, then Combo8 appended; Combo9 comes next.
        for (const char* made : {"Combo1(0)", "Combo5(0)", "Combo8(0)"}) {
            auto* box = find<QComboBox>(form, made);
            QVERIFY2(box, made);
            QCOMPARE(entries(box).size(), 1);
        }
        QCOMPARE(entries(find<QComboBox>(form, "Combo1(1)")).size(), 0);
        QCOMPARE(entries(find<QComboBox>(form, "Combo10(0)")).size(), 0);
    }

  private:
    std::unique_ptr<toolkit::Form> form_;
};

QTEST_MAIN(ChoiceListsTest)
#include "test_choice_lists.moc"
