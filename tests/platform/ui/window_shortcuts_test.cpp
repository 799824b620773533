// A button pressed by its Alt shortcut, or the window's default button by Enter, leaves
// the control being edited first, as a click on the button does: what the control
// refuses stops the button, what it takes is what the button reads. A button that gives
// the window up, or discards the record being typed, checks nothing.
#include "platform/data/DBEdit.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateField.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EnterNavigation.h"
#include "platform/ui/FieldExit.h"
#include "platform/ui/QuorinWindow.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/FocusTakingDialogs.h"
#include "tests/support/Wait.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace quorin;

namespace {

// A page with a date and a bound number between two edits, then a box count checked when
// left, its "&Gravar" reading the date and the number, the record's "&Cancelar" that
// discards it, and the window's "&Sair", with the Enter navigation as in the program.
// "Gravar" is made after the window is first shown, as a window may add its buttons later.
class ShortcutBench
{
public:
    explicit ShortcutBench(bool gravarIsDefault)
    {
        numbers.addField({"QTD_CX", data::FieldType::Integer});
        numbers.createDataSet();
        numbers.append();
        numbers.fieldByName("QTD_CX")->setAsInteger(5);
        numbers.post();
        numbers.mergeChangeLog();
        numbers.first();
        numbers.edit();
        number->bind(&numbers, "QTD_CX");
        auto *label = new QLabel("Qtde. Cx", page);
        label->setBuddy(number);
        date->setDate(QDate(2026, 12, 9));

        onFieldExit(boxes, [this] {
            if (boxes->text() == "0") {
                boxes->setFocus();
                showInformation("Quantidade não pode ser menor que 1 !");
            }
        });
        window.setDiscardButton(cancelar);
        QObject::connect(cancelar, &QPushButton::clicked, [this] { ++cancels; });

        auto *fields = new QVBoxLayout(page);
        for (QWidget *w : {static_cast<QWidget *>(before), static_cast<QWidget *>(date),
                           static_cast<QWidget *>(label), static_cast<QWidget *>(number),
                           static_cast<QWidget *>(after), static_cast<QWidget *>(boxes),
                           static_cast<QWidget *>(cancelar)})
            fields->addWidget(w);
        pages->addTab(page, "Corrigir Data Fab./Venc.");
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(pages);
        layout->addWidget(sair);
        window.setCancelButton(sair);
        QObject::connect(sair, &QPushButton::clicked, &window, &QDialog::reject);
        EnterNavigation::install(&window);
        window.show();
        QApplication::setActiveWindow(&window);

        gravar = new BitmapButton("&Gravar", page);
        fields->addWidget(gravar);
        gravar->show();
        QObject::connect(gravar, &QPushButton::clicked, [this] {
            ++saves;
            dateRead = date->date();
            numberRead = numbers.fieldByName("QTD_CX")->asInteger();
        });
        if (gravarIsDefault)
            window.setDefaultButton(gravar);
    }

    QuorinWindow window;
    QTabWidget *pages = new QTabWidget(&window);
    QWidget *page = new QWidget;
    QLineEdit *before = new QLineEdit(page);
    DateField *date = static_cast<DateField *>(datePicker("DateTimePicker1", page));
    data::DataSet numbers;
    data::DBEdit *number = new data::DBEdit(page);
    QLineEdit *after = new QLineEdit(page);
    QLineEdit *boxes = new QLineEdit(page);
    QPushButton *cancelar = new BitmapButton("&Cancelar", page);
    QPushButton *gravar = nullptr;
    QPushButton *sair = new BitmapButton("&Sair", &window, BitmapButton::Cancel);
    int saves = 0;
    int cancels = 0;
    QDate dateRead;
    int numberRead = 0;
};

std::unique_ptr<ScriptedDialogs> messageBoxes(bool takingTheFocus)
{
    if (takingTheFocus)
        return std::make_unique<test::FocusTakingDialogs>();
    return std::make_unique<ScriptedDialogs>();
}

} // namespace

TEST(QuorinWindow, AButtonPressedByItsShortcutOrEnterLeavesTheControlBeingEditedFirst)
{
    // The key pressed: Alt+G for "&Gravar", Enter with "Gravar" the default button, Alt+S
    // for "&Sair", Escape.
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Press AltG{Qt::Key_G, Qt::AltModifier}, EnterOnDefault{Qt::Key_Return, {}},
        AltS{Qt::Key_S, Qt::AltModifier}, Escape{Qt::Key_Escape, {}};
    enum class Outcome { Refused, Read, GivenUp };
    struct Case {
        const char *name;
        bool inDate; // else in the bound number
        const char *typed;
        Press press;
        Outcome outcome;
        const char *told; // the refusal, once
    };
    const Case cases[] = {
        {"date 31/02, Alt+G", true, "31/02", AltG, Outcome::Refused, "31/02/2026 não é uma data válida."},
        {"date 11, Alt+G", true, "11", AltG, Outcome::Read, ""},
        {"number emptied, Alt+G", false, "", AltG, Outcome::Refused, "Informe o valor de \"Qtde. Cx\"."},
        {"number 7, Alt+G", false, "7", AltG, Outcome::Read, ""},
        {"date 31/02, Enter", true, "31/02", EnterOnDefault, Outcome::Refused,
         "31/02/2026 não é uma data válida."},
        {"date 11, Enter", true, "11", EnterOnDefault, Outcome::Read, ""},
        {"number emptied, Enter", false, "", EnterOnDefault, Outcome::Refused,
         "Informe o valor de \"Qtde. Cx\"."},
        {"number 7, Enter", false, "7", EnterOnDefault, Outcome::Read, ""},
        {"date 31/02, Alt+S", true, "31/02", AltS, Outcome::GivenUp, ""},
        {"date 31/02, Escape", true, "31/02", Escape, Outcome::GivenUp, ""},
        {"number emptied, Alt+S", false, "", AltS, Outcome::GivenUp, ""},
        {"number emptied, Escape", false, "", Escape, Outcome::GivenUp, ""},
    };
    for (const bool boxTakesTheFocus : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (boxTakesTheFocus ? ", box taking the focus" : ""));
            const auto dialogs = messageBoxes(boxTakesTheFocus);
            ShortcutBench bench(c.press.key == Qt::Key_Return);
            QWidget *control = c.inDate ? static_cast<QWidget *>(bench.date) : bench.number;
            if (c.inDate) {
                bench.before->setFocus();
                QTest::keyClick(bench.before, Qt::Key_Tab);
            } else {
                bench.number->setFocus();
                bench.number->selectAll();
                QTest::keyClick(bench.number, Qt::Key_Backspace);
            }
            QTest::keyClicks(control, c.typed);
            ASSERT_TRUE(control->hasFocus());
            ASSERT_TRUE(dialogs->texts().isEmpty()) << dialogs->lastText().toStdString();

            QTest::keyClick(control, c.press.key, c.press.modifiers);
            // A shortcut clicks its button a moment after the key.
            test::waitUntil([&] { return bench.saves > 0 || !bench.window.isVisible(); }, 250);

            switch (c.outcome) {
            case Outcome::Refused:
                EXPECT_EQ(dialogs->texts(), QStringList{QString::fromUtf8(c.told)});
                EXPECT_EQ(bench.saves, 0);
                EXPECT_TRUE(control->hasFocus());
                EXPECT_TRUE(bench.window.isVisible());
                break;
            case Outcome::Read:
                EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->lastText().toStdString();
                EXPECT_EQ(bench.saves, 1);
                EXPECT_EQ(bench.dateRead, c.inDate ? QDate(2026, 12, 11) : QDate(2026, 12, 9));
                EXPECT_EQ(bench.numberRead, c.inDate ? 5 : 7);
                break;
            case Outcome::GivenUp:
                EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->lastText().toStdString();
                EXPECT_EQ(bench.saves, 0);
                EXPECT_FALSE(bench.window.isVisible());
                EXPECT_EQ(bench.date->date(), QDate(2026, 12, 9));
                EXPECT_EQ(bench.numbers.fieldByName("QTD_CX")->asInteger(), 5);
                break;
            }
        }
    }
}

// The record's "Cancelar" discards what is being typed: a click on it or its Alt shortcut
// checks nothing in the field left, whatever it holds, and the record is cancelled with
// the focus on "Cancelar". Tab onto it leaves the field as for any other control: the
// field's check refuses, once, and keeps the focus.
TEST(QuorinWindow, AButtonThatDiscardsTheRecordChecksNothingInTheFieldItDiscards)
{
    enum class Field { Date, Number, Boxes };
    const struct {
        const char *name;
        Field field;
        const char *typed;
        const char *refusal;
    } fields[] = {
        {"date 31/02", Field::Date, "31/02", "31/02/2026 não é uma data válida."},
        {"number emptied", Field::Number, "", "Informe o valor de \"Qtde. Cx\"."},
        {"boxes 0", Field::Boxes, "0", "Quantidade não pode ser menor que 1 !"},
    };
    enum class Way { Click, AltC, Tab };
    const char *const wayName[] = {"a click on Cancelar", "Alt+C", "Tab onto Cancelar"};
    for (const bool boxTakesTheFocus : {false, true}) {
        for (const auto &f : fields) {
            for (const Way way : {Way::Click, Way::AltC, Way::Tab}) {
                SCOPED_TRACE(testing::Message() << f.name << ", " << wayName[int(way)]
                                                << (boxTakesTheFocus ? ", box taking the focus" : ""));
                const auto dialogs = messageBoxes(boxTakesTheFocus);
                ShortcutBench bench(false);
                QWidget *control = f.field == Field::Date ? static_cast<QWidget *>(bench.date)
                    : f.field == Field::Number            ? static_cast<QWidget *>(bench.number)
                                                          : static_cast<QWidget *>(bench.boxes);
                if (f.field == Field::Date) {
                    bench.before->setFocus();
                    QTest::keyClick(bench.before, Qt::Key_Tab);
                } else {
                    auto *edit = static_cast<QLineEdit *>(control);
                    edit->setFocus();
                    edit->selectAll();
                    QTest::keyClick(edit, Qt::Key_Backspace);
                }
                QTest::keyClicks(control, f.typed);
                QWidget::setTabOrder(control, bench.cancelar);
                ASSERT_TRUE(control->hasFocus());
                ASSERT_TRUE(dialogs->texts().isEmpty()) << dialogs->lastText().toStdString();

                switch (way) {
                case Way::Click:
                    QTest::mouseClick(bench.cancelar, Qt::LeftButton);
                    break;
                case Way::AltC:
                    QTest::keyClick(control, Qt::Key_C, Qt::AltModifier);
                    break;
                case Way::Tab:
                    QTest::keyClick(control, Qt::Key_Tab);
                    break;
                }
                // A shortcut clicks its button a moment after the key.
                test::waitUntil([&] { return bench.cancels > 0 || !dialogs->texts().isEmpty(); }, 250);

                EXPECT_TRUE(bench.window.isVisible());
                if (way == Way::Tab) {
                    EXPECT_EQ(dialogs->texts(), QStringList{QString::fromUtf8(f.refusal)});
                    EXPECT_EQ(bench.cancels, 0);
                    EXPECT_TRUE(control->hasFocus());
                    continue;
                }
                EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->lastText().toStdString();
                EXPECT_EQ(bench.cancels, 1);
                EXPECT_EQ(bench.saves, 0);
                EXPECT_EQ(bench.date->date(), QDate(2026, 12, 9));
                EXPECT_EQ(bench.numbers.fieldByName("QTD_CX")->asInteger(), 5);
                // On "Cancelar", as a click leaves it: the next key checks nothing discarded.
                EXPECT_TRUE(bench.cancelar->hasFocus());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->lastText().toStdString();
            }
        }
    }
}

// An Alt chord that presses no button types nothing into the field it reaches: Alt+G with
// "Gravar" disabled, or a letter no button is named by. AltGr keeps typing its character
// (Ctrl+Alt on Windows keyboards, the third level on X11), and so does a plain key.
TEST(QuorinWindow, AnAltChordThatPressesNoButtonTypesNothing)
{
    enum class Field { Edit, Number, Date };
    const struct {
        const char *name;
        Field field;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *text; // what the key types
        bool gravarEnabled;
        const char *shown; // the field's text after the key
        int saves;
    } cases[] = {
        {"Alt+X, no such button", Field::Edit, Qt::Key_X, Qt::AltModifier, "x", true, "LTE-0039", 0},
        {"Alt+G, Gravar disabled", Field::Edit, Qt::Key_G, Qt::AltModifier, "g", false, "LTE-0039", 0},
        {"Alt+Shift+G, Gravar disabled", Field::Edit, Qt::Key_G, Qt::AltModifier | Qt::ShiftModifier, "G", false,
         "LTE-0039", 0},
        {"Alt+G, Gravar enabled", Field::Edit, Qt::Key_G, Qt::AltModifier, "g", true, "LTE-0039", 1},
        {"AltGr+Q as Ctrl+Alt", Field::Edit, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "/", true,
         "LTE-0039/", 0},
        {"AltGr+Q as group switch", Field::Edit, Qt::Key_Q, Qt::GroupSwitchModifier, "/", true, "LTE-0039/", 0},
        {"plain G", Field::Edit, Qt::Key_G, Qt::ShiftModifier, "G", false, "LTE-0039G", 0},
        {"Alt+7 in a number", Field::Number, Qt::Key_7, Qt::AltModifier, "7", true, "5", 0},
        {"Alt+1 in a date", Field::Date, Qt::Key_1, Qt::AltModifier, "1", true, "09/12/2026", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptedDialogs dialogs;
        ShortcutBench bench(false);
        bench.gravar->setEnabled(c.gravarEnabled);
        QWidget *field = c.field == Field::Edit ? static_cast<QWidget *>(bench.before)
            : c.field == Field::Number         ? static_cast<QWidget *>(bench.number)
                                               : static_cast<QWidget *>(bench.date);
        if (c.field == Field::Edit)
            bench.before->setText("LTE-0039");
        field->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            edit->end(false);
        const auto shown = [&] {
            return c.field == Field::Date ? bench.date->text() : static_cast<QLineEdit *>(field)->text();
        };
        const QString before = shown();

        QTest::sendKeyEvent(QTest::Click, field, c.key, QString::fromUtf8(c.text), c.modifiers);
        test::waitUntil([&] { return bench.saves > 0; }, 250);

        EXPECT_EQ(shown().toStdString(), c.shown) << "was " << before.toStdString();
        EXPECT_EQ(bench.saves, c.saves);
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.lastText().toStdString();
    }
}
