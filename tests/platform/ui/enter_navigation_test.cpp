#include "platform/ui/BitmapButton.h"
#include "platform/ui/EnterNavigation.h"
#include "platform/ui/QuorinWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace quorin;

namespace {

// A window with a control under test followed by an edit that takes the focus next.
struct NavigationWindow {
    QuorinWindow window;
    QWidget *control = nullptr;
    QLineEdit *next = nullptr;

    explicit NavigationWindow(const std::function<QWidget *(QWidget *)> &make)
    {
        auto *layout = new QVBoxLayout(&window);
        control = make(&window);
        control->setFocusPolicy(Qt::StrongFocus);
        next = new QLineEdit(&window);
        layout->addWidget(control);
        layout->addWidget(next);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        control->setFocus();
        QApplication::processEvents();
    }
};

} // namespace

// A focused push button is pressed by Enter, whether or not it is a dialog's automatic
// default, and keeps the focus.
TEST(EnterNavigation, MovesTheFocusOnlyFromPlainControlsAndPressesAFocusedButton)
{
    EnterNavigation::install();
    const auto notAutoDefault = [](QWidget *p) {
        auto *button = new QPushButton("Configurar impressora...", p);
        button->setAutoDefault(false);
        return button;
    };
    const struct {
        const char *name;
        std::function<QWidget *(QWidget *)> make;
        bool moves;
        bool pressed;
    } cases[] = {
        {"single-line edit", [](QWidget *p) { return new QLineEdit(p); }, true, false},
        {"plain button", [](QWidget *p) { return new QPushButton("Buscar", p); }, false, true},
        {"button not auto-default", notAutoDefault, false, true},
        {"bitmap button", [](QWidget *p) { return new BitmapButton("OK", p, BitmapButton::Ok); }, false, true},
        {"memo", [](QWidget *p) { return new QTextEdit(p); }, false, false},
        {"plain memo", [](QWidget *p) { return new QPlainTextEdit(p); }, false, false},
        {"grid", [](QWidget *p) { return new QTableWidget(2, 2, p); }, false, false},
        {"progress bar", [](QWidget *p) { return new QProgressBar(p); }, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        NavigationWindow w(c.make);
        ASSERT_EQ(QApplication::focusWidget(), w.control);
        int presses = 0;
        if (auto *button = qobject_cast<QPushButton *>(w.control))
            QObject::connect(button, &QPushButton::clicked, [&] { ++presses; });
        QTest::keyClick(w.control, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget() == w.next, c.moves);
        EXPECT_EQ(presses, c.pressed ? 1 : 0);
    }
}

TEST(EnterNavigation, LeavesTheKeyToTheControlAndClicksNoAutomaticDefault)
{
    EnterNavigation::install();
    QuorinWindow window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(&window);
    auto *button = new QPushButton("Gravar", &window); // auto-default in a dialog
    layout->addWidget(edit);
    layout->addWidget(button);
    window.show();
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    QApplication::processEvents();

    QSignalSpy returnPressed(edit, &QLineEdit::returnPressed);
    QSignalSpy clicked(button, &QPushButton::clicked);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(returnPressed.count(), 1);    // the key still reached the edit
    EXPECT_EQ(QApplication::focusWidget(), button);
    EXPECT_EQ(clicked.count(), 0);          // and did not click the button it moved to

    // A window's default button answers Enter from an edit, but not on another button,
    // which Enter presses instead.
    window.setDefaultButton(button);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 1);
    auto *other = new QPushButton("Configurar página...", &window);
    other->setAutoDefault(false);
    layout->addWidget(other);
    other->show();
    QSignalSpy otherClicked(other, &QPushButton::clicked);
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(otherClicked.count(), 1);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), other);
}

TEST(EnterNavigation, DoesNothingInAMessageBox)
{
    EnterNavigation::install();
    QMessageBox box(QMessageBox::Information, "Quorin", "Texto", QMessageBox::Ok | QMessageBox::Cancel);
    auto *edit = new QLineEdit(&box);
    box.show();
    QApplication::setActiveWindow(&box);
    edit->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(EnterNavigation::movesFocusFrom(edit));
}

// The style draws a button's focus mark only when the focus came by the keyboard: Enter
// onto a button marks it as Tab does, and a click into a field clears the mark again.
TEST(EnterNavigation, MarksTheControlItMovesOntoAsTabDoes)
{
    EnterNavigation::install();
    QuorinWindow window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(&window);
    auto *button = new BitmapButton(QStringLiteral("&Imprimir"), &window);
    layout->addWidget(edit);
    layout->addWidget(button);
    window.show();
    QApplication::setActiveWindow(&window);
    const auto marked = [&] {
        QStyleOptionButton option;
        option.initFrom(button);
        return button->hasFocus() && (option.state & QStyle::State_KeyboardFocusChange);
    };

    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(marked()) << "Enter onto the button";

    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(marked()) << "Tab onto the button";
}
