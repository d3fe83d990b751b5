// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// A seeded random stream of real key and mouse events over the whole window, then a stream of
// typing only. Nothing may crash, no list may change, the indicators stay red, the focus stays
// on a box, and every box shows exactly what was last typed into it.
// DOORPLATE_MONKEY_SEED repeats a run; every failure names the seed.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QWheelEvent>
#include <QtTest>

#include "support.h"

using namespace testing_support;

namespace {

constexpr int kRows = 17, kColumns = 16;

// The typing alphabet. Each unit is what one key press delivers.
const QStringList& alphabet() {
    static const QStringList units = [] {
        QStringList list;
        for (char c : QByteArray("0123456789abcXYZ .,-_/S%")) list << QString(QLatin1Char(c));
        for (QChar c : QStringLiteral("门牌灯红色闪烁设置宋体")) list << QString(c);
        list << QStringLiteral("\U0001F534") << QStringLiteral("\U0001F6AA");  // emoji
        list << QStringLiteral("e\u0301") << QString(QChar(0x0308));           // combining
        list << QStringLiteral("\x01") << QStringLiteral("\x07") << QStringLiteral("\x1b")
             << QStringLiteral("\x7f");  // control
        list << QString(QChar(0xD800));  // a high surrogate with nothing after it
        return list;
    }();
    return units;
}

// What a line edit keeps of a typed unit: control characters and broken UTF-16 are not text.
QString kept(const QString& unit) {
    if (unit.size() == 1 && (unit[0].category() == QChar::Other_Control || unit[0].isSurrogate()))
        return {};
    return unit;
}

// Keys go where the keyboard's focus is: into an open list, or else the focused box.
QWidget* keyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

void typeUnit(QWidget* target, const QString& unit) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, unit);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, unit);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

}  // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        app::prepareApplication();
        seed_ = qEnvironmentVariableIsSet("DOORPLATE_MONKEY_SEED")
                    ? qEnvironmentVariable("DOORPLATE_MONKEY_SEED").toUInt()
                    : QRandomGenerator::global()->generate();
        qInfo("monkey seed: %u (DOORPLATE_MONKEY_SEED=%u repeats this run)", seed_, seed_);
        random_.seed(seed_);
        form_ = buildForm1(true);
        QVERIFY(showWholeTable(*form_));
        // The lists every box must keep, read from a form of their own: the boxes of the form
        // under test make their combo boxes only when the stream itself reaches them.
        const auto reference = buildForm1(true);
        for (int row = 0; row < kRows; ++row)
            for (int column = 1; column <= kColumns; ++column) {
                const QString name = member(qPrintable(boxArray(column)), row);
                auto* box = find<QComboBox>(*reference, name);
                QVERIFY(box);
                names_ << name;
                lists_ << entries(box);
            }
        QString paste;
        while (paste.size() < 100000) paste += pick(alphabet());
        longText_ = paste;
    }

    void cleanupTestCase() { form_.reset(); }

    void randomStream() {
        for (int i = 0; i < 20000; ++i) randomEvent();
        closePopups();
        const QList<QComboBox*>& all = boxes();
        for (int i = 0; i < all.size(); ++i)
            QVERIFY2(entries(all[i]) == lists_[i],
                     qPrintable(all[i]->objectName() + " changed its list, " + where()));
        for (int row = 0; row < kRows; ++row) {
            int count = 0;
            for (int column = 0; column < kColumns; ++column)
                count += all[row * kColumns + column]->count();
            QVERIFY2(count == 3532 + 2, qPrintable(where()));
        }
        checkIndicators();
        // The widget the window gives the keyboard to whenever it is active.
        QWidget* focus = form_->window()->focusWidget();
        QVERIFY2(qobject_cast<QComboBox*>(focus),
                 qPrintable(QStringLiteral("the focus left the boxes for %1 %2, ")
                                .arg(focus ? focus->metaObject()->className() : "nothing",
                                     focus ? focus->objectName() : QString()) +
                            where()));
    }

    void typingStream() {
        const QList<QComboBox*>& all = boxes();
        QStringList shown;
        for (QComboBox* box : all) shown << box->currentText();
        for (int i = 0; i < 3000; ++i) {
            const int index = int(random_.bounded(all.size()));
            QComboBox* box = all[index];
            clickInto(box);
            QVERIFY2(form_->window()->focusWidget() == box,
                     qPrintable("a click did not focus " + box->objectName() + ", " + where()));
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Delete);
            QString expected;
            if (random_.bounded(200) == 0) {
                QGuiApplication::clipboard()->setText(longText_);
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                expected = longText_;  // whole: a box cuts no paste short
            } else {
                const int length = int(random_.bounded(12));
                for (int k = 0; k < length; ++k) {
                    const QString unit = pick(alphabet());
                    typeUnit(box, unit);
                    expected += kept(unit);
                }
            }
            shown[index] = expected;
            QVERIFY2(box->currentText() == expected,
                     qPrintable(box->objectName() + " shows other than typed, " + where()));
        }
        QTest::keyClick(form_->window()->focusWidget(), Qt::Key_Tab);
        for (int i = 0; i < all.size(); ++i)
            QVERIFY2(all[i]->currentText() == shown[i],
                     qPrintable(all[i]->objectName() + " lost its text, " + where()));
        for (int i = 0; i < all.size(); ++i)
            QVERIFY2(entries(all[i]) == lists_[i], qPrintable(where()));
    }

  private:
    static QString boxArray(int column) { return QStringLiteral("Combo%1").arg(column); }

    QString where() const { return QStringLiteral("seed %1").arg(seed_); }

    template <typename T>
    T pick(const QList<T>& list) {
        return list.at(int(random_.bounded(list.size())));
    }

    // Every box's combo box, made now where the stream did not reach the box.
    const QList<QComboBox*>& boxes() {
        if (boxes_.isEmpty())
            for (const QString& name : names_) boxes_ << find<QComboBox>(*form_, name);
        return boxes_;
    }

    QPoint randomPoint() {
        QWidget* client = form_->clientArea();
        if (random_.bounded(2)) {  // on a box, touched or not yet
            QWidget* box = find(*form_, pick(names_));
            const QPoint inside(int(random_.bounded(box->width())),
                                int(random_.bounded(box->height())));
            return box->mapTo(form_->window(), inside);
        }
        return client->mapTo(form_->window(), QPoint(int(random_.bounded(client->width())),
                                                     int(random_.bounded(client->height()))));
    }

    // Delivered through the window, as the platform delivers it: open popups see it first.
    void click(QPoint inWindow) {
        QTest::mouseClick(form_->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          inWindow);
    }

    void clickInto(QComboBox* box) {
        closePopups();
        QLineEdit* edit = box->lineEdit();
        click(edit->mapTo(form_->window(), edit->rect().center()));
    }

    void wheel(QPoint inWindow) {
        QWidget* target = form_->window()->childAt(inWindow);
        if (!target) return;
        const QPoint local = target->mapFrom(form_->window(), inWindow);
        QWheelEvent event(local, target->mapToGlobal(local), {},
                          {0, random_.bounded(2) ? 120 : -120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }

    void closePopups() {
        for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i)
            QTest::keyClick(keyTarget(), Qt::Key_Escape);
        reactivate();
    }

    // A window system gives the keyboard back to the window when its popup closes; the
    // offscreen platform does not, so the test does it for the platform.
    void reactivate() {
        if (QApplication::activePopupWidget() || QApplication::activeWindow() == form_->window())
            return;
        form_->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_->window()));
    }

    void randomEvent() {
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        };
        static const QList<Key> keys{
            {Qt::Key_Tab, Qt::NoModifier},    {Qt::Key_Tab, Qt::ShiftModifier},
            {Qt::Key_Up, Qt::NoModifier},     {Qt::Key_Down, Qt::NoModifier},
            {Qt::Key_Left, Qt::NoModifier},   {Qt::Key_Right, Qt::NoModifier},
            {Qt::Key_PageUp, Qt::NoModifier}, {Qt::Key_PageDown, Qt::NoModifier},
            {Qt::Key_Home, Qt::NoModifier},   {Qt::Key_End, Qt::NoModifier},
            {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Escape, Qt::NoModifier},
            {Qt::Key_F4, Qt::NoModifier},     {Qt::Key_Down, Qt::AltModifier},
            {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Backspace, Qt::NoModifier},
        };
        const int kind = int(random_.bounded(100));
        QWidget* target = keyTarget();
        if (!target) target = form_->window();
        if (kind < 45) {
            const Key key = pick(keys);
            QTest::keyClick(target, key.key, key.modifiers);
        } else if (kind < 85) {
            typeUnit(target, pick(alphabet()));
        } else if (kind < 93) {
            click(randomPoint());
        } else if (kind < 99) {
            wheel(randomPoint());
        } else if (random_.bounded(20) == 0) {
            QGuiApplication::clipboard()->setText(longText_);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        }
        reactivate();
    }

    void checkIndicators() {
        QWidget* frame = find(*form_, QStringLiteral("Frame1"));
        const QImage image = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (const char* shape : {"Shape1", "Shape2", "Shape3", "Shape4"})
            for (int row = 0; row < kRows; ++row) {
                auto* indicator = find<toolkit::StateIndicator>(*form_, member(shape, row));
                QVERIFY2(image.pixelColor(indicator->geometry().center()) == QColor(255, 0, 0),
                         qPrintable(indicator->objectName() + " is not red, " + where()));
            }
    }

    quint32 seed_ = 0;
    QRandomGenerator random_;
    std::unique_ptr<toolkit::Form> form_;
    QStringList names_;
    QList<QComboBox*> boxes_;
    QList<QStringList> lists_;
    QString longText_;
};

QTEST_MAIN(MonkeyTest)
#include "test_monkey.moc"
