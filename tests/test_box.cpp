// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// A box is one widget for the window's whole life. It makes its combo box the first time
// anything reaches for it (the keyboard's focus, a click, the mouse passing over, a drop, a
// screen reader); until then it shows a picture of that combo box, and what the user
// sees does not change by a pixel when the combo box comes, whatever the style, style sheet,
// colours or state. What is set on the box before holds after.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStyleFactory>
#include <QToolTip>
#include <QtTest>
#include <optional>

#include "support.h"

using namespace testing_support;
using toolkit::Box;

namespace {

constexpr int kColumns = 16;

QString boxName(int column, int row) {
    return member(qPrintable(QStringLiteral("Combo%1").arg(column)), row);
}

QString stateOf(const QComboBox* box) {
    return QStringLiteral("index %1 text \"%2\"").arg(box->currentIndex()).arg(box->currentText());
}

bool hasComboBox(const QWidget* box) {
    return box->findChild<QComboBox*>() != nullptr;
}

// What decides a box's look besides its text, size, style and the window's activity.
enum class Look { Plain, WindowStyleSheet, Disabled, Palette, Font, DoubleRatio };

const QString kWindowStyleSheet = QStringLiteral("QComboBox { background: yellow; color: blue; }");

int yellowPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == Qt::yellow;
    return count;
}

}  // namespace

Q_DECLARE_METATYPE(Look)

class BoxTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        app::prepareApplication();
        // The pixel matrix keeps one form a look (see lookForm), each row on boxes of its own.
        if (isPixelMatrix()) return;
        formLook_.reset();
        form_ = buildForm1(true);
        QVERIFY(showWholeTable(*form_));
    }

    void cleanup() {
        other_.reset();
        if (!isPixelMatrix()) form_.reset();
    }

    void cleanupTestCase() { form_.reset(); }

    void comboBoxChangesNoPixel_data() {
        QTest::addColumn<Look>("look");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("row");
        const QString texts[] = {QString(), QStringLiteral("255"),
                                 QStringLiteral("0123456789ABCDEFGHIJ")};
        const std::pair<Look, const char*> looks[] = {
            {Look::Plain, "plain"},       {Look::WindowStyleSheet, "style sheet"},
            {Look::Disabled, "disabled"}, {Look::Palette, "dark palette"},
            {Look::Font, "larger font"},  {Look::DoubleRatio, "pixel ratio 2"}};
        // Within a look every row has a box of its own, untouched until then: rows 5 to 10 of
        // each column, one a text and activity.
        for (const auto& [look, lookName] : looks)
            for (int column = 1; column <= kColumns; ++column) {
                int row = 5;
                for (const QString& text : texts)
                    for (bool active : {true, false})
                        QTest::addRow("%s, Combo%d, \"%s\", %s", lookName, column, qPrintable(text),
                                      active ? "active" : "inactive")
                            << look << column << text << active << row++;
            }
    }

    void comboBoxChangesNoPixel() {
        QFETCH(Look, look);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(bool, active);
        QFETCH(int, row);
        lookForm(look);
        Box* box = untouchedBox(boxName(column, row));
        QVERIFY(box);
        box->setEditText(text);
        const QRect area = areaAround(box);
        const qreal ratio = look == Look::DoubleRatio ? 2 : 1;
        const QImage plain = grab(area, 1);
        if (look == Look::Disabled) box->setEnabled(false);
        if (look == Look::Palette) box->setPalette(QPalette(QColor(40, 40, 48)));
        if (look == Look::Font) box->setFont(QFont(QStringLiteral("宋体"), 14));
        if (active) {
            other_.reset();
            form_->window()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form_->window()));
        } else {
            activateAnotherWindow();
        }
        QCOMPARE(form_->window()->isActiveWindow(), active);
        const QImage before = grab(area, ratio);
        // The picture shows the look it is given.
        if (look == Look::WindowStyleSheet) QVERIFY(yellowPixels(before) > box->width());
        if (look == Look::Disabled || look == Look::Palette) QVERIFY(before != plain);
        if (look == Look::Font && !text.isEmpty()) QVERIFY(before != plain);

        QComboBox& comboBox = box->comboBox();
        QCOMPARE(comboBox.currentText(), text);
        QCOMPARE(comboBox.isEnabled(), look != Look::Disabled);
        QCOMPARE(grab(area, ratio), before);
    }

    // The picture follows the style the program is drawn in, also when it changes while the
    // program runs (as a desktop's theme may change it).
    void comboBoxChangesNoPixelAfterAStyleChange() {
        const QString original = QApplication::style()->name();
        Box* box = untouchedBox(QStringLiteral("Combo3(8)"));
        QVERIFY(box);
        form_->window()->grab();  // pictures in the original style
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
        const QRect area = areaAround(box);
        const QImage before = form_->window()->grab(area).toImage();
        box->comboBox();
        const QImage after = form_->window()->grab(area).toImage();
        QApplication::setStyle(QStyleFactory::create(original));
        QCOMPARE(after, before);
    }

    // A style sheet set on the box itself, before first use, is what the user sees before and
    // after it.
    void styleSheetOnTheBoxHolds() {
        Box* box = untouchedBox(QStringLiteral("Combo5(2)"));
        QVERIFY(box);
        box->setStyleSheet(kWindowStyleSheet);
        const QRect area = areaAround(box);
        const QImage before = form_->window()->grab(area).toImage();
        QVERIFY(yellowPixels(before) > box->width());
        box->comboBox();
        QCOMPARE(form_->window()->grab(area).toImage(), before);
    }

    // A style sheet may pick boxes by a property of theirs: the box shows the look the property
    // gives, whether it is set before the box's picture is first made or after, and its combo box
    // looks the same.
    void styleSheetPicksTheBoxByAProperty_data() {
        QTest::addColumn<bool>("afterPicture");
        QTest::newRow("set before the picture") << false;
        QTest::newRow("set after the picture") << true;
    }

    void styleSheetPicksTheBoxByAProperty() {
        QFETCH(bool, afterPicture);
        form_->window()->setStyleSheet(
            QStringLiteral("toolkit--Box[mark=\"on\"] QComboBox { background: yellow; }"));
        Box* box = untouchedBox(QStringLiteral("Combo6(9)"));
        QVERIFY(box);
        const QRect area = areaAround(box);
        if (afterPicture) QCOMPARE(yellowPixels(grab(area, 1)), 0);
        box->setProperty("mark", QStringLiteral("on"));
        const QImage before = grab(area, 1);
        QVERIFY(yellowPixels(before) > box->width());
        // The box beside it, not picked, keeps the plain look.
        QCOMPARE(yellowPixels(grab(areaAround(untouchedBox(QStringLiteral("Combo6(10)"))), 1)), 0);
        box->comboBox();
        QCOMPARE(grab(area, 1), before);
    }

    // The form's control is the box for the window's whole life: the same object before and
    // after its combo box is made, keeping whatever was set on it.
    void boxKeepsItsIdentityAndState() {
        QObject* listed = &form_->member("Combo3", 5);
        Box* box = untouchedBox(QStringLiteral("Combo3(5)"));
        QCOMPARE(listed, static_cast<QObject*>(box));
        box->setProperty("checked", QStringLiteral("by hand"));
        box->setToolTip(QStringLiteral("过程时间"));
        Box* disabled = untouchedBox(QStringLiteral("Combo3(6)"));
        QVERIFY(disabled);
        disabled->setEnabled(false);
        const QRect geometry = box->geometry();
        const QString spoken = box->accessibleName();
        QVERIFY(!spoken.isEmpty());
        // Every row of a column gets the same list.
        const QStringList list = entries(find<QComboBox>(*form_, QStringLiteral("Combo3(7)")));
        QVERIFY(list.size() > 1);

        QComboBox& comboBox = box->comboBox();
        disabled->comboBox();
        QCOMPARE(&form_->member("Combo3", 5), listed);
        QCOMPARE(&form_->box("Combo3", 5), box);
        QCOMPARE(box->geometry(), geometry);
        QCOMPARE(box->property("checked"), QVariant(QStringLiteral("by hand")));
        QCOMPARE(box->toolTip(), QStringLiteral("过程时间"));
        QVERIFY(!disabled->isEnabled());
        QVERIFY(!find<QComboBox>(*form_, QStringLiteral("Combo3(6)"))->isEnabled());
        QVERIFY(find<QComboBox>(*form_, QStringLiteral("Combo3(4)"))->isEnabled());
        // The combo box fills the box, in its font, and says what the box says.
        QCOMPARE(comboBox.parentWidget(), box);
        QCOMPARE(comboBox.geometry(), QRect(QPoint(), geometry.size()));
        QCOMPARE(comboBox.font(), box->font());
        QCOMPARE(comboBox.accessibleName(), spoken);
        QCOMPARE(comboBox.accessibleDescription(), QString());
        QCOMPARE(entries(&comboBox), list);
        QCOMPARE(stateOf(&comboBox), QStringLiteral("index -1 text \"\""));
        QVERIFY(comboBox.isVisible());
        QCOMPARE(&box->comboBox(), &comboBox);
        QCOMPARE(form_->window()->findChildren<QWidget*>(QStringLiteral("Combo3(5)")).size(), 1);

        // The user sees the box's tooltip over its combo box's edit field.
        QLineEdit* edit = comboBox.lineEdit();
        const QPoint at = edit->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, edit->mapToGlobal(at));
        QApplication::sendEvent(edit, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("过程时间"));
        QToolTip::hideText();

        // The box operations reach the combo box through the box.
        toolkit::FormBoxes boxes(*form_);
        boxes.setEditText("Combo3", 5, QStringLiteral("1.05S"));
        QCOMPARE(comboBox.currentText(), QStringLiteral("1.05S"));
    }

    // Tab and Shift+Tab land in the box's combo box, which selects its text as a box tabbed
    // into does.
    void tabbingInSelectsTheText_data() {
        QTest::addColumn<bool>("backwards");
        QTest::newRow("Tab") << false;
        QTest::newRow("Shift+Tab") << true;
    }

    void tabbingInSelectsTheText() {
        QFETCH(bool, backwards);
        Box* box = untouchedBox(QStringLiteral("Combo7(9)"));
        QVERIFY(box);
        box->setEditText(QStringLiteral("255"));
        // Start from the box beside it in the focus chain.
        QWidget* start = backwards ? box->nextInFocusChain() : box->previousInFocusChain();
        QVERIFY(qobject_cast<Box*>(start));
        QVERIFY(!hasComboBox(start));
        const QString startName = start->objectName();
        start->setFocus(Qt::OtherFocusReason);
        QCOMPARE(focusedControl()->objectName(), startName);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        auto* comboBox = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY(comboBox);
        QCOMPARE(comboBox->parentWidget(), box);
        QCOMPARE(comboBox->lineEdit()->selectedText(), QStringLiteral("255"));
        // The chain goes on from the combo box as it did from the box.
        QTest::keyClick(comboBox, Qt::Key_Tab, backwards ? Qt::NoModifier : Qt::ShiftModifier);
        QCOMPARE(focusedControl()->objectName(), startName);
    }

    // The press that made the combo box still places the caret where it was clicked.
    void clickPlacesTheCaret() {
        Box* box = untouchedBox(QStringLiteral("Combo1(12)"));
        QVERIFY(box);
        box->setEditText(QStringLiteral("255"));
        click(box, QPoint(4, box->height() / 2));
        QVERIFY(hasComboBox(box));
        QComboBox& comboBox = box->comboBox();
        QCOMPARE(QApplication::focusWidget(), &comboBox);
        QCOMPARE(comboBox.lineEdit()->cursorPosition(), 0);
        QVERIFY(!comboBox.lineEdit()->hasSelectedText());
    }

    void clickOnTheArrowOpensTheList() {
        Box* box = untouchedBox(QStringLiteral("Combo3(14)"));
        QVERIFY(box);
        click(box, QPoint(box->width() - 6, box->height() / 2));
        QComboBox& comboBox = box->comboBox();
        QTRY_VERIFY(comboBox.view()->isVisible());
        QCOMPARE(comboBox.view()->model()->rowCount(), comboBox.count());
        QVERIFY(comboBox.count() > 1);
        comboBox.hidePopup();
    }

    // A right click on a box never touched opens its edit field's own menu.
    void rightClickOpensTheEditMenu() {
        Box* box = untouchedBox(QStringLiteral("Combo5(4)"));
        QVERIFY(box);
        QTest::mouseClick(form_->window()->windowHandle(), Qt::RightButton, Qt::NoModifier,
                          box->mapTo(form_->window(), QPoint(4, box->height() / 2)));
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        QCOMPARE(QApplication::activePopupWidget()->parentWidget(), box->comboBox().lineEdit());
        QApplication::activePopupWidget()->close();
    }

    // The mouse passing over a box finds its combo box under it from then on: its edit cursor
    // and its hover look are the combo box's own.
    void hoverHandsTheMouseToTheComboBox() {
        Box* box = untouchedBox(QStringLiteral("Combo9(3)"));
        QVERIFY(box);
        const QPoint inWindow = box->mapTo(form_->window(), QPoint(5, 5));
        // The pointer comes from elsewhere in the window.
        QTest::mouseMove(form_->window()->windowHandle(), inWindow - QPoint(20, 20));
        QTest::mouseMove(form_->window()->windowHandle(), inWindow);
        QTRY_VERIFY(hasComboBox(box));
        QWidget* under = form_->window()->childAt(inWindow);
        QCOMPARE(under, box->comboBox().lineEdit());
        QCOMPARE(under->cursor().shape(), Qt::IBeamCursor);
        QTRY_VERIFY(box->comboBox().underMouse());
        // The pointer leaving takes the hover look with it: the combo box has seen it come.
        QTest::mouseMove(form_->window()->windowHandle(), inWindow - QPoint(20, 20));
        QTRY_VERIFY(!box->comboBox().underMouse());
        QTest::mouseMove(form_->window()->windowHandle(), inWindow);
        QTRY_VERIFY(box->comboBox().underMouse());
        // Clicks from now on reach the combo box directly; the box hands on none of them.
        click(box, QPoint(4, box->height() / 2));
        QCOMPARE(QApplication::focusWidget(), &box->comboBox());
        QCOMPARE(box->comboBox().lineEdit()->cursorPosition(), 0);
    }

    // A drag arriving over a box is taken on, for its combo box's edit field to decide; from
    // then on the window finds the edit field under the drag, as the drag goes on over it, and
    // the text dropped there is the box's text.
    void dropLandsInTheBox() {
        Box* box = untouchedBox(QStringLiteral("Combo12(7)"));
        QVERIFY(box);
        QMimeData text;
        text.setText(QStringLiteral("128"));
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QVERIFY(enter.isAccepted());
        QVERIFY(hasComboBox(box));

        QWidget* under = form_->window()->childAt(box->mapTo(form_->window(), at));
        QLineEdit* edit = box->comboBox().lineEdit();
        QCOMPARE(under, edit);
        const QPoint inEdit = edit->mapFrom(box, at);
        QDragEnterEvent enterEdit(inEdit, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enterEdit);
        QVERIFY(enterEdit.isAccepted());
        QDragMoveEvent move(inEdit, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &move);
        QVERIFY(move.isAccepted());
        QDropEvent drop(QPointF(inEdit), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(box->comboBox().currentText(), QStringLiteral("128"));
        QCOMPARE(form_->box("Combo12", 7).comboBox().currentText(), QStringLiteral("128"));
    }

    // A screen reader reads the window's widgets themselves: once one listens, every box has
    // its combo box.
    // A box with nothing to paint on, as where the window's backing store could not be had for
    // lack of memory, paints nothing and goes on.
    void paintWithNoDeviceIsSkipped() {
        Box& box = form_->box("Combo5", 3);
        QTest::ignoreMessage(QtWarningMsg, "QWidget::paintEngine: Should no longer be called");
        QTest::ignoreMessage(QtWarningMsg,
                             "QPainter::begin: Paint device returned engine == 0, type: 1");
        // Outside a repaint a widget has no device to paint on.
        QPaintEvent unpainted(box.rect());
        QCoreApplication::sendEvent(&box, &unpainted);
        QVERIFY(!hasComboBox(&box));
    }

    void screenReaderFindsComboBoxes() {
        QVERIFY(form_->window()->findChildren<QComboBox*>().size() < 272);
        QAccessible::setActive(true);
        QAccessible::setActive(false);
        QCOMPARE(form_->window()->findChildren<QComboBox*>().size(), 272);
        for (int column = 1; column <= kColumns; ++column)
            for (int row = 0; row < 17; ++row) {
                const QWidget& listed =
                    form_->box(qPrintable(QStringLiteral("Combo%1").arg(column)), row);
                QCOMPARE(listed.objectName(), boxName(column, row));
                QVERIFY(hasComboBox(&listed));
            }
    }

    // Entries appended before and after a box's list first opens are all in the open list, in
    // order: the box tells the list's view of every append once the view exists.
    void openListShowsEveryEntry() {
        Box* box = untouchedBox(QStringLiteral("Combo4(3)"));
        QVERIFY(box);
        toolkit::FormBoxes boxes(*form_);
        boxes.setEditText("Combo4", 3, QStringLiteral("55"));
        boxes.appendEntry("Combo4", 3, QStringLiteral("before the combo box"));
        auto& comboBox = static_cast<toolkit::ChoiceBox&>(box->comboBox());
        boxes.appendEntry("Combo4", 3, QStringLiteral("before the list opened"));
        QVERIFY(!comboBox.listHasView());
        comboBox.showPopup();
        QAbstractItemView* view = comboBox.view();
        QTRY_VERIFY(view->isVisible());
        QVERIFY(comboBox.listHasView());
        boxes.appendEntry("Combo4", 3, QStringLiteral("while open"));
        QStringList expected{"关", "开", "before the combo box", "before the list opened",
                             "while open"};
        checkOpenList(view, expected);
        comboBox.hidePopup();
        boxes.appendEntry("Combo4", 3, QStringLiteral("after it closed"));
        comboBox.showPopup();
        QTRY_VERIFY(view->isVisible());
        checkOpenList(view, expected << QStringLiteral("after it closed"));
        comboBox.hidePopup();
        QCOMPARE(stateOf(&comboBox), QStringLiteral("index -1 text \"55\""));
    }

  private:
    bool isPixelMatrix() const {
        return QTest::currentTestFunction() == QByteArrayLiteral("comboBoxChangesNoPixel");
    }

    // The form of the pixel matrix's look, made anew when the look changes; the window's style
    // sheet comes once the window is on screen.
    void lookForm(Look look) {
        if (form_ && formLook_ == look) return;
        form_.reset();
        form_ = buildForm1(true);
        formLook_ = look;
        QVERIFY(showWholeTable(*form_));
        if (look == Look::WindowStyleSheet) form_->window()->setStyleSheet(kWindowStyleSheet);
    }

    // Every entry in the open list's view, where the view has laid it out.
    static void checkOpenList(QAbstractItemView* view, const QStringList& expected) {
        QAbstractItemModel* list = view->model();
        QCOMPARE(list->rowCount(view->rootIndex()), expected.size());
        for (int row = 0; row < expected.size(); ++row) {
            const QModelIndex entry = list->index(row, 0, view->rootIndex());
            QCOMPARE(entry.data().toString(), expected[row]);
            QTRY_VERIFY2(view->visualRect(entry).isValid(), qPrintable(expected[row]));
        }
        QVERIFY(view->visualRect(list->index(expected.size() - 1, 0)).top() >
                view->visualRect(list->index(expected.size() - 2, 0)).top());
    }

    // What the window shows of an area, drawn at a pixel ratio.
    QImage grab(const QRect& area, qreal ratio) const {
        QPixmap pixmap(area.size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        form_->window()->render(&pixmap, QPoint(), QRegion(area));
        return pixmap.toImage();
    }

    // A box and a little of the window around it, in window pixels.
    QRect areaAround(const QWidget* box) const {
        return {box->mapTo(form_->window(), QPoint(-3, -3)), box->size() + QSize(6, 6)};
    }

    // The box of that name, if nothing has reached it yet.
    Box* untouchedBox(const QString& name) const {
        auto* box = form_->window()->findChild<Box*>(name);
        return box && !hasComboBox(box) ? box : nullptr;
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
    std::optional<Look> formLook_;  // the pixel matrix's look of form_
    std::unique_ptr<QWidget> other_;
};

QTEST_MAIN(BoxTest)
#include "test_box.moc"
