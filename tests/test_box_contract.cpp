// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// A box keeps the contract of the widget it stands for, before and after its combo box is
// made: whatever is typed or pasted stays whole, its size hints are a plain combo box's, what a
// screen reader is told of the box reaches its combo box, and the combo box can be found by
// the box's name. The entry texts the boxes share are told apart by their characters.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QtTest>

#include "support.h"
#include "toolkit/choice_box.h"

using namespace testing_support;
using toolkit::Box;

namespace {

// Longer than QLineEdit's default maximum length of 32,767 characters, and not all alike.
QString longText() {
    QString text;
    for (int i = 0; text.size() < 51200; ++i) text += QString::number(i % 1000) + QLatin1Char(' ');
    return text;
}

}  // namespace

class BoxContractTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        app::prepareApplication();
        form_ = buildForm1(true);
        QVERIFY(showWholeTable(*form_));
    }

    void cleanup() { form_.reset(); }

    // A long text set on a box before its first use, then a long paste into its edit field,
    // read back whole.
    void longTextStaysWhole_data() {
        QTest::addColumn<bool>("setBeforeFirstUse");
        QTest::newRow("set before first use, then pasted") << true;
        QTest::newRow("pasted after first use") << false;
    }

    void longTextStaysWhole() {
        QFETCH(bool, setBeforeFirstUse);
        const QString text = longText();
        QVERIFY(text.size() > 32767);
        Box* box = untouchedBox(QStringLiteral("Combo2(4)"));
        QVERIFY(box);
        if (setBeforeFirstUse) box->setEditText(text);
        QComboBox& comboBox = box->comboBox();
        if (setBeforeFirstUse) QCOMPARE(comboBox.currentText(), text);

        const QString pasted = QStringLiteral("x") + text;
        QApplication::clipboard()->setText(pasted);
        comboBox.setFocus(Qt::TabFocusReason);
        QTest::keyClick(comboBox.lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(comboBox.lineEdit(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(comboBox.lineEdit()->text().size(), pasted.size());
        QCOMPARE(comboBox.currentText(), pasted);
    }

    // The shared texts compare characters: a caller that reuses one buffer for its next text
    // gets that text's id, and the texts kept are not the caller's buffer.
    void idOfTellsReusedBuffersApart() {
        auto& texts = toolkit::EntryTexts::shared();
        QChar buffer[] = {u'0', u'0'};
        const QString first = QString::fromRawData(buffer, 2);
        const std::uint32_t zero = texts.idOf(first);
        QCOMPARE(texts.text(zero), QStringLiteral("00"));
        buffer[1] = u'1';
        const QString second = QString::fromRawData(buffer, 2);
        const std::uint32_t one = texts.idOf(second);
        QVERIFY(one != zero);
        QCOMPARE(texts.text(one), QStringLiteral("01"));
        // The text kept for "00" is still "00", though the buffer it came from now says "01".
        QCOMPARE(texts.text(zero), QStringLiteral("00"));
        QCOMPARE(texts.idOf(QStringLiteral("00")), zero);
        QCOMPARE(texts.idOf(second), one);
    }

    // After a font change the box, before and after its first use, and its combo box give the
    // size hints of a plain editable combo box with the same entries in the same font.
    void sizeHintsFollowTheFont_data() {
        QTest::addColumn<bool>("madeBeforeTheChange");
        QTest::newRow("combo box made before the font change") << true;
        QTest::newRow("combo box made after the font change") << false;
    }

    void sizeHintsFollowTheFont() {
        QFETCH(bool, madeBeforeTheChange);
        Box* box = untouchedBox(QStringLiteral("Combo2(6)"));
        QVERIFY(box);
        const QFont larger(QStringLiteral("宋体"), 28);
        QComboBox plain(box->parentWidget());
        plain.setEditable(true);
        QComboBox* before = madeBeforeTheChange ? &box->comboBox() : nullptr;
        if (before) {
            for (int i = 0; i < before->count(); ++i) plain.addItem(before->itemText(i));
            plain.setFont(box->font());
            QCOMPARE(before->sizeHint(), plain.sizeHint());
        }
        const QSize oldHint = box->sizeHint();
        box->setFont(larger);
        plain.setFont(larger);
        QComboBox& comboBox = box->comboBox();
        if (!before)
            for (int i = 0; i < comboBox.count(); ++i) plain.addItem(comboBox.itemText(i));
        QVERIFY(plain.sizeHint().height() > oldHint.height());
        QCOMPARE(comboBox.sizeHint(), plain.sizeHint());
        QCOMPARE(comboBox.minimumSizeHint(), plain.minimumSizeHint());
        QCOMPARE(box->sizeHint(), plain.sizeHint());
        QCOMPARE(box->minimumSizeHint(), plain.minimumSizeHint());
    }

    // A box's size hint before its first use is the one its combo box then has.
    void sizeHintBeforeFirstUse() {
        Box* box = untouchedBox(QStringLiteral("Combo5(2)"));
        QVERIFY(box);
        const QSize hint = box->sizeHint();
        const QSize minimum = box->minimumSizeHint();
        QVERIFY(hint.isValid());
        QVERIFY(box->findChild<QComboBox*>() == nullptr);
        QCOMPARE(box->comboBox().sizeHint(), hint);
        QCOMPARE(box->comboBox().minimumSizeHint(), minimum);
    }

    // What a screen reader hears of a box, set before or after its combo box is made, is what
    // its combo box's accessible interface says.
    void accessibleTextsReachTheComboBox_data() {
        QTest::addColumn<bool>("setAfterFirstUse");
        QTest::newRow("set before first use") << false;
        QTest::newRow("set after first use") << true;
    }

    void accessibleTextsReachTheComboBox() {
        QFETCH(bool, setAfterFirstUse);
        Box* box = untouchedBox(QStringLiteral("Combo6(3)"));
        QVERIFY(box);
        if (setAfterFirstUse) box->comboBox();
        box->setAccessibleName(QStringLiteral("服务 红"));
        box->setAccessibleDescription(QStringLiteral("服务 红 (0 to 255)"));
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&box->comboBox());
        QVERIFY(spoken);
        QCOMPARE(spoken->text(QAccessible::Name), QStringLiteral("服务 红"));
        QCOMPARE(spoken->text(QAccessible::Description), QStringLiteral("服务 红 (0 to 255)"));
    }

    // The combo box has a name of its own, found by the box's name; a search by the box's name
    // alone still finds just the box, whose name may change.
    void comboBoxFoundByTheBoxName() {
        Box* box = untouchedBox(QStringLiteral("Combo7(1)"));
        QVERIFY(box);
        QComboBox* comboBox = &box->comboBox();
        QWidget* window = form_->window();
        QCOMPARE(window->findChild<QComboBox*>(QStringLiteral("Combo7(1)") + Box::kComboBoxSuffix),
                 comboBox);
        QCOMPARE(window->findChild<QWidget*>(QStringLiteral("Combo7(1)")), box);
        QCOMPARE(window->findChildren<QWidget*>(QStringLiteral("Combo7(1)")).size(), 1);
        box->setObjectName(QStringLiteral("renamed"));
        QCOMPARE(window->findChild<QComboBox*>(QStringLiteral("renamed") + Box::kComboBoxSuffix),
                 comboBox);
    }

  private:
    Box* untouchedBox(const QString& name) {
        auto* box = form_->window()->findChild<Box*>(name);
        return box && !box->findChild<QComboBox*>() ? box : nullptr;
    }

    std::unique_ptr<toolkit::Form> form_;
};

QTEST_MAIN(BoxContractTest)
#include "test_box_contract.moc"
