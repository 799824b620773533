// A date typed into the shared date field, key by key as a clerk types it: the field
// keeps exactly the date typed, or refuses a date that does not exist and keeps the
// focus, whichever way the clerk came into it and left it.
#include "platform/core/Clock.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateField.h"
#include "platform/ui/EnterNavigation.h"
#include "platform/ui/QuorinWindow.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/CalendarButton.h"
#include "tests/support/FocusTakingDialogs.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

using namespace quorin;

inline void PrintTo(const QDate &day, std::ostream *os)
{
    *os << day.toString(QStringLiteral("dd/MM/yyyy")).toStdString();
}

namespace {

enum class Way { Tab, ShiftTab, Click };

// A step of the typing: digits or separators, a key, or a click just after the text given.
struct Step {
    const char *typed;
    Qt::Key key = Qt::Key_unknown;
    const char *clickAfter = nullptr;
};

// A date between two other fields of a window, with the Enter navigation and a "Sair"
// that gives the window up.
class DateBench
{
public:
    // The window's "Sair" is its registered cancel button, or only a button of the
    // Cancel kind, as most windows have it.
    explicit DateBench(bool sairRegistered = true)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(field);
        layout->addWidget(after);
        layout->addWidget(sair);
        if (sairRegistered)
            window.setCancelButton(sair);
        QObject::connect(sair, &QPushButton::clicked, &window, &QDialog::reject);
        QObject::connect(field, &QDateEdit::editingFinished, [this] { ++exits; });
        EnterNavigation::install(&window);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // Shows the date, or a blank field for none.
    void showDate(const QDate &shown)
    {
        if (shown.isValid())
            field->setDate(shown);
        else
            field->allowBlank();
    }

    // Comes into the field the given way; a click lands just after the leading text.
    void comeIn(Way way, const char *clickAfter = "")
    {
        switch (way) {
        case Way::Tab:
            before->setFocus();
            QTest::keyClick(before, Qt::Key_Tab);
            break;
        case Way::ShiftTab:
            after->setFocus();
            QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Way::Click:
            before->setFocus();
            clickText(clickAfter);
            break;
        }
    }

    void clickText(const char *after)
    {
        QLineEdit *text = field->findChild<QLineEdit *>();
        const int x = text->fontMetrics().horizontalAdvance(QString::fromLatin1(after)) + 3;
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(x, text->height() / 2));
        QApplication::processEvents();
    }

    void play(const std::vector<Step> &steps)
    {
        for (const Step &step : steps) {
            if (step.clickAfter)
                clickText(step.clickAfter);
            else if (step.key != Qt::Key_unknown)
                QTest::keyClick(field, step.key);
            else
                QTest::keyClicks(field, step.typed);
        }
    }

    // Leaves the field the given way: a key, or a click on the next field.
    void leave(Qt::Key key)
    {
        if (key == Qt::Key_unknown) {
            QTest::mouseClick(after, Qt::LeftButton);
            QApplication::processEvents();
        } else {
            QTest::keyClick(field, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        }
    }

    QuorinWindow window;
    QLineEdit *before = new QLineEdit(&window);
    DateField *field = static_cast<DateField *>(datePicker("DateTimePicker1", &window));
    QLineEdit *after = new QLineEdit(&window);
    QPushButton *sair = new BitmapButton(QStringLiteral("&Sair"), &window, BitmapButton::Cancel);
    int exits = 0; // runs of the field's exit handler
};

// A message box of the scripted service, or one that takes the focus away while it is
// up and gives it back, as a real box does.
std::unique_ptr<ScriptedDialogs> messageBoxes(bool takingTheFocus)
{
    if (takingTheFocus)
        return std::make_unique<test::FocusTakingDialogs>();
    return std::make_unique<ScriptedDialogs>();
}

const char *wayName(Way way)
{
    return way == Way::Tab ? "Tab" : way == Way::ShiftTab ? "Shift+Tab" : "click";
}

} // namespace

TEST(DateField, AWholeDateGivesExactlyThatDateWhereverTheTypingBegins)
{
    ScriptedDialogs dialogs;
    struct Case {
        QDate shown;
        Way way;
        const char *clickAfter;
        const char *typed;
        Qt::Key leave;
        QDate kept;
    };
    const Case cases[] = {
        // A day the shown month lacks, kept once the typed month has it.
        {QDate(2012, 11, 11), Way::Click, "1", "31032026", Qt::Key_Tab, QDate(2026, 3, 31)},
        {QDate(2026, 11, 30), Way::Tab, "", "31122026", Qt::Key_Tab, QDate(2026, 12, 31)}, // a year's end
        {QDate(2026, 2, 15), Way::Tab, "", "30112026", Qt::Key_Return, QDate(2026, 11, 30)},
        {QDate(2027, 6, 15), Way::Tab, "", "29022028", Qt::Key_Tab, QDate(2028, 2, 29)}, // into a leap year
        {QDate(2028, 2, 29), Way::Tab, "", "28022027", Qt::Key_Tab, QDate(2027, 2, 28)},
        // Typing that begins in the year or the month.
        {QDate(2026, 11, 30), Way::ShiftTab, "", "31122026", Qt::Key_Tab, QDate(2026, 12, 31)},
        {QDate(2026, 11, 30), Way::ShiftTab, "", "31122026", Qt::Key_Return, QDate(2026, 12, 31)},
        {QDate(2012, 11, 11), Way::Click, "11/11/20", "31032026", Qt::Key_Tab, QDate(2026, 3, 31)},
        {QDate(2012, 11, 11), Way::Click, "11/1", "29022024", Qt::Key_Backtab, QDate(2024, 2, 29)},
        // Fewer digits change the part they were typed into only.
        {QDate(2012, 11, 11), Way::Click, "11/11/20", "2025", Qt::Key_Tab, QDate(2025, 11, 11)},
        {QDate(2012, 11, 11), Way::ShiftTab, "", "2025", Qt::Key_Return, QDate(2025, 11, 11)},
        {QDate(2026, 1, 31), Way::Click, "31/0", "03", Qt::Key_Tab, QDate(2026, 3, 31)},
        {QDate(2024, 3, 15), Way::Click, "15/0", "07", Qt::Key_Return, QDate(2024, 7, 15)},
        // Separators end a part typed short; with two, the date is whole from the day.
        {QDate(2012, 11, 11), Way::Tab, "", "5/3/2026", Qt::Key_Tab, QDate(2026, 3, 5)},
        {QDate(2026, 11, 30), Way::ShiftTab, "", "5/7/2026", Qt::Key_Tab, QDate(2026, 7, 5)},
        {QDate(2026, 11, 30), Way::ShiftTab, "", "05/07/2026", Qt::Key_Return, QDate(2026, 7, 5)},
        {QDate(2026, 11, 30), Way::Click, "30/11/20", "5/7/2026", Qt::Key_Tab, QDate(2026, 7, 5)},
        {QDate(2026, 11, 30), Way::Click, "30/11/20", "05.07.2026", Qt::Key_Backtab, QDate(2026, 7, 5)},
        {QDate(2026, 11, 30), Way::Click, "30/1", "5/7/2026", Qt::Key_Tab, QDate(2026, 7, 5)},
        {QDate(2026, 11, 30), Way::Click, "30/1", "05-07-2026", Qt::Key_Return, QDate(2026, 7, 5)},
        {QDate(2026, 11, 30), Way::Click, "3", "5/7/2026", Qt::Key_Tab, QDate(2026, 7, 5)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown.toString("dd/MM/yyyy").toStdString() << " " << wayName(c.way)
                                        << " " << c.clickAfter << " " << c.typed);
        DateBench bench;
        bench.field->setDate(c.shown);
        bench.comeIn(c.way, c.clickAfter);
        ASSERT_TRUE(bench.field->hasFocus());
        QTest::keyClicks(bench.field, c.typed);
        QTest::keyClick(bench.field, c.leave, c.leave == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_FALSE(bench.field->hasFocus()) << "the field is left";
        EXPECT_EQ(bench.field->date(), c.kept) << bench.field->text().toStdString();
        EXPECT_EQ(bench.field->text(), c.kept.toString("dd/MM/yyyy"));
        EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.lastText().toStdString();
    }
}

// Digits typed into one part, then into another reached by a click, an arrow or a
// separator, make one date together: no part is checked against the parts shown
// before the others are typed.
TEST(DateField, PartsTypedOneAfterAnotherMakeOneDate)
{
    ScriptedDialogs dialogs;
    struct Case {
        QDate shown;
        Way way;
        std::vector<Step> steps;
        QDate kept;
    };
    const Case cases[] = {
        {QDate(2012, 11, 11), Way::Tab, {{"31"}, {"", Qt::Key_unknown, "31/1"}, {"03"}}, QDate(2012, 3, 31)},
        {QDate(2012, 11, 11), Way::Tab, {{"31"}, {"", Qt::Key_Left}, {"31"}, {"03"}}, QDate(2012, 3, 31)},
        {QDate(2026, 11, 30), Way::ShiftTab, {{"2027"}, {"", Qt::Key_Left}, {"", Qt::Key_Left}, {"3112"}},
         QDate(2027, 12, 31)},
        {QDate(2012, 11, 11), Way::Tab, {{"31"}, {"/"}, {"3"}, {"."}, {"2026"}}, QDate(2026, 3, 31)},
        {QDate(2012, 11, 11), Way::Tab, {{"310"}, {"", Qt::Key_Backspace}, {"03"}}, QDate(2012, 3, 31)},
        // Every digit of a part taken back: the next digits go where the cursor stands.
        {QDate(2026, 11, 30), Way::Tab, {{"", Qt::Key_unknown, "3"}, {"3"}, {"", Qt::Key_Backspace}, {"15"}},
         QDate(2026, 11, 15)},
        {QDate(2026, 11, 30), Way::Tab,
         {{"12"}, {"", Qt::Key_Backspace}, {"", Qt::Key_Backspace}, {"15"}}, QDate(2026, 11, 15)},
        {QDate(2026, 11, 30), Way::Tab, {{"", Qt::Key_unknown, "30/1"}, {"0"}, {"", Qt::Key_Backspace}, {"07"}},
         QDate(2026, 7, 30)},
        {QDate(2026, 11, 30), Way::ShiftTab, {{"2"}, {"", Qt::Key_Backspace}, {"2027"}}, QDate(2027, 11, 30)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.kept.toString("dd/MM/yyyy").toStdString());
        DateBench bench;
        bench.field->setDate(c.shown);
        bench.comeIn(c.way);
        QLineEdit *text = bench.field->findChild<QLineEdit *>();
        bench.play(c.steps);
        QTest::keyClick(bench.field, Qt::Key_Tab);
        EXPECT_EQ(bench.field->date(), c.kept) << text->text().toStdString();
        EXPECT_TRUE(bench.after->hasFocus());
        EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.lastText().toStdString();
    }
}

// A date that does not exist is refused with a message, never replaced by another one:
// the date from before the typing stays the field's date while the field keeps showing
// what was typed, its day selected for correction. Every way out refuses it again until
// it is corrected, whether the message box takes the focus away or not.
TEST(DateField, ADateThatDoesNotExistIsRefusedAndTheFieldKeepsTheFocus)
{
    struct Case {
        QDate shown; // none: a blank field
        Way way;
        const char *clickAfter;
        const char *typed;
        Qt::Key leave; // none: refused as the last digit is typed
        const char *message;
        const char *correction;
        QDate corrected;
    };
    const Case cases[] = {
        {QDate(2026, 3, 15), Way::Tab, "", "31022026", Qt::Key_unknown, "31/02/2026 não é uma data válida.", "28",
         QDate(2026, 2, 28)},
        {QDate(2026, 3, 15), Way::Tab, "", "29022026", Qt::Key_unknown, "29/02/2026 não é uma data válida.", "28",
         QDate(2026, 2, 28)},
        {QDate(2026, 3, 15), Way::ShiftTab, "", "31042026", Qt::Key_unknown, "31/04/2026 não é uma data válida.",
         "30", QDate(2026, 4, 30)},
        {QDate(), Way::Tab, "", "31022026", Qt::Key_unknown, "31/02/2026 não é uma data válida.", "28022026",
         QDate(2026, 2, 28)},
        // One part typed into a date whose other parts do not admit it.
        {QDate(2026, 1, 31), Way::Click, "31/0", "02", Qt::Key_Tab, "31/02/2026 não é uma data válida.", "28",
         QDate(2026, 2, 28)},
        {QDate(2026, 1, 31), Way::Click, "31/0", "02", Qt::Key_Return, "31/02/2026 não é uma data válida.", "28",
         QDate(2026, 2, 28)},
        {QDate(2024, 2, 29), Way::Click, "29/02/20", "2026", Qt::Key_Tab, "29/02/2026 não é uma data válida.", "28",
         QDate(2026, 2, 28)},
        {QDate(2026, 3, 15), Way::ShiftTab, "", "31/02/2026", Qt::Key_unknown, "31/02/2026 não é uma data válida.",
         "28", QDate(2026, 2, 28)},
        // More digits than a year and fewer than a date.
        {QDate(2026, 3, 15), Way::Click, "15/03/20", "20261", Qt::Key_Tab, "20/26/1 não é uma data válida.",
         "28022026", QDate(2026, 2, 28)},
    };
    for (const bool boxTakesTheFocus : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.typed << " " << wayName(c.way) << " " << c.clickAfter << " "
                                            << c.leave << (boxTakesTheFocus ? " box taking the focus" : ""));
            const auto dialogs = messageBoxes(boxTakesTheFocus);
            DateBench bench;
            bench.showDate(c.shown);
            const QVariant before = bench.field->dateOrNull();
            const QString message = QString::fromUtf8(c.message);
            const QString typed = message.section(QLatin1Char(' '), 0, 0);
            QLineEdit *text = bench.field->findChild<QLineEdit *>();
            bench.comeIn(c.way, c.clickAfter);
            QTest::keyClicks(bench.field, c.typed);
            if (c.leave != Qt::Key_unknown)
                bench.leave(c.leave);
            const auto refusedAgain = [&](const char *how) {
                EXPECT_EQ(dialogs->texts(), QStringList{message}) << how;
                EXPECT_TRUE(bench.field->hasFocus()) << how;
                EXPECT_EQ(text->text(), typed) << how;
                EXPECT_EQ(text->selectedText(), typed.section(QLatin1Char('/'), 0, 0)) << how << ": the day, to correct";
                EXPECT_EQ(bench.field->dateOrNull(), before) << how;
                dialogs->clear();
            };
            refusedAgain("refused");
            // Every other way out refuses it again.
            const std::pair<Qt::Key, const char *> waysOut[] = {{Qt::Key_Tab, "Tab"},
                                                                {Qt::Key_Backtab, "Shift+Tab"},
                                                                {Qt::Key_Return, "Enter"},
                                                                {Qt::Key_unknown, "a click on the next field"}};
            for (const auto &[key, how] : waysOut) {
                bench.leave(key);
                refusedAgain(how);
            }

            QTest::keyClicks(bench.field, c.correction);
            QTest::keyClick(bench.field, Qt::Key_Tab);
            EXPECT_EQ(bench.field->date(), c.corrected);
            EXPECT_EQ(text->text(), c.corrected.toString("dd/MM/yyyy"));
            EXPECT_TRUE(bench.after->hasFocus());
            EXPECT_TRUE(dialogs->shown().isEmpty()) << dialogs->lastText().toStdString();
        }
    }
}

// Giving the typing up (Escape, or activating the window's "Sair" by a click or its Alt
// shortcut) brings the date from before the typing back and checks nothing; the window
// never reads a date typed, let alone one that does not exist.
TEST(DateField, TypingGivenUpBringsBackTheDateBeforeAndChecksNothing)
{
    enum class GiveUp { Escape, Sair, UnregisteredSair, AltShortcut };
    const char *const giveUpName[] = {"Escape", "Sair", "Sair of the Cancel kind", "Alt+S"};
    struct Typing {
        const char *typed;
        QStringList told;
    };
    const Typing typings[] = {{"31022026", {"31/02/2026 não é uma data válida."}}, {"11", {}}};
    for (const bool boxTakesTheFocus : {false, true}) {
        for (const Typing &typing : typings) {
            for (const GiveUp giveUp : {GiveUp::Escape, GiveUp::Sair, GiveUp::UnregisteredSair, GiveUp::AltShortcut}) {
                SCOPED_TRACE(testing::Message() << typing.typed << " " << giveUpName[int(giveUp)]
                                                << (boxTakesTheFocus ? " box taking the focus" : ""));
                const auto dialogs = messageBoxes(boxTakesTheFocus);
                DateBench bench(giveUp != GiveUp::UnregisteredSair);
                bench.field->setDate(QDate(2026, 3, 15));
                QDate read;
                QObject::connect(&bench.window, &QDialog::rejected, [&] { read = bench.field->date(); });
                bench.comeIn(Way::Tab);
                QTest::keyClicks(bench.field, typing.typed);
                ASSERT_EQ(dialogs->texts(), typing.told);
                if (giveUp == GiveUp::Escape) {
                    QTest::keyClick(bench.field, Qt::Key_Escape);
                } else if (giveUp == GiveUp::AltShortcut) {
                    QTest::keyClick(bench.field, Qt::Key_S, Qt::AltModifier);
                    test::waitUntil([&] { return !bench.window.isVisible(); }, 1000);
                } else {
                    QTest::mouseClick(bench.sair, Qt::LeftButton);
                    QApplication::processEvents();
                }
                EXPECT_FALSE(bench.window.isVisible()) << "the window is given up";
                EXPECT_EQ(read, QDate(2026, 3, 15));
                EXPECT_EQ(bench.field->text(), "15/03/2026");
                EXPECT_EQ(bench.exits, 0) << "nothing checked";
                EXPECT_EQ(dialogs->texts(), typing.told);
            }
        }
    }
}

// Tab or Enter from the window's last field reaches its "Sair" without giving the window
// up: the field is left as for any other control, the typed date kept or refused, and
// the field's exit handler runs once.
TEST(DateField, ReachingSairByTabOrEnterLeavesTheFieldAsForAnyOtherControl)
{
    struct Case {
        const char *typed; // over 12/11/2026, from the day
        QDate kept;        // none: refused
    };
    const Case cases[] = {{"11", QDate(2026, 11, 11)}, {"31022026", QDate()}};
    for (const bool registered : {true, false}) {
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
            for (const Case &c : cases) {
                SCOPED_TRACE(testing::Message() << c.typed << " " << (key == Qt::Key_Tab ? "Tab" : "Enter")
                                                << (registered ? "" : " Sair of the Cancel kind"));
                ScriptedDialogs dialogs;
                DateBench bench(registered);
                bench.after->hide(); // the date is the window's last field
                bench.field->setDate(QDate(2026, 11, 12));
                bench.comeIn(Way::Click, "1");
                QTest::keyClicks(bench.field, c.typed);
                if (c.kept.isValid())
                    QTest::keyClick(bench.field, key);
                EXPECT_TRUE(bench.window.isVisible());
                if (c.kept.isValid()) {
                    EXPECT_TRUE(bench.sair->hasFocus());
                    EXPECT_EQ(bench.field->date(), c.kept);
                    EXPECT_EQ(bench.field->text(), c.kept.toString("dd/MM/yyyy"));
                    EXPECT_EQ(bench.exits, 1);
                    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.lastText().toStdString();
                    continue;
                }
                dialogs.clear();
                QTest::keyClick(bench.field, key);
                EXPECT_TRUE(bench.field->hasFocus());
                EXPECT_EQ(bench.field->text(), "31/02/2026");
                EXPECT_EQ(bench.field->date(), QDate(2026, 11, 12));
                EXPECT_EQ(bench.exits, 0);
                EXPECT_EQ(dialogs.texts(), QStringList{"31/02/2026 não é uma data válida."});
            }
        }
    }
}

// The calendar button reads what is being typed first, as Tab does: a date that exists
// is kept and the calendar opens on it, and closing the calendar without a pick keeps it,
// while a day picked replaces it; a date that does not exist is refused once and opens
// no calendar. The field is not left: its exit handler runs when it is.
TEST(DateField, TheCalendarButtonReadsTheTypingFirst)
{
    Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    enum class Close { Escape, ClickElsewhere, PickNextDay };
    const char *const closeName[] = {"Escape", "a click elsewhere", "next day picked"};
    struct Case {
        QDate shown; // none: a blank field
        const char *clickAfter;
        const char *typed;
        Close close;
        QDate opensOn; // none: refused
        QDate kept;
        const char *message;
    };
    const QDate day(2026, 12, 11);
    const char *const refused = "31/02/2026 não é uma data válida.";
    const Case cases[] = {
        {QDate(2026, 12, 9), "", "11", Close::Escape, day, day, nullptr},
        {QDate(2026, 12, 9), "", "11", Close::ClickElsewhere, day, day, nullptr},
        {QDate(2026, 12, 9), "", "11", Close::PickNextDay, day, day.addDays(1), nullptr},
        {QDate(2026, 12, 9), "", "1", Close::Escape, QDate(2026, 12, 1), QDate(2026, 12, 1), nullptr},
        {QDate(2026, 12, 9), "09/1", "03", Close::Escape, QDate(2026, 3, 9), QDate(2026, 3, 9), nullptr},
        {QDate(2026, 12, 9), "09/12/20", "2027", Close::ClickElsewhere, QDate(2027, 12, 9), QDate(2027, 12, 9),
         nullptr},
        {QDate(), "", "15", Close::Escape, QDate(2026, 12, 15), QDate(2026, 12, 15), nullptr},
        {QDate(2026, 2, 9), "", "31", Close::Escape, QDate(), QDate(), refused},
        {QDate(2026, 1, 31), "31/0", "02", Close::Escape, QDate(), QDate(), refused},
        {QDate(2026, 3, 15), "", "31022026", Close::Escape, QDate(), QDate(), refused}, // refused as typed already
    };
    for (const bool boxTakesTheFocus : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.typed << " after " << c.clickAfter << ", " << closeName[int(c.close)]
                                            << (boxTakesTheFocus ? ", box taking the focus" : ""));
            const auto dialogs = messageBoxes(boxTakesTheFocus);
            DateBench bench;
            bench.showDate(c.shown);
            const QVariant before = bench.field->dateOrNull();
            bench.comeIn(Way::Click, c.clickAfter);
            QTest::keyClicks(bench.field, c.typed);
            const QString typed = bench.field->text();
            dialogs->clear();
            test::clickCalendarButton(bench.field);
            if (!c.opensOn.isValid()) {
                EXPECT_EQ(dialogs->texts(), QStringList{QString::fromUtf8(c.message)});
                EXPECT_FALSE(test::calendarShown(bench.field));
                EXPECT_TRUE(bench.field->hasFocus());
                EXPECT_EQ(bench.field->text(), typed);
                EXPECT_EQ(bench.field->dateOrNull(), before);
                EXPECT_EQ(bench.exits, 0);
                continue;
            }
            ASSERT_TRUE(test::calendarShown(bench.field));
            EXPECT_EQ(bench.field->calendarWidget()->selectedDate(), c.opensOn);
            EXPECT_EQ(bench.field->date(), c.opensOn);
            EXPECT_EQ(bench.field->text(), c.opensOn.toString("dd/MM/yyyy"));
            switch (c.close) {
            case Close::Escape:
                QTest::keyClick(test::calendarDays(bench.field), Qt::Key_Escape);
                break;
            case Close::ClickElsewhere:
                bench.field->calendarWidget()->window()->close();
                break;
            case Close::PickNextDay:
                QTest::keyClick(test::calendarDays(bench.field), Qt::Key_Right);
                QTest::keyClick(test::calendarDays(bench.field), Qt::Key_Return);
                break;
            }
            QApplication::setActiveWindow(&bench.window); // as the window manager does
            QApplication::processEvents();
            EXPECT_FALSE(test::calendarShown(bench.field));
            EXPECT_TRUE(bench.field->hasFocus());
            EXPECT_EQ(bench.field->date(), c.kept);
            EXPECT_EQ(bench.field->text(), c.kept.toString("dd/MM/yyyy"));
            EXPECT_EQ(bench.exits, 0);
            QTest::keyClick(bench.field, Qt::Key_Tab);
            EXPECT_TRUE(bench.after->hasFocus());
            EXPECT_EQ(bench.field->date(), c.kept);
            EXPECT_EQ(bench.exits, 1);
            EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->lastText().toStdString();
        }
    }
    Clock::setFixed(QDateTime());
}

// The text of a date refused stays editable: Backspace and Delete erase in it without a
// word, and the date is checked again only when the field is left. A blankable date
// erased whole is blank.
TEST(DateField, ARefusedDateIsEditedAndCheckedWhenLeft)
{
    struct Case {
        QDate shown; // none: a blank field
        const char *typed; // refused
        std::vector<Step> edits;
        const char *shown_; // after the edits
        QDate kept;         // none: blank, unless refused
        const char *refused; // the message on leaving
    };
    const Case cases[] = {
        // The day, selected after the refusal, erased and typed again.
        {QDate(2026, 3, 15), "30022026", {{"", Qt::Key_Backspace}}, "/02/2026", QDate(), "/02/2026 não é uma data válida."},
        {QDate(2026, 3, 15), "30022026", {{"", Qt::Key_Backspace}, {"28"}}, "28/02/2026", QDate(2026, 2, 28), nullptr},
        {QDate(2026, 3, 15), "30022026", {{"", Qt::Key_Delete}, {"28"}}, "28/02/2026", QDate(2026, 2, 28), nullptr},
        {QDate(2026, 3, 15), "30022026", {{"", Qt::Key_Backspace}, {"", Qt::Key_Backspace}, {"", Qt::Key_Delete}, {"1"}},
         "1/02/2026", QDate(2026, 2, 1), nullptr},
        {QDate(2026, 3, 15), "30022026", {{"2"}, {"", Qt::Key_Backspace}, {"", Qt::Key_Backspace}, {"27"}},
         "27/02/2026", QDate(2026, 2, 27), nullptr},
        {QDate(2026, 3, 15), "30022026", {{"", Qt::Key_Delete}, {"29"}}, "29/02/2026", QDate(),
         "29/02/2026 não é uma data válida."},
        // Another part moved into and erased.
        {QDate(2026, 3, 15), "30022026", {{"", Qt::Key_unknown, "30/0"}, {"", Qt::Key_Delete}, {"03"}}, "30/03/2026",
         QDate(2026, 3, 30), nullptr},
        {QDate(2026, 3, 15), "29022026", {{"", Qt::Key_Right}, {"", Qt::Key_Right}, {"", Qt::Key_Backspace}, {"2028"}},
         "29/02/2028", QDate(2028, 2, 29), nullptr},
        {QDate(2026, 3, 15), "29022026", {{"", Qt::Key_unknown, "29/02/20"}, {"", Qt::Key_Backspace}, {"2027"}},
         "29/02/2027", QDate(), "29/02/2027 não é uma data válida."},
        // Backspace runs back over the parts.
        {QDate(2026, 3, 15), "29022026", {{"", Qt::Key_Right}, {"", Qt::Key_Backspace}, {"", Qt::Key_Backspace}, {"8"}},
         "28//2026", QDate(), "28//2026 não é uma data válida."},
        {QDate(), "31022026", {{"", Qt::Key_Delete}, {"", Qt::Key_Right}, {"", Qt::Key_Delete}, {"", Qt::Key_Right},
                               {"", Qt::Key_Delete}},
         "//", QDate(), nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " edited to " << c.shown_);
        ScriptedDialogs dialogs;
        DateBench bench;
        bench.showDate(c.shown);
        const QVariant before = bench.field->dateOrNull();
        bench.comeIn(Way::Tab);
        QTest::keyClicks(bench.field, c.typed);
        ASSERT_EQ(dialogs.texts().size(), 1);
        dialogs.clear();
        bench.play(c.edits);
        EXPECT_EQ(bench.field->text(), QString::fromUtf8(c.shown_));
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.lastText().toStdString();
        QTest::keyClick(bench.field, Qt::Key_Tab);
        if (c.refused) {
            EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(c.refused)});
            EXPECT_TRUE(bench.field->hasFocus());
            EXPECT_EQ(bench.field->text(), QString::fromUtf8(c.shown_));
            EXPECT_EQ(bench.field->dateOrNull(), before);
            EXPECT_EQ(bench.exits, 0);
            continue;
        }
        EXPECT_TRUE(bench.after->hasFocus());
        EXPECT_EQ(bench.field->dateOrNull(), c.kept.isValid() ? QVariant(c.kept) : QVariant());
        EXPECT_EQ(bench.exits, 1);
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.lastText().toStdString();
    }
}

namespace {
// A right click on the field, and a click on its menu's paste entry ("Colar", found by
// its shortcut).
void pasteByTheMenu(DateField *field)
{
    const QString shortcut = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    QTimer::singleShot(0, [shortcut] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << "no menu";
        for (QAction *action : menu->actions()) {
            if (action->text().endsWith(shortcut)) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
        menu->close();
        ADD_FAILURE() << "no paste entry";
    });
    QLineEdit *text = field->findChild<QLineEdit *>();
    const QPoint at(5, text->height() / 2);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, text->mapToGlobal(at));
    QApplication::sendEvent(text, &rightClick);
    // The window manager gives the window back its activation once the menu is gone.
    QApplication::setActiveWindow(field->window());
    QApplication::processEvents();
}
} // namespace

// A date pasted after Tab, Shift+Tab or a click, by Ctrl+V or the right-click "Colar",
// replaces the date when it is whole and exists, and is refused with the message otherwise.
TEST(DateField, APastedDateReplacesTheDateOrIsRefused)
{
    struct Case {
        QDate shown; // none: a blank field
        Way way;
        const char *clickAfter;
        const char *pasted;
        QDate kept;          // none: refused
        const char *message; // and the text shown when refused
        const char *shownRefused;
    };
    const Case cases[] = {
        {QDate(2026, 11, 30), Way::Tab, "", "15/08/2026", QDate(2026, 8, 15), nullptr, nullptr},
        {QDate(2026, 11, 30), Way::ShiftTab, "", "15.08.2026", QDate(2026, 8, 15), nullptr, nullptr},
        {QDate(2026, 11, 30), Way::Click, "3", "15/08/2026", QDate(2026, 8, 15), nullptr, nullptr},
        {QDate(2026, 11, 30), Way::Click, "30/1", " 15082026 ", QDate(2026, 8, 15), nullptr, nullptr},
        {QDate(2026, 11, 30), Way::Click, "30/11/20", "15/8/2026", QDate(2026, 8, 15), nullptr, nullptr},
        {QDate(), Way::Tab, "", "15/08/2026", QDate(2026, 8, 15), nullptr, nullptr},
        {QDate(2026, 11, 30), Way::Tab, "", "31/02/2026", QDate(), "31/02/2026 não é uma data válida.",
         "31/02/2026"},
        {QDate(2026, 11, 30), Way::Click, "30/11/20", "15/08", QDate(), "15/08 não é uma data válida.",
         "30/11/2026"},
        {QDate(2026, 11, 30), Way::Click, "3", "amanhã", QDate(), "amanhã não é uma data válida.", "30/11/2026"},
    };
    for (const bool byTheMenu : {false, true}) {
      for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pasted << " " << wayName(c.way) << " " << c.clickAfter
                                        << (byTheMenu ? " Colar" : " Ctrl+V"));
        ScriptedDialogs dialogs;
        DateBench bench;
        bench.showDate(c.shown);
        const QVariant before = bench.field->dateOrNull();
        bench.comeIn(c.way, c.clickAfter);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        if (byTheMenu)
            pasteByTheMenu(bench.field);
        else
            QTest::keyClick(bench.field, Qt::Key_V, Qt::ControlModifier);
        if (!c.kept.isValid()) {
            EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_TRUE(bench.field->hasFocus());
            EXPECT_EQ(bench.field->text(), QString::fromUtf8(c.shownRefused));
            EXPECT_EQ(bench.field->dateOrNull(), before);
            continue;
        }
        QTest::keyClick(bench.field, Qt::Key_Tab);
        EXPECT_TRUE(bench.after->hasFocus());
        EXPECT_EQ(bench.field->date(), c.kept);
        EXPECT_EQ(bench.field->text(), c.kept.toString("dd/MM/yyyy"));
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.lastText().toStdString();
      }
    }
}

namespace {
// A window of two pages, the date on the first between two other fields.
class PagedBench
{
public:
    PagedBench()
    {
        auto *first = new QWidget;
        auto *firstLayout = new QVBoxLayout(first);
        firstLayout->addWidget(before);
        firstLayout->addWidget(field);
        firstLayout->addWidget(new QLineEdit(first));
        pages->addTab(first, QStringLiteral("Gerar Lote"));
        auto *second = new QWidget;
        (new QVBoxLayout(second))->addWidget(other = new QLineEdit(second));
        pages->addTab(second, QStringLiteral("Corrigir Data Fab./Venc."));
        (new QVBoxLayout(&window))->addWidget(pages);
        QObject::connect(field, &QDateEdit::editingFinished, [this] { ++exits; });
        window.show();
        QApplication::setActiveWindow(&window);
    }

    void clickOtherPage()
    {
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
        QApplication::processEvents();
    }

    QuorinWindow window;
    QTabWidget *pages = new QTabWidget(&window);
    QLineEdit *before = new QLineEdit;
    DateField *field = static_cast<DateField *>(datePicker("DateTimePicker1", nullptr));
    QLineEdit *other = nullptr;
    int exits = 0;
};
} // namespace

// Another page is leaving the field as for any other control: a refused date keeps its
// page shown, the field its text and the focus, and the clerk is told once; a date that
// exists is kept, checked once, and the page changes.
TEST(DateField, APageChangeLeavesTheFieldAsAnyOtherWay)
{
    for (const bool boxTakesTheFocus : {false, true}) {
        SCOPED_TRACE(boxTakesTheFocus ? "box taking the focus" : "scripted box");
        const auto dialogs = messageBoxes(boxTakesTheFocus);
        PagedBench bench;
        bench.field->setDate(QDate(2026, 11, 12));
        bench.before->setFocus();
        QTest::keyClick(bench.before, Qt::Key_Tab);
        QTest::keyClicks(bench.field, "31022026");
        ASSERT_EQ(dialogs->texts().size(), 1);
        dialogs->clear();
        bench.clickOtherPage();
        EXPECT_EQ(bench.pages->currentIndex(), 0);
        EXPECT_TRUE(bench.field->hasFocus());
        EXPECT_EQ(bench.field->text(), "31/02/2026");
        EXPECT_EQ(bench.field->date(), QDate(2026, 11, 12));
        EXPECT_EQ(dialogs->texts(), QStringList{"31/02/2026 não é uma data válida."});
        EXPECT_EQ(bench.exits, 0);

        dialogs->clear();
        QTest::keyClicks(bench.field, "11");
        bench.clickOtherPage();
        EXPECT_EQ(bench.pages->currentIndex(), 1);
        EXPECT_TRUE(bench.other->hasFocus());
        EXPECT_EQ(bench.field->date(), QDate(2026, 2, 11));
        EXPECT_EQ(bench.exits, 1);
        EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->lastText().toStdString();
    }
}
