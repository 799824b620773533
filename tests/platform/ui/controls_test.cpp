// How the shared controls and windows behave under the user's hands: date pickers,
// the frame of a window, Qt's own dialogs in Portuguese and the save dialog.
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/LookupButton.h"
#include "platform/ui/ModalWindows.h"
#include "platform/ui/QuorinWindow.h"
#include "platform/ui/Translations.h"
#include "tests/support/ModalSteps.h"

#include <QApplication>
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

void wheel(QWidget *target, int delta)
{
    const QPointF at = QRectF(target->rect()).center();
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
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
    QApplication::setActiveWindow(&window);
    end->setFocus();

    wheel(start, 120);
    EXPECT_EQ(start->date(), QDate(2024, 3, 15)) << "the wheel over an unfocused date";
    EXPECT_FALSE(start->hasFocus()) << "the wheel does not take the focus either";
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
    const auto clickAfter = [&](const QString &leading) {
        const int x = metrics.horizontalAdvance(leading) + 3;
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(x, text->height() / 2));
        QApplication::processEvents();
    };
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
        other->setFocus();
        clickAfter(QString::fromLatin1(c.clickAfter));
        ASSERT_TRUE(picker->hasFocus());
        QTest::keyClicks(picker, c.typed);
        EXPECT_EQ(picker->date(), c.date) << c.clickAfter << " " << picker->text().toStdString();
    }
}

// The "..." beside a code field shows its three dots under a skin that pads every
// button, and stays narrow under the plain style, which widens text buttons.
TEST(LookupButton, ShowsItsDotsWhateverTheButtonPadding)
{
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
        QStyleOptionButton option;
        option.initFrom(lookup);
        option.text = lookup->text();
        const QRect label = lookup->style()->subElementRect(QStyle::SE_PushButtonContents, &option, lookup);
        EXPECT_GE(label.width(), lookup->fontMetrics().horizontalAdvance("...")) << sheet;
        EXPECT_LE(lookup->width(), plain->width()) << sheet;
        EXPECT_EQ(lookup->focusPolicy(), Qt::ClickFocus);
    }
}

TEST(QuorinWindow, KeepsTheSizeOfItsLayoutAndShowsOnlyACloseButton)
{
    QuorinWindow window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLineEdit(&window));
    layout->addWidget(new QPushButton("OK", &window));
    window.show();

    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_GE(window.width(), window.sizeHint().width());
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
}

TEST(ModalWindows, AModalWindowThatIsMinimisedComesBack)
{
    keepModalWindowsInSight(*qApp);
    QuorinWindow modal;
    modal.setWindowModality(Qt::ApplicationModal);
    QMessageBox box(QMessageBox::Information, "Quorin", "Texto");
    box.setWindowModality(Qt::ApplicationModal);
    QuorinWindow plain;
    for (QWidget *window : std::initializer_list<QWidget *>{&modal, &box, &plain}) {
        window->show();
        window->setWindowState(Qt::WindowMinimized);
    }
    QApplication::processEvents();
    EXPECT_FALSE(modal.isMinimized());
    EXPECT_FALSE(box.isMinimized());
    EXPECT_TRUE(plain.isMinimized()) << "a window that blocks nothing may be minimised";
}

TEST(Translations, QtsOwnButtonsSpeakPortuguese)
{
    ASSERT_TRUE(installQtTranslations()) << "package qt6-translations-l10n";
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes
                         | QDialogButtonBox::No);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), "Cancelar");
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text(), "&Sim");
    EXPECT_EQ(box.button(QDialogButtonBox::No)->text(), "&Não");
}

TEST(SaveDialog, ANameTypedWithoutExtensionGetsTheFormatsAndIsAskedAboutInPortuguese)
{
    ASSERT_TRUE(installQtTranslations());
    QTemporaryDir folder;
    InteractiveDialogs dialogs;
    const QString filter = "Adobe Acrobat (PDF) (*.pdf)";
    const auto typeName = [](const QString &name) {
        onNextModal([name](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QLineEdit *>("fileNameEdit")->setText(name);
            static_cast<QDialog *>(dialog)->accept();
        });
    };

    typeName("vendas");
    EXPECT_EQ(dialogs.saveFileName("Opções de impressão", folder.path(), filter), folder.filePath("vendas.pdf"));

    typeName("vendas.pdf");
    EXPECT_EQ(dialogs.saveFileName("Opções de impressão", folder.path(), filter), folder.filePath("vendas.pdf"));

    // The replacement question names the file with its extension.
    QFile existing(folder.filePath("vendas.pdf"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    QString question;
    typeName("vendas");
    onNextModal([&](QWidget *) {}); // the file dialog first
    QTimer::singleShot(200, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        question = box->text();
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(dialogs.saveFileName("Opções de impressão", folder.path(), filter), folder.filePath("vendas.pdf"));
    EXPECT_TRUE(question.contains("vendas.pdf")) << question.toStdString();
    EXPECT_TRUE(question.contains("já existe")) << question.toStdString();
}

// A box's text is shown whole, up to its last character, with only a close button.
TEST(MessageBox, ShowsItsWholeTextWithOnlyACloseButton)
{
    InteractiveDialogs dialogs;
    for (const QString text : {QStringLiteral("Nota Fiscal não encontrado !"), QStringLiteral("Vendedor não encontrado.")}) {
        int shown = 0, needed = 0;
        Qt::WindowFlags flags;
        onNextModal([&](QWidget *modal) {
            auto *label = modal->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            shown = label->contentsRect().width();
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
