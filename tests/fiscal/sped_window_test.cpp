/*
 * Drives the SPED window the way a user does. Each test gets the fixture's database, a clock fixed
 * inside the fixture's month, a new data module and a shown window. generate fills the dates and
 * the inventory box and clicks the generate button, and the whole run happens inside that click.
 * WatchingDialogs is a member, so it lives for the whole test; for each message it records what
 * the processing pop-up showed and whether a wait cursor was set. Tests then compare those
 * records, the files in the SPED folder of the test drive and the window's widgets.
 */
#include "tests/fiscal/sped_fixture.h"
#include "tests/fiscal/sped_structure.h"

#include "commercial/unt_dm_quorin.h"
#include "fiscal/unt_sped.h"
#include "platform/core/Clock.h"
#include "platform/data/DBEdit.h"
#include "platform/data/DBLookupComboBox.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/ufrmStatus.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Records, for every box shown, what the processing pop-up showed at that moment.
class WatchingDialogs : public quorin::ScriptedDialogs
{
public:
    // State is taken before passing on to ScriptedDialogs, so popup and waitCursor line up one to
    // one with the recorded messages; the label is empty when the pop-up is absent or hidden.
    void message(const QString &title, const QString &text, quorin::MessageIcon icon) override
    {
        popup << (frmStatus && frmStatus->isVisible() ? frmStatus->lblStatus()->text() : QString());
        waitCursor << (QApplication::overrideCursor() != nullptr);
        ScriptedDialogs::message(title, text, icon);
    }
    QStringList popup;
    QList<bool> waitCursor;
};

} // namespace

class SpedWindow : public SpedFixture
{
protected:
    void SetUp() override
    {
        SpedFixture::SetUp();
        // Fixed before the window is built, so the window takes the fixed day's month as its
        // default period, as ShowsTheCurrentMonthAndItsControls checks.
        quorin::Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        // Created before the window and deleted after it, in reverse order.
        dmQuorin = new TdmQuorin();
        window = new Tfrm_sped();
        window->show();
    }
    void TearDown() override
    {
        delete window;
        delete dmQuorin;
        dmQuorin = nullptr;
        quorin::Clock::setFixed(QDateTime());
        SpedFixture::TearDown();
    }

    void generate(const QDate &from, const QDate &to, bool inventory)
    {
        window->dtInicial->setDate(from);
        window->dtFinal->setDate(to);
        // The inventory date is always the fixture month's last day, whatever period is asked for.
        window->dtInventario->setDate(QDate(2024, 3, 31));
        window->ChckBxBlocoH->setChecked(inventory);
        // The generation finishes inside the click, so the checks that follow see its outcome.
        QTest::mouseClick(window->btnGerar, Qt::LeftButton);
    }

    WatchingDialogs dialogs;
    Tfrm_sped *window = nullptr;
};

TEST_F(SpedWindow, ShowsTheCurrentMonthAndItsControls)
{
    EXPECT_EQ(window->windowTitle(), "SPED Fiscal");
    EXPECT_EQ(window->dtInicial->date(), QDate(2024, 3, 1));
    EXPECT_EQ(window->dtFinal->date(), QDate(2024, 3, 31));
    EXPECT_EQ(window->dtInventario->date(), QDate(2012, 11, 11));
    EXPECT_FALSE(window->ChckBxBlocoH->isChecked());
    EXPECT_EQ(window->ChckBxBlocoH->text(), "Bloco H (Registro de Inventário)");
    EXPECT_TRUE(window->ChckBxBlocoK->isChecked());
    EXPECT_EQ(window->ChckBxBlocoK->text(), "Bloco K (Controle da produção)");
    EXPECT_EQ(window->btnGerar->text(), "&Gerar Arquivo");
    EXPECT_EQ(window->btnSair->text(), "&Sair");
    EXPECT_TRUE(window->dbedtCodEmp->text().isEmpty());
    ASSERT_EQ(window->DBLkpCBxRazaoEmp->count(), 2);
    EXPECT_EQ(window->DBLkpCBxRazaoEmp->itemText(1), "QUORIN FILIAL SUL");
    for (const char *name : {"dbedtCodEmp", "DBLkpCBxRazaoEmp", "dtInicial", "dtFinal", "ChckBxBlocoH",
                             "ChckBxBlocoK", "dtInventario", "Edit1", "btnGerar", "btnSair"})
        EXPECT_NE(window->findChild<QWidget *>(name), nullptr) << name;

    // Typing code 2 selects the second entry of the lookup.
    QTest::keyClicks(window->dbedtCodEmp, "2");
    EXPECT_EQ(window->DBLkpCBxRazaoEmp->currentText(), "QUORIN FILIAL SUL");
}

TEST_F(SpedWindow, RunShowsItsNoticesBehindThePopupAndWritesTheMonth)
{
    generate(QDate(2024, 3, 1), QDate(2024, 3, 31), true);

    // Every message of the run in order, ending with the completion message.
    EXPECT_EQ(dialogs.texts(), QStringList({"REgistro: 150", "REgistro: 150F", "REgistro: 200",
                                            "REgistro: 200k", "REgistro: 400", "REgistro: C100",
                                            "REgistro: ENTC100", "4", "1", "2",
                                            "Arquivo do SPED gerado "}));
    for (const QString &status : dialogs.popup)
        EXPECT_EQ(status, "Aguarde, processando registro ...");
    // The wait cursor is gone by the time the completion message comes up.
    EXPECT_EQ(dialogs.waitCursor, QList<bool>({true, true, true, true, true, true, true, true, true, true, false}));
    EXPECT_FALSE(frmStatus->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The written file must equal the expected file byte for byte.
    EXPECT_EQ(readFile(sped("03_2024.txt")), readFile(testData("sped_03_2024.txt")));
}

TEST_F(SpedWindow, PeriodMustLieWithinOneMonthNumber)
{
    // Different month numbers stop the run before the SPED folder exists.
    generate(QDate(2024, 3, 1), QDate(2024, 4, 1), false);
    EXPECT_EQ(dialogs.texts(), QStringList({"Período precisa estar dentro do mesmo mês."}));
    // The refusal came before the pop-up was shown.
    EXPECT_TRUE(dialogs.popup.first().isEmpty());
    EXPECT_FALSE(QDir(env.driveC() + "/SPED").exists());

    // Only the month numbers count: January to January of the next year passes.
    dialogs.clear();
    // Same month number in different years passes; the file is named after the start's month and
    // year.
    generate(QDate(2023, 1, 15), QDate(2024, 1, 10), false);
    EXPECT_EQ(dialogs.lastText(), "Arquivo do SPED gerado ");
    const QByteArray file = readFile(sped("01_2023.txt"));
    EXPECT_TRUE(file.startsWith("|0000|014|0|15012023|10012024|"));
    EXPECT_TRUE(sped_test::structuralProblems(file).isEmpty());
}

TEST_F(SpedWindow, FailedRunShowsTheErrorAndLeavesNothingBehind)
{
    // An empty PIS/COFINS situation on one entry item makes the run fail.
    exec("UPDATE NOTA_ITENS_ENT SET SITTRIBPISCOFINS = NULL WHERE COD_PRODUTO = 104");
    generate(QDate(2024, 3, 1), QDate(2024, 3, 31), false);

    ASSERT_FALSE(dialogs.shown().isEmpty());
    const auto &error = dialogs.shown().last();
    EXPECT_EQ(error.icon, quorin::MessageIcon::Error);
    EXPECT_EQ(error.title, "Quorin");
    EXPECT_EQ(error.text, "Nota de entrada 5001, produto 104: a situação tributária do PIS "
                          "(SITTRIBPISCOFINS) está vazia ou não é um número.");
    EXPECT_FALSE(dialogs.texts().contains("Arquivo do SPED gerado "));
    EXPECT_FALSE(frmStatus->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Hidden files are listed too, so no partial or temporary file may remain in the folder.
    EXPECT_TRUE(QDir(env.driveC() + "/SPED").entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(SpedWindow, OpensModallyThroughItsGlobal)
{
    bool sawWindow = false;
    // The hook sees the dialog while abrir runs and returns 0 as its result.
    dialogs.onModal([&](QDialog *shown) {
        shown->show();
        sawWindow = shown == frm_sped && frm_sped->dtInicial->date() == QDate(2024, 3, 1);
        return 0;
    });
    Tfrm_sped::abrir();
    EXPECT_TRUE(sawWindow);
    // The global is null again once abrir returns.
    EXPECT_EQ(frm_sped, nullptr);
}
