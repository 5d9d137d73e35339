#pragma once

// What the window tests share: the application set up as main() does, the window found by
// its control names, and a keyboard that types into whatever has the focus.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "amount_box.h"
#include "application.h"
#include "form1.h"

// Sets up the test's QApplication as main() sets up the program's; call in initTestCase.
inline bool SetUpTestApplication() {
    return SetUpApplication(*static_cast<QApplication*>(QCoreApplication::instance()));
}

// Whether two sets of working values are the same, bit for bit.
inline bool SameState(const CalcState& a, const CalcState& b) {
    return a.income == b.income && a.fee == b.fee && a.gain == b.gain && a.share == b.share &&
           a.discount == b.discount;
}

template <typename T>
T* Find(const QObject& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromUtf8(name));
    if (found == nullptr) {
        qFatal("the window has no %s", name);
    }
    return found;
}

// A new window and its controls by name.
struct Window {
    std::unique_ptr<Form1> form = std::make_unique<Form1>();
    AmountBox* text1 = Find<AmountBox>(*form, "Text1");
    AmountBox* text2 = Find<AmountBox>(*form, "Text2");
    AmountBox* text3 = Find<AmountBox>(*form, "Text3");
    QComboBox* combo1 = Find<QComboBox>(*form, "Combo1_0");
    QComboBox* combo2 = Find<QComboBox>(*form, "Combo2");
    QComboBox* combo3 = Find<QComboBox>(*form, "Combo3");
    QPushButton* command1 = Find<QPushButton>(*form, "Command1");
    QPushButton* command2 = Find<QPushButton>(*form, "Command2");
    QPushButton* command3 = Find<QPushButton>(*form, "Command3");
    QLabel* label2 = Find<QLabel>(*form, "Label2");
    QLabel* picture1 = Find<QLabel>(*form, "Picture1");

    AmountBox* text(int n) const { return std::array{text1, text2, text3}.at(n - 1); }

    // Shows the window (which runs Load) and makes it the active one, so that it has the
    // keyboard focus. Returns false if it never became active.
    [[nodiscard]] bool open() {
        form->show();
        form->activateWindow();
        return QTest::qWaitForWindowActive(form.get());
    }
};

// The keyboard: every press and every release goes to the widget that has the focus at that
// moment, as a real keyboard's do (a Tab's release lands on the control the Tab moved to).
namespace keyboard {

// Presses and releases each character of `text` in turn. QTest's keyClicks takes only ASCII,
// so other characters go as key events that carry the text and no key code, as an input
// method's key events would.
inline void Type(const QString& text) {
    for (QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(static_cast<QWidget*>(nullptr), ch.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, static_cast<QWidget*>(nullptr), Qt::Key_unknown,
                                QString(ch), Qt::NoModifier);
        }
    }
}

inline void Click(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
}

inline void Release(Qt::Key key) { QTest::keyRelease(static_cast<QWidget*>(nullptr), key); }

// Selects the whole text of the focused line edit or combo box and types over it.
inline void Retype(const QString& text) {
    Click(Qt::Key_A, Qt::ControlModifier);
    Type(text);
}

}  // namespace keyboard

// Picks item `index` from a combo box's list with the mouse, as a user would.
inline bool PickWithMouse(QComboBox* combo, int index) {
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); })) {
        return false;
    }
    const QRect item = view->visualRect(combo->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    return !view->isVisible();
}
