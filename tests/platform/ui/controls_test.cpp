// How the shared controls and windows behave under the user's hands: date pickers,
// the frame of a window, Qt's own dialogs in Portuguese and the save dialog.
#include "platform/core/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateField.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EnterNavigation.h"
#include "platform/ui/LookupButton.h"
#include "platform/ui/ModalWindows.h"
#include "platform/ui/QuorinWindow.h"
#include "platform/ui/SearchKeys.h"
#include "platform/ui/Translations.h"
#include "tests/support/ModalSteps.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

using namespace quorin;
using quorin::test::onNextModal;

namespace {

// Sends one wheel turn straight to the widget under test, aimed at its centre, and returns once
// the widget has handled it. The delta is the vertical angle delta: 120 is one notch up, -120 one
// notch down. The pixel delta stays empty, so the widget sees a plain mouse wheel.
void wheel(QWidget *target, int delta)
{
    const QPointF at = QRectF(target->rect()).center();
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers to the widget itself whether or not it holds the focus, so what happens
    // next depends only on how the picker treats a wheel over it.
    QApplication::sendEvent(target, &event);
}

} // namespace

TEST(DatePicker, TheWheelChangesOnlyAFocusedDate)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QDateEdit *start = datePicker("DateTimePicker1", &window, QDate(2024, 3, 15));
    QDateEdit *end = datePicker("DateTimePicker2", &window, QDate(2024, 3, 31));
    layout->addWidget(start);
    layout->addWidget(end);
    window.show();
    // Without an active window no widget reports hasFocus, and the focus checks below would fail
    // whatever the picker does.
    QApplication::setActiveWindow(&window);
    end->setFocus();

    wheel(start, 120);
    EXPECT_EQ(start->date(), QDate(2024, 3, 15)) << "the wheel over an unfocused date";
    EXPECT_FALSE(start->hasFocus()) << "the wheel does not take the focus either";
    // Only a change is checked, because the part of the date that one notch steps depends on where
    // the cursor stands.
    wheel(end, -120);
    EXPECT_NE(end->date(), QDate(2024, 3, 31)) << "the focused date follows the wheel";
}

TEST(DatePicker, ClickingIntoADatePartAndTypingReplacesIt)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *other = new QLineEdit(&window);
    QDateEdit *picker = datePicker("DateTimePicker1", &window);
    layout->addWidget(other);
    layout->addWidget(picker);
    window.show();
    QApplication::setActiveWindow(&window);
    auto *text = picker->findChild<QLineEdit *>();
    const QFontMetrics metrics(text->font());
    // Clicks 3 pixels past the width of the given leading text, so the cursor lands just after it.
    // For example, "15/0" puts it inside the month of "15/03/2024". processEvents lets the
    // focus-in handling finish before any typing.
    const auto clickAfter = [&](const QString &leading) {
        const int x = metrics.horizontalAdvance(leading) + 3;
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(x, text->height() / 2));
        QApplication::processEvents();
    };
    // Each row is applied to a fresh 15/03/2024. The rows show that typing the whole date from
    // inside or before the day replaces all of it: "01022025" gives 01/02/2025. Typing inside the
    // month or year replaces that part only, so "07" after "15/0" gives 15/07/2024.
    const struct {
        const char *clickAfter; // the text left of the click
        const char *typed;
        QDate date;
    } cases[] = {
        {"1", "01022025", QDate(2025, 2, 1)}, // inside the day: the whole date
        {"", "01022025", QDate(2025, 2, 1)},  // before the day
        {"15/0", "07", QDate(2024, 7, 15)},   // inside the month: the month only
        {"15/03/20", "2026", QDate(2026, 3, 15)},
    };
    for (const auto &c : cases) {
        picker->setDate(QDate(2024, 3, 15));
        // Moving the focus away first makes every click enter the picker from outside, as a new
        // visit would.
        other->setFocus();
        clickAfter(QString::fromLatin1(c.clickAfter));
        // If the click did not focus the picker, the keys would go elsewhere and every later row
        // would mislead, so the loop stops here.
        ASSERT_TRUE(picker->hasFocus());
        QTest::keyClicks(picker, c.typed);
        EXPECT_EQ(picker->date(), c.date) << c.clickAfter << " " << picker->text().toStdString();
    }
}

// The "..." beside a code field shows its three dots under a skin that pads every
// button, and stays narrow under the plain style, which widens text buttons.
TEST(LookupButton, ShowsItsDotsWhateverTheButtonPadding)
{
    // Runs once under the plain style (empty sheet) and once under a skin that pads every push
    // button.
    for (const char *sheet : {"", "QPushButton { border: 1px solid gray; padding: 4px 12px; }"}) {
        QWidget window;
        window.setStyleSheet(QString::fromLatin1(sheet));
        auto *layout = new QHBoxLayout(&window);
        layout->addWidget(new QLineEdit(&window), 1);
        auto *lookup = new LookupButton("btnBusca", &window);
        auto *plain = new QPushButton("...", &window);
        layout->addWidget(lookup);
        layout->addWidget(plain);
        window.resize(300, 40);
        window.show();
        // Asks the style where it would draw the lookup button's label, taking any sheet padding
        // into account. That rect must still be wide enough for "...", or the dots are clipped.
        QStyleOptionButton option;
        option.initFrom(lookup);
        option.text = lookup->text();
        const QRect label = lookup->style()->subElementRect(QStyle::SE_PushButtonContents, &option, lookup);
        EXPECT_GE(label.width(), lookup->fontMetrics().horizontalAdvance("...")) << sheet;
        // A plain QPushButton with the same text is the yardstick for width under each style.
        EXPECT_LE(lookup->width(), plain->width()) << sheet;
        // ClickFocus lets a click focus the button but keeps Tab from stopping on it.
        EXPECT_EQ(lookup->focusPolicy(), Qt::ClickFocus);
    }
}

// A period is two dates: Tab goes from one to the other and on to the next control,
// Shift+Tab back; Left and Right move between day, month and year inside one date.
TEST(DatePicker, TabLeavesTheDateAndTheArrowsWalkItsParts)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    QDateEdit *start = datePicker("DateTimePicker1", &window, QDate(2024, 3, 15));
    QDateEdit *end = datePicker("DateTimePicker2", &window, QDate(2024, 3, 31));
    auto *print = new QPushButton("Imprimir", &window);
    // The widgets are created in this order, and that order sets the default Tab chain before →
    // start → end → print.
    for (QWidget *w : std::initializer_list<QWidget *>{before, start, end, print})
        layout->addWidget(w);
    window.show();
    QApplication::setActiveWindow(&window);

    start->setFocus();
    // The key goes to whatever holds the focus, as a real key press would, rather than to a chosen
    // widget.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(end->hasFocus()) << "one Tab from the start date";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(print->hasFocus()) << "a second Tab leaves the period";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(end->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(start->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(before->hasFocus()) << "Shift+Tab leaves the date backwards";

    start->setFocus();
    start->setSelectedSection(QDateTimeEdit::DaySection);
    // From the day, Right moves to the month, so "07" turns 15/03/2024 into 15/07/2024.
    QTest::keyClick(start, Qt::Key_Right);
    QTest::keyClicks(start, "07");
    EXPECT_EQ(start->date(), QDate(2024, 7, 15)) << "Right goes to the month";
    start->setSelectedSection(QDateTimeEdit::YearSection);
    // From the year, two Lefts pass the month and reach the day, so "09" turns 15/07/2024 into
    // 09/07/2024.
    QTest::keyClick(start, Qt::Key_Left);
    QTest::keyClick(start, Qt::Key_Left);
    QTest::keyClicks(start, "09");
    EXPECT_EQ(start->date(), QDate(2024, 7, 9)) << "Left twice from the year goes to the day";
}

// A date that may be left empty (a payment day not known yet) shows nothing, and
// takes typing, the calendar and Tab as any date does.
TEST(DatePicker, ABlankDateTakesTypingAndOpensItsCalendarOnToday)
{
    // Fixes "today" at 20/05/2026 so the calendar check below has a known month. The null
    // QDateTime at the end of the test undoes it.
    Clock::setFixed(QDateTime(QDate(2026, 5, 20), QTime(10, 0)));
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    DateField *paid = blankDatePicker("dtPagamento", &window);
    auto *next = new QLineEdit(&window);
    layout->addWidget(paid);
    layout->addWidget(next);
    window.show();
    QApplication::setActiveWindow(&window);

    EXPECT_TRUE(paid->isBlank());
    EXPECT_EQ(paid->text().trimmed(), "");
    EXPECT_FALSE(paid->dateOrNull().isValid());

    paid->setFocus();
    // A Tab with nothing typed must not fill in a date on the way out.
    QTest::keyClick(paid, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus()) << "Tab leaves a blank date";
    EXPECT_TRUE(paid->isBlank()) << "passing through leaves it blank";

    paid->setFocus();
    // Eight digits are typed and no separators; the field shows the slashes itself.
    QTest::keyClicks(paid, "12122026");
    EXPECT_EQ(paid->text(), "12/12/2026");
    QTest::keyClick(paid, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(paid->dateOrNull(), QVariant(QDate(2026, 12, 12))) << "the typed date stays after leaving";

    // Erasing every digit makes it blank again.
    paid->setFocus();
    paid->selectAll();
    // Ten Backspaces, one for each character of "dd/MM/yyyy", erase the whole text even if the
    // selection is not removed in one go.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(paid, Qt::Key_Backspace);
    // Blankness is checked only after the field is left, the point where the field settles its
    // value.
    next->setFocus();
    EXPECT_TRUE(paid->isBlank()) << paid->text().toStdString();

    paid->setDateOrNull(QVariant());
    paid->setFocus();
    // Clicks 6 pixels inside the right edge, where the drop-down arrow is drawn, to open the
    // calendar popup.
    QTest::mouseClick(paid, Qt::LeftButton, {}, QPoint(paid->width() - 6, paid->height() / 2)); // the arrow
    ASSERT_TRUE(paid->calendarWidget()->isVisible());
    EXPECT_EQ(paid->calendarWidget()->yearShown(), 2026);
    // With no date to show, the calendar must open on the fixed today, May 2026.
    EXPECT_EQ(paid->calendarWidget()->monthShown(), 5) << "the calendar of a blank date opens on today";
    // Hides the popup without picking a day, so the date must stay blank.
    paid->calendarWidget()->window()->hide();
    EXPECT_TRUE(paid->isBlank()) << "looking at the calendar leaves the date blank";
    Clock::setFixed(QDateTime());
}

// A check on leaving a date that shows a message (the freight entry's collection day)
// shows it once, left with Tab or Enter: the message box taking the focus for a moment
// is no second exit, nor is the Enter key reaching the date after the Enter navigation
// has moved the focus.
TEST(DatePicker, AnExitCheckThatShowsAMessageShowsItOnce)
{
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        InteractiveDialogs dialogs; // real boxes, which take the focus
        QWidget window;
        // The Enter navigation lets Return leave the date as Tab does, so both keys test the same
        // exit.
        EnterNavigation::install(&window);
        auto *layout = new QVBoxLayout(&window);
        QDateEdit *collected = datePicker("dtColeta", &window, QDate(2024, 3, 1));
        auto *next = new QLineEdit(&window);
        layout->addWidget(collected);
        layout->addWidget(next);
        int checks = 0;
        // Stands in for a window's exit check: it counts its runs, puts the focus back on the date
        // and shows a message. A second count would mean the box's passing focus change or the
        // late Enter had been taken as another exit.
        QObject::connect(collected, &QDateEdit::editingFinished, [&] {
            ++checks;
            collected->setFocus();
            // Registered before the message is shown, because the box blocks until closed; the
            // handler accepts it so the test moves on.
            onNextModal([](QWidget *box) { static_cast<QDialog *>(box)->accept(); });
            dialogs.message("Quorin", "Data da coleta não pode ser menor que emissão da NF", MessageIcon::Information);
        });
        window.show();
        QApplication::setActiveWindow(&window);
        collected->setFocus();

        QTest::keyClick(collected, key);
        // Flushes what was posted while leaving, including the focus coming back after the box,
        // before the count is read.
        QApplication::processEvents();
        EXPECT_EQ(checks, 1);
    }
}

TEST(QuorinWindow, KeepsTheSizeOfItsLayoutAndShowsOnlyACloseButton)
{
    QuorinWindow window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLineEdit(&window));
    layout->addWidget(new QPushButton("OK", &window));
    window.show();

    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    // The window must be at least as wide as its layout asks, so nothing is squeezed.
    EXPECT_GE(window.width(), window.sizeHint().width());
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
}

namespace {
// A window laid out as many are: a tab strip, a read-only field, a button, a disabled
// field, then the first field that takes typing.
class FocusProbe : public QuorinWindow
{
public:
    // Widgets are created in the order of the class comment, which is also their Tab order. Each
    // member points at a child the window owns.
    FocusProbe()
    {
        auto *layout = new QVBoxLayout(this);
        auto *tabs = new QTabWidget(this);
        // The page is created without a parent; addTab gives it one.
        tabs->addTab(new QWidget, "Planejar produção");
        shown = new QLineEdit("1001", this);
        shown->setReadOnly(true);
        search = new QPushButton("Buscar", this);
        disabled = new QLineEdit(this);
        disabled->setEnabled(false);
        typed = new QLineEdit(this);
        for (QWidget *w : std::initializer_list<QWidget *>{tabs, shown, search, disabled, typed})
            layout->addWidget(w);
    }
    // An optional hook run from FormShow; left empty, FormShow does nothing.
    std::function<void()> onShow;
    QLineEdit *shown, *disabled, *typed;
    QPushButton *search;

protected:
    // The second and third cases below expect whatever this does to be in place when the opening
    // focus is chosen.
    void FormShow() override
    {
        if (onShow)
            onShow();
    }
};
} // namespace

TEST(QuorinWindow, OpensWithTheFocusWhereTypingBelongs)
{
    // Shows and activates the window, then processes events so that any focus placement still
    // queued has run before the focus is read.
    const auto focusAtOpening = [](FocusProbe &window) {
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
        return QApplication::focusWidget();
    };
    {
        FocusProbe window;
        // The tab strip, the read-only field, the button and the disabled field are all passed
        // over.
        EXPECT_EQ(focusAtOpening(window), window.typed) << "the first field that takes typing";
    }
    {
        FocusProbe window;
        // Enabling the disabled field in the show handler makes it the first field that takes
        // typing.
        window.onShow = [&window] { window.disabled->setEnabled(true); };
        EXPECT_EQ(focusAtOpening(window), window.disabled) << "fields enabled by the show handler count";
    }
    {
        FocusProbe window;
        // A focus placed by the show handler is left where it is.
        window.onShow = [&window] { window.search->setFocus(); };
        EXPECT_EQ(focusAtOpening(window), window.search) << "a show handler that places the focus";
    }
}

TEST(ModalWindows, AModalWindowThatIsMinimisedComesBack)
{
    // Installed on the whole application before the windows exist.
    keepModalWindowsInSight(*qApp);
    QuorinWindow modal;
    modal.setWindowModality(Qt::ApplicationModal);
    QMessageBox box(QMessageBox::Information, "Quorin", "Texto");
    box.setWindowModality(Qt::ApplicationModal);
    QuorinWindow plain;
    // All three windows are shown and then minimised. Only the two that are application-modal are
    // expected back.
    for (QWidget *window : std::initializer_list<QWidget *>{&modal, &box, &plain}) {
        window->show();
        window->setWindowState(Qt::WindowMinimized);
    }
    // The minimise requests and any restoring are handled by the event loop, so it runs once
    // before the states are read.
    QApplication::processEvents();
    EXPECT_FALSE(modal.isMinimized());
    EXPECT_FALSE(box.isMinimized());
    EXPECT_TRUE(plain.isMinimized()) << "a window that blocks nothing may be minimised";
}

TEST(Translations, QtsOwnButtonsSpeakPortuguese)
{
    // installQtTranslations fails when Qt's own translation files are missing; the message names
    // the package that ships them.
    ASSERT_TRUE(installQtTranslations()) << "package qt6-translations-l10n";
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes
                         | QDialogButtonBox::No);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), "Cancelar");
    // The "&" marks the mnemonic letter, so it is part of the expected text.
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text(), "&Sim");
    EXPECT_EQ(box.button(QDialogButtonBox::No)->text(), "&Não");
}

TEST(SaveDialog, ANameTypedWithoutExtensionGetsTheFormatsAndIsAskedAboutInPortuguese)
{
    ASSERT_TRUE(installQtTranslations());
    QTemporaryDir folder;
    InteractiveDialogs dialogs;
    const QString filter = "Adobe Acrobat (PDF) (*.pdf)";
    // Queues a handler for the next modal: it checks that the modal is a file dialog, writes the
    // name into its "fileNameEdit" field and accepts it. The ASSERT only leaves the handler.
    const auto typeName = [](const QString &name) {
        onNextModal([name](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QLineEdit *>("fileNameEdit")->setText(name);
            static_cast<QDialog *>(dialog)->accept();
        });
    };

    typeName("vendas");
    // A name typed without extension comes back with the filter's ".pdf" appended.
    EXPECT_EQ(dialogs.saveFileName("Opções de impressão", folder.path(), filter), folder.filePath("vendas.pdf"));

    typeName("vendas.pdf");
    // A name that already ends in ".pdf" gets no second extension.
    EXPECT_EQ(dialogs.saveFileName("Opções de impressão", folder.path(), filter), folder.filePath("vendas.pdf"));

    // The replacement question names the file with its extension.
    QFile existing(folder.filePath("vendas.pdf"));
    // An empty file with the final name makes the save ask about replacing it.
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    QString question;
    typeName("vendas");
    onNextModal([&](QWidget *) {}); // the file dialog first
    // After 200 ms the replacement box is expected to be the active modal. The timer records its
    // text and answers Yes, so saveFileName can return the path.
    QTimer::singleShot(200, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        question = box->text();
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(dialogs.saveFileName("Opções de impressão", folder.path(), filter), folder.filePath("vendas.pdf"));
    EXPECT_TRUE(question.contains("vendas.pdf")) << question.toStdString();
    // The question must be in Portuguese, as the installed translations make it.
    EXPECT_TRUE(question.contains("já existe")) << question.toStdString();
}

// A box's text is shown whole, up to its last character, with only a close button.
TEST(MessageBox, ShowsItsWholeTextWithOnlyACloseButton)
{
    InteractiveDialogs dialogs;
    // Each text gets its own box and its own handler.
    for (const QString text : {QStringLiteral("Nota Fiscal não encontrado !"), QStringLiteral("Vendedor não encontrado.")}) {
        int shown = 0, needed = 0;
        Qt::WindowFlags flags;
        onNextModal([&](QWidget *modal) {
            // "qt_msgbox_label" is the name QMessageBox gives the label that holds its text.
            auto *label = modal->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            shown = label->contentsRect().width();
            // The label's content width must cover the pixel width of the whole text, or its end
            // is cut off.
            needed = label->fontMetrics().horizontalAdvance(label->text());
            flags = modal->windowFlags();
            static_cast<QDialog *>(modal)->accept();
        });
        dialogs.message(QStringLiteral("Quorin"), text, MessageIcon::Information);
        EXPECT_GE(shown, needed) << text.toStdString();
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    }
}

// What a search found is dropped, once, when a field it searched by changes after it:
// typed over, set by a lookup, a date moved, a combo or a check box changed. A value
// set back as it was drops nothing, and before a search nothing is dropped.
TEST(SearchKeys, AChangedKeyDropsWhatTheSearchFoundOnce)
{
    QWidget window;
    auto *code = new QLineEdit(&window);
    auto *date = datePicker(QStringLiteral("dtInicial"), &window);
    auto *combo = new QComboBox(&window);
    combo->addItems({QStringLiteral("01"), QStringLiteral("OC")});
    auto *check = new QCheckBox(&window);
    int drops = 0;
    // The four controls are the keys of the search; the callback counts every drop.
    SearchKeys keys({code, date, combo, check}, [&] { ++drops; }, &window);
    // Changes before any search must not drop anything; this also moves the date off the
    // 01/11/2026 that one change below sets.
    date->setDate(QDate(2026, 12, 1));
    code->setText(QStringLiteral("1"));
    EXPECT_EQ(drops, 0) << "before any search";

    const struct {
        const char *change;
        std::function<void()> act;
    } changes[] = {
        {"a code typed over", [&] { code->setFocus(); QTest::keyClick(code, Qt::Key_2); }},
        {"a code set by a lookup", [&] { code->setText(QStringLiteral("14")); }},
        {"a date moved", [&] { date->setDate(QDate(2026, 11, 1)); }},
        {"a combo changed", [&] { combo->setCurrentIndex(1 - combo->currentIndex()); }},
        {"a box ticked", [&] { check->setChecked(!check->isChecked()); }},
    };
    for (const auto &change : changes) {
        // Marks a result as held again before each change.
        keys.searched();
        // Setting the text it already has changes nothing, so the result must still be held.
        code->setText(code->text()); // filled again as it was
        EXPECT_TRUE(keys.holdsResult()) << change.change;
        const int before = drops;
        // The first real change drops the result exactly once.
        change.act();
        EXPECT_EQ(drops, before + 1) << change.change;
        EXPECT_FALSE(keys.holdsResult()) << change.change;
        // Repeating the change must not drop again, since nothing is held any more. The combo and
        // the check box flip back, and the code gains another digit.
        change.act();
        EXPECT_EQ(drops, before + 1) << change.change << ", twice";
    }
}
