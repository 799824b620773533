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
#include "tests/support/FocusTakingDialogs.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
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
        EnterNavigation::install(&window);
        window.show();
        QApplication::setActiveWindow(&window);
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
        case Way::Click: {
            before->setFocus();
            QLineEdit *text = field->findChild<QLineEdit *>();
            const int x = text->fontMetrics().horizontalAdvance(QString::fromLatin1(clickAfter)) + 3;
            QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(x, text->height() / 2));
            QApplication::processEvents();
            break;
        }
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
    QPushButton *sair = new BitmapButton(QStringLiteral("Sair"), &window, BitmapButton::Cancel);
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

TEST(DateField, EightDigitsGiveExactlyThatDateWhereverTheTypingBegins)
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
        // Separators end a part typed short.
        {QDate(2012, 11, 11), Way::Tab, "", "5/3/2026", Qt::Key_Tab, QDate(2026, 3, 5)},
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
    struct Step {
        const char *typed;        // digits or a separator
        Qt::Key key = Qt::Key_unknown;
        const char *clickAfter = nullptr;
    };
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
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.kept.toString("dd/MM/yyyy").toStdString());
        DateBench bench;
        bench.field->setDate(c.shown);
        bench.comeIn(c.way);
        QLineEdit *text = bench.field->findChild<QLineEdit *>();
        for (const Step &step : c.steps) {
            if (step.clickAfter) {
                const int x = text->fontMetrics().horizontalAdvance(QString::fromLatin1(step.clickAfter)) + 3;
                QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(x, text->height() / 2));
                QApplication::processEvents();
            } else if (step.key != Qt::Key_unknown) {
                QTest::keyClick(bench.field, step.key);
            } else {
                QTest::keyClicks(bench.field, step.typed);
            }
        }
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
            if (c.shown.isValid()) {
                bench.field->setDate(c.shown);
            } else {
                bench.field->allowBlank();
            }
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

// Giving a refused date up (Escape, or the window's "Sair") brings the date from before
// the typing back; the window never reads the date that does not exist.
TEST(DateField, ARefusedDateGivenUpBringsBackTheDateBefore)
{
    enum class GiveUp { Escape, Sair, UnregisteredSair };
    for (const bool boxTakesTheFocus : {false, true}) {
        for (const GiveUp giveUp : {GiveUp::Escape, GiveUp::Sair, GiveUp::UnregisteredSair}) {
            SCOPED_TRACE(testing::Message() << (giveUp == GiveUp::Escape ? "Escape"
                                                : giveUp == GiveUp::Sair ? "Sair"
                                                                         : "Sair of the Cancel kind")
                                            << (boxTakesTheFocus ? " box taking the focus" : ""));
            const auto dialogs = messageBoxes(boxTakesTheFocus);
            DateBench bench(giveUp != GiveUp::UnregisteredSair);
            bench.field->setDate(QDate(2026, 3, 15));
            QDate read;
            QObject::connect(&bench.window, &QDialog::rejected, [&] { read = bench.field->date(); });
            bench.comeIn(Way::Tab);
            QTest::keyClicks(bench.field, "31022026");
            ASSERT_EQ(dialogs->texts(), QStringList{"31/02/2026 não é uma data válida."});
            if (giveUp == GiveUp::Escape) {
                QTest::keyClick(bench.field, Qt::Key_Escape);
            } else {
                QTest::mouseClick(bench.sair, Qt::LeftButton);
                QApplication::processEvents();
            }
            EXPECT_FALSE(bench.window.isVisible()) << "the window is given up";
            EXPECT_EQ(read, QDate(2026, 3, 15));
            EXPECT_EQ(bench.field->text(), "15/03/2026");
            EXPECT_EQ(dialogs->texts().size(), 1);
        }
    }
}
