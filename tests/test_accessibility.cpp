// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// What a screen reader is told of the table: one object per box, named by its place whatever it
// holds, the frame a table of them with its row and column headers, nothing else of the frame.
#include <QAbstractItemView>
#include <QAccessible>
#include <QLineEdit>
#include <QSet>
#include <QtTest>

#include "support.h"

using namespace testing_support;

namespace {

const char* const kCaptions[] = {
    "上电",           "服务",           "取消服务",       "门牌灯熄灭",     "门牌灯红色常亮",
    "门牌灯红色闪烁", "门牌灯绿色常亮", "门牌灯绿色闪烁", "门牌灯蓝色常亮", "门牌灯蓝色闪烁",
    "门牌灯黄色常亮", "门牌灯紫色常亮", "门牌灯紫色闪烁", "门牌灯青色常亮", "门牌灯青色闪烁",
    "门牌灯白色常亮", "门牌灯白色闪烁"};
const char* const kHeaders[] = {"控制指令", "状态步数", "过程时间", "蜂鸣器",  "状态1 R", "状态1 G",
                                "状态1 B",  "状态2 R",  "状态2 G",  "状态2 B", "状态3 R", "状态3 G",
                                "状态3 B",  "状态4 R",  "状态4 G",  "状态4 B"};

QString place(int row, int column) {
    return QString::fromUtf8(kCaptions[row]) + QLatin1Char(' ') +
           QString::fromUtf8(kHeaders[column]);
}

// Every accessible object under the window, as a screen reader walks it.
void collect(QAccessibleInterface* node, QList<QAccessibleInterface*>& all) {
    all << node;
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* child = node->child(i)) collect(child, all);
}

QStringList labelNames(QAccessibleInterface* cell) {
    QStringList names;
    for (const auto& [label, relation] : cell->relations(QAccessible::Label))
        names << label->text(QAccessible::Name);
    return names;
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        form_ = buildForm1(true);
        QVERIFY(showWholeTable(*form_));
        frame_ = QAccessible::queryAccessibleInterface(find(*form_, QStringLiteral("Frame1")));
        QVERIFY(frame_);
        table_ = frame_->tableInterface();
        QVERIFY(table_);
    }
    void cleanup() { form_.reset(); }

    // Each box says its place, holds its text as its value, and is a cell of the frame's table;
    // the same before its first use and after a pick and a typed value, in boxes of every kind
    // of column.
    void boxesSayTheirPlace_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("上电 控制指令") << 0 << 0;
        QTest::newRow("上电 状态2 R") << 0 << 7;
        QTest::newRow("服务 蜂鸣器") << 1 << 3;
        QTest::newRow("门牌灯白色闪烁 状态4 B") << 16 << 15;
    }
    void boxesSayTheirPlace() {
        QFETCH(int, row);
        QFETCH(int, column);
        toolkit::Box& box = form_->box(qPrintable(QStringLiteral("Combo%1").arg(column + 1)), row);
        const auto check = [&](const QString& value) {
            QAccessibleInterface* cell = table_->cellAt(row, column);
            QVERIFY(cell);
            QCOMPARE(cell->object(), &box.comboBox());
            QCOMPARE(cell->role(), QAccessible::ComboBox);
            QCOMPARE(cell->text(QAccessible::Name), place(row, column));
            QCOMPARE(cell->text(QAccessible::Value), value);
            QVERIFY(cell->text(QAccessible::Description).isEmpty());
            QVERIFY(cell->state().editable);
            QCOMPARE(cell->parent(), frame_);
            QCOMPARE(frame_->child(frame_->indexOfChild(cell)), cell);
            QAccessibleTableCellInterface* inTable = cell->tableCellInterface();
            QVERIFY(inTable);
            QCOMPARE(inTable->rowIndex(), row);
            QCOMPARE(inTable->columnIndex(), column);
            QCOMPARE(inTable->table(), frame_);
            QCOMPARE(inTable->rowHeaderCells().size(), 1);
            QCOMPARE(inTable->rowHeaderCells().front()->text(QAccessible::Name),
                     QString::fromUtf8(kCaptions[row]));
            QCOMPARE(inTable->columnHeaderCells().size(), 1);
            QCOMPARE(inTable->columnHeaderCells().front()->text(QAccessible::Name),
                     QString::fromUtf8(kHeaders[column]));
            QCOMPARE(inTable->columnHeaderCells().front()->role(), QAccessible::ColumnHeader);
            // Orca would read only the first of several labels, and the name is the place.
            QVERIFY(labelNames(cell).isEmpty());
            // The box around the combo box is no second object: no name, not shown, no focus.
            QAccessibleInterface* wrapper = QAccessible::queryAccessibleInterface(&box);
            QVERIFY(wrapper->text(QAccessible::Name).isEmpty());
            QVERIFY(wrapper->state().invisible);
            QVERIFY(!wrapper->state().focused);
            QCOMPARE(frame_->indexOfChild(wrapper), -1);
        };
        const QString initial = box.comboBox().currentText();
        check(initial);
        if (QTest::currentTestFailed()) return;

        QComboBox& comboBox = box.comboBox();
        comboBox.setFocus();
        QTRY_VERIFY(comboBox.hasFocus());
        QVERIFY(table_->cellAt(row, column)->state().focused);
        QTest::keyClick(&comboBox, Qt::Key_Down);  // picks an entry (the buzzer's "关" or "0")
        const QString picked = comboBox.currentText();
        QVERIFY(picked != initial);
        check(picked);
        if (QTest::currentTestFailed()) return;
        comboBox.lineEdit()->selectAll();
        QTest::keyClicks(comboBox.lineEdit(), QStringLiteral("1A"));
        check(QStringLiteral("1A"));
    }

    // Whatever the boxes hold, no two say the same; and no object of the window but the frame
    // is called after the frame's caption.
    void namesAreUnique() {
        for (int row : {0, 5, 9})
            for (int column : {0, 7, 8})
                form_->box(qPrintable(QStringLiteral("Combo%1").arg(column + 1)), row)
                    .setEditText(QStringLiteral("3"));
        QList<QAccessibleInterface*> all;
        collect(QAccessible::queryAccessibleInterface(form_->window()), all);
        QSet<QString> places;
        int boxes = 0, captionNamed = 0;
        for (QAccessibleInterface* node : all) {
            const QString name = node->text(QAccessible::Name);
            if (name == QStringLiteral("设置")) ++captionNamed;
            if (node->role() != QAccessible::ComboBox) continue;
            ++boxes;
            places.insert(name);
            QVERIFY(qobject_cast<QComboBox*>(node->object()));
        }
        QCOMPARE(boxes, 272);
        QCOMPARE(places.size(), 272);
        QCOMPARE(captionNamed, 1);
        QVERIFY(!all.contains(
            QAccessible::queryAccessibleInterface(find(*form_, QStringLiteral("Label13(3)")))));
        // Indicators and grid lines are no widgets, nothing a screen reader is told of or finds.
        for (QObject* drawn :
             {static_cast<QObject*>(
                  find<toolkit::StateIndicator>(*form_, QStringLiteral("Shape2(3)"))),
              static_cast<QObject*>(find<toolkit::GridLine>(*form_, QStringLiteral("Line9")))}) {
            QVERIFY(drawn);
            QVERIFY(!QAccessible::queryAccessibleInterface(drawn));
        }
        // A box is left out, and if asked for all the same, called nothing.
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(
            find<toolkit::Box>(*form_, QStringLiteral("Combo2(3)")));
        QVERIFY(box);
        QVERIFY(!all.contains(box));
        QVERIFY(box->text(QAccessible::Name).isEmpty());
        QVERIFY(box->state().invisible);
    }

    // The frame is a table of 17 function rows by 16 columns, with the headers as a screen
    // reader's table commands read them.
    void frameIsATable() {
        QCOMPARE(frame_->role(), QAccessible::Table);
        QCOMPARE(frame_->text(QAccessible::Name), QStringLiteral("设置"));
        QCOMPARE(table_->rowCount(), 17);
        QCOMPARE(table_->columnCount(), 16);
        for (int column = 0; column < 16; ++column)
            QCOMPARE(table_->columnDescription(column), QString::fromUtf8(kHeaders[column]));
        for (int row = 0; row < 17; ++row)
            QCOMPARE(table_->rowDescription(row), QString::fromUtf8(kCaptions[row]));
        QVERIFY(!table_->cellAt(17, 0));
        QVERIFY(!table_->cellAt(0, 16));
        // A cell's index among the frame's children gives back its row and column.
        QAccessibleInterface* cell = table_->cellAt(9, 12);
        const int index = frame_->indexOfChild(cell);
        QCOMPARE(index, 9 * 16 + 12);
        QCOMPARE(frame_->child(index)->tableCellInterface()->rowIndex(), 9);
        QCOMPARE(frame_->child(index)->object(), &form_->box("Combo13", 9).comboBox());
        // Headers stand where their captions are shown.
        QAccessibleInterface* header = cell->tableCellInterface()->columnHeaderCells().front();
        QCOMPARE(header->rect().topLeft(),
                 find(*form_, QStringLiteral("Label18"))->mapToGlobal(QPoint(0, 0)));
        QCOMPARE(header->parent(), frame_);
        QVERIFY(frame_->indexOfChild(header) >= 272);
    }

    // Opening a list makes the box's entry the list's current one, which a screen reader is
    // told of (over AT-SPI: tests/e2e_atspi.sh); a typed text that is no entry leaves the list
    // as Qt opens it.
    void openListSaysTheEntry() {
        QComboBox& comboBox = form_->box("Combo8", 0).comboBox();
        comboBox.setFocus();
        QTRY_VERIFY(comboBox.hasFocus());
        comboBox.setEditText(QStringLiteral("200"));
        QTest::keyClick(&comboBox, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(comboBox.view()->isVisible());
        QCOMPARE(comboBox.view()->currentIndex().row(), 200);
        QCOMPARE(comboBox.currentText(), QStringLiteral("200"));
        QVERIFY(table_->cellAt(0, 7)->state().expanded);
        QCOMPARE(table_->cellAt(0, 7)->childCount(), 2);
        comboBox.hidePopup();
        QTRY_VERIFY(!comboBox.view()->isVisible());

        // Escape leaves the box's text as it was.
        QTest::keyClick(comboBox.view(), Qt::Key_Escape);
        QTRY_VERIFY(!comboBox.view()->isVisible());
        QCOMPARE(comboBox.currentText(), QStringLiteral("200"));

        comboBox.setEditText(QStringLiteral("300"));
        QTest::keyClick(&comboBox, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(comboBox.view()->isVisible());
        QCOMPARE(comboBox.view()->currentIndex().row(), 200);
        QCOMPARE(comboBox.currentText(), QStringLiteral("300"));
        comboBox.hidePopup();
    }

  private:
    std::unique_ptr<toolkit::Form> form_;
    QAccessibleInterface* frame_ = nullptr;
    QAccessibleTableInterface* table_ = nullptr;
};

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
