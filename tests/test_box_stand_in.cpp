// Boxes stand in until first used. Whatever reaches a stand-in first (the keyboard's focus, a
// click, the mouse passing over, a drop, a screen reader), the real box takes over in its place,
// showing exactly what the stand-in showed and answering as if it had always been there.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QStyleFactory>
#include <QtTest>

#include "support.h"

using namespace testing_support;
using toolkit::BoxStandIn;

namespace {

constexpr int kColumns = 16;

QString boxName(int column, int row) {
    return member(qPrintable(QStringLiteral("Combo%1").arg(column)), row);
}

QString stateOf(const QComboBox* box) {
    return QStringLiteral("index %1 text \"%2\"").arg(box->currentIndex()).arg(box->currentText());
}

}  // namespace

class BoxStandInTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        toolkit::prepareApplication();
        form_ = buildForm1(true);
        form_->show();
        // Once shown: until then the window keeps to the size that fits the screen.
        QVERIFY(QTest::qWaitForWindowExposed(form_->window()));
        form_->window()->resize(form_->clientArea()->size());
        QVERIFY(QTest::qWaitForWindowActive(form_->window()));
    }

    void cleanup() {
        other_.reset();
        form_.reset();
    }

    void realizingChangesNoPixel_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("active");
        const QString texts[] = {QString(), QStringLiteral("255"),
                                 QStringLiteral("0123456789ABCDEFGHIJ")};
        for (int column = 1; column <= kColumns; ++column)
            for (const QString& text : texts)
                for (bool active : {true, false})
                    QTest::addRow("Combo%d, \"%s\", %s", column, qPrintable(text),
                                  active ? "active" : "inactive")
                        << column << text << active;
    }

    void realizingChangesNoPixel() {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(bool, active);
        BoxStandIn* standIn = standInFor(boxName(column, 8));
        QVERIFY(standIn);
        QVERIFY(toolkit::setEditText(standIn, text).ok());
        if (!active) activateAnotherWindow();
        QCOMPARE(form_->window()->isActiveWindow(), active);
        const QRect area = areaAround(standIn);
        const QImage before = form_->window()->grab(area).toImage();

        auto* box = qobject_cast<QComboBox*>(toolkit::realized(standIn));
        QVERIFY(box);
        QCOMPARE(box->currentText(), text);
        QCOMPARE(form_->window()->grab(area).toImage(), before);
    }

    // The picture follows the style the program is drawn in, also when it changes while the
    // program runs (as a desktop's theme may change it).
    void realizingChangesNoPixelAfterAStyleChange() {
        const QString original = QApplication::style()->name();
        BoxStandIn* standIn = standInFor(QStringLiteral("Combo3(8)"));
        QVERIFY(standIn);
        form_->window()->grab();  // pictures in the original style
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
        const QRect area = areaAround(standIn);
        const QImage before = form_->window()->grab(area).toImage();
        QVERIFY(toolkit::realized(standIn));
        const QImage after = form_->window()->grab(area).toImage();
        QApplication::setStyle(QStyleFactory::create(original));
        QCOMPARE(after, before);
    }

    void realBoxTakesOverTheStandIn() {
        BoxStandIn* standIn = standInFor(QStringLiteral("Combo3(5)"));
        QVERIFY(standIn);
        QWidget* listed = nullptr;
        QVERIFY(form_->member("Combo3", 5, &listed).ok());
        QCOMPARE(listed, standIn);
        const QRect geometry = standIn->geometry();
        const QFont font = standIn->font();
        const QString spoken = standIn->accessibleDescription();
        QVERIFY(!spoken.isEmpty());
        // Every row of a column gets the same list.
        const QStringList list = entries(find<QComboBox>(*form_, QStringLiteral("Combo3(6)")));
        QVERIFY(list.size() > 1);

        QPointer<BoxStandIn> gone(standIn);
        auto* box = qobject_cast<QComboBox*>(toolkit::realized(standIn));
        QVERIFY(box);
        QCOMPARE(box->objectName(), QStringLiteral("Combo3(5)"));
        QCOMPARE(box->geometry(), geometry);
        QCOMPARE(box->font(), font);
        QCOMPARE(box->accessibleName(), spoken);
        QCOMPARE(box->accessibleDescription(), spoken);
        QCOMPARE(entries(box), list);
        QCOMPARE(stateOf(box), QStringLiteral("index -1 text \"\""));
        QVERIFY(box->isVisible());

        // The form finds the real box where the stand-in was, and the box operations reach it.
        QVERIFY(form_->member("Combo3", 5, &listed).ok());
        QCOMPARE(listed, box);
        toolkit::FormBoxes boxes(*form_);
        QVERIFY(boxes.setEditText("Combo3", 5, QStringLiteral("1.05S")).ok());
        QCOMPARE(box->currentText(), QStringLiteral("1.05S"));
        QCOMPARE(toolkit::realized(box), box);

        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(gone.isNull());
        QCOMPARE(form_->window()->findChildren<QWidget*>(QStringLiteral("Combo3(5)")).size(), 1);
    }

    // Tab and Shift+Tab land on the real box, which selects its text as a box tabbed into does.
    void tabbingInSelectsTheText_data() {
        QTest::addColumn<bool>("backwards");
        QTest::newRow("Tab") << false;
        QTest::newRow("Shift+Tab") << true;
    }

    void tabbingInSelectsTheText() {
        QFETCH(bool, backwards);
        BoxStandIn* standIn = standInFor(QStringLiteral("Combo7(9)"));
        QVERIFY(standIn);
        QVERIFY(toolkit::setEditText(standIn, QStringLiteral("255")).ok());
        // Start from the box beside it in the focus chain.
        QWidget* start = backwards ? standIn->nextInFocusChain() : standIn->previousInFocusChain();
        QVERIFY(qobject_cast<BoxStandIn*>(start));
        const QString startName = start->objectName();
        start = toolkit::realized(start);
        start->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget()->objectName(), startName);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY(box);
        QCOMPARE(box->objectName(), QStringLiteral("Combo7(9)"));
        QCOMPARE(box->lineEdit()->selectedText(), QStringLiteral("255"));
        // The chain goes on from the real box as it did from the stand-in.
        QTest::keyClick(box, Qt::Key_Tab, backwards ? Qt::NoModifier : Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), startName);
    }

    // The press that made the box real still places the caret where it was clicked.
    void clickPlacesTheCaret() {
        BoxStandIn* standIn = standInFor(QStringLiteral("Combo1(12)"));
        QVERIFY(standIn);
        QVERIFY(toolkit::setEditText(standIn, QStringLiteral("255")).ok());
        click(standIn, QPoint(4, standIn->height() / 2));
        auto* box = find<QComboBox>(*form_, QStringLiteral("Combo1(12)"));
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->lineEdit()->cursorPosition(), 0);
        QVERIFY(!box->lineEdit()->hasSelectedText());
    }

    void clickOnTheArrowOpensTheList() {
        BoxStandIn* standIn = standInFor(QStringLiteral("Combo3(14)"));
        QVERIFY(standIn);
        click(standIn, QPoint(standIn->width() - 6, standIn->height() / 2));
        auto* box = find<QComboBox>(*form_, QStringLiteral("Combo3(14)"));
        QTRY_VERIFY(box->view()->isVisible());
        QCOMPARE(box->view()->model()->rowCount(), box->count());
        QVERIFY(box->count() > 1);
        box->hidePopup();
    }

    // The mouse passing over a stand-in finds the real box under it from then on: its edit
    // cursor and its hover look are the real box's own.
    void hoverHandsTheMouseToTheRealBox() {
        BoxStandIn* standIn = standInFor(QStringLiteral("Combo9(3)"));
        QVERIFY(standIn);
        const QPoint inWindow = standIn->mapTo(form_->window(), QPoint(5, 5));
        // The pointer comes from elsewhere in the window.
        QTest::mouseMove(form_->window()->windowHandle(), inWindow - QPoint(20, 20));
        QTest::mouseMove(form_->window()->windowHandle(), inWindow);
        QTRY_VERIFY(!standInFor(QStringLiteral("Combo9(3)")));
        auto* box = find<QComboBox>(*form_, QStringLiteral("Combo9(3)"));
        QWidget* under = form_->window()->childAt(inWindow);
        QCOMPARE(under, box->lineEdit());
        QCOMPARE(under->cursor().shape(), Qt::IBeamCursor);
    }

    // A drag arriving over a stand-in is taken on, for the real box's edit field to decide.
    void dragIsOfferedToTheRealBox() {
        BoxStandIn* standIn = standInFor(QStringLiteral("Combo12(7)"));
        QVERIFY(standIn);
        QMimeData text;
        text.setText(QStringLiteral("128"));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(standIn, &enter);
        QVERIFY(enter.isAccepted());
        auto* box = find<QComboBox>(*form_, QStringLiteral("Combo12(7)"));
        QVERIFY(box->lineEdit()->acceptDrops());
        QVERIFY(!standInFor(QStringLiteral("Combo12(7)")));
    }

    // A screen reader reads the window's widgets themselves: once one listens, no box stands in.
    void screenReaderFindsOnlyRealBoxes() {
        QVERIFY(!form_->window()->findChildren<BoxStandIn*>().isEmpty());
        QAccessible::setActive(true);
        QAccessible::setActive(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form_->window()->findChildren<BoxStandIn*>().isEmpty());
        QCOMPARE(form_->window()->findChildren<QComboBox*>().size(), 272);
        for (int column = 1; column <= kColumns; ++column)
            for (int row = 0; row < 17; ++row) {
                QWidget* listed = nullptr;
                QVERIFY(
                    form_->member(qPrintable(QStringLiteral("Combo%1").arg(column)), row, &listed)
                        .ok());
                QVERIFY(qobject_cast<QComboBox*>(listed));
                QCOMPARE(listed->objectName(), boxName(column, row));
            }
    }

  private:
    // A box and a little of the window around it, in window pixels.
    QRect areaAround(const QWidget* box) const {
        return {box->mapTo(form_->window(), QPoint(-3, -3)), box->size() + QSize(6, 6)};
    }

    BoxStandIn* standInFor(const QString& name) const {
        return form_->window()->findChild<BoxStandIn*>(name);
    }

    // Delivered through the window, as the platform delivers a click.
    void click(QWidget* widget, QPoint at) {
        QTest::mouseClick(form_->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          widget->mapTo(form_->window(), at));
    }

    void activateAnotherWindow() {
        other_ = std::make_unique<QWidget>();
        other_->resize(100, 100);
        other_->show();
        other_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other_.get()));
    }

    std::unique_ptr<toolkit::Form> form_;
    std::unique_ptr<QWidget> other_;
};

QTEST_MAIN(BoxStandInTest)
#include "test_box_stand_in.moc"
