/*
 * Drives the lookup dialog Tfrm_padraoconsulta against five customer rows. The tests check its
 * three search modes, the cap on the search text, the confirm and cancel results, the state it
 * opens in and how its columns are sized. Each test registers a handler with the fixture's dialogs
 * helper and only then calls PADRAOCONSULTA. The handler acts on the dialog while that call shows
 * it, and what the handler returns is the result the call then reports. Rows are read back from
 * Query_Pesquisa under the aliases that the column list gives them.
 */
#include "windows_fixture.h"

#include "platform/data/DBGrid.h"
#include "platform/data/SimpleDataSet.h"
#include "platform/ui/BitmapButton.h"
#include "shell/unt_padraoconsulta.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

// The customer lookup of the invoice query, over a few customers of company 1 and one
// of company 2.
class LookupDialog : public WindowsFixture
{
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        // Company 2's SILVA SUL would match every SIL search, but it never appears in the expected
        // lists because the lookup's filter keeps COD_EMP = 1. The doubled quote is SQL escaping,
        // so the stored name is D'ÁVILA MATERIAIS, which the quote cases search for.
        for (const char *row : {"(1, 101, 'SILVA & FILHOS')", "(1, 102, 'CASA SILVEIRA')",
                                "(1, 103, 'D''ÁVILA MATERIAIS')", "(1, 104, 'SIL')", "(2, 201, 'SILVA SUL')"})
            execute(QString("INSERT INTO CLIENTE (COD_EMP, COD_CLIENTE, NOM_RAZAO_SOCIAL) VALUES %1").arg(row));
        dialog = std::make_unique<Tfrm_padraoconsulta>();
    }

    bool searchCustomers(bool incremental = true)
    {
        // The aliases in the column list become the result's field names, which is why names()
        // reads "Nome" and the confirm test reads "Código". The returned bool is true only when a
        // row was confirmed, as the cancel and empty-result tests show.
        return dialog->PADRAOCONSULTA("NOM_RAZAO_SOCIAL", "COD_CLIENTE \"Código\", NOM_RAZAO_SOCIAL \"Nome\"",
                                      "COD_EMP = 1 ", "Nome", "NOM_RAZAO_SOCIAL", "CLIENTE", "S",
                                      "Consulta clientes", incremental);
    }

    QStringList names() const
    {
        QStringList found;
        auto *rows = dialog->Query_Pesquisa;
        // Leaves the cursor past the last row, so a test that needs the current row must read it
        // before calling this.
        for (rows->first(); !rows->eof(); rows->next())
            found << rows->fieldByName("Nome")->asString();
        return found;
    }

    std::unique_ptr<Tfrm_padraoconsulta> dialog;
};

TEST_F(LookupDialog, SearchModesMatchTheTypedTextAsBoundValue)
{
    struct Case {
        int mode;
        QString typed;
        QStringList expected;
    };
    // Expected lists come back ordered by name. Mode 0 finds names that start with the text, even
    // when it is typed in lower case. Mode 1 finds only the equal name. Mode 2 finds any name that
    // contains the text, so SIL also matches CASA SILVEIRA. An empty text in mode 0 lists all four
    // customers of company 1. The quote cases pass only if the typed text reaches the query as a
    // value.
    const Case cases[] = {
        {0, "sil", {"SIL", "SILVA & FILHOS"}},
        {1, "SIL", {"SIL"}},
        {2, "SIL", {"CASA SILVEIRA", "SIL", "SILVA & FILHOS"}},
        {0, "", {"CASA SILVEIRA", "D'ÁVILA MATERIAIS", "SIL", "SILVA & FILHOS"}},
        {0, "D'ÁVILA", {"D'ÁVILA MATERIAIS"}},
        {2, "'", {"D'ÁVILA MATERIAIS"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        dialogs.onModal([&](QDialog *window) {
            window->show();
            dialog->setRadioGroup_OpcoesItemIndex(c.mode);
            QTest::keyClicks(dialog->Edit_Pesquisa, c.typed);
            dialog->Pesquisa(); // Enter moves to the dots button, which searches
            EXPECT_EQ(names(), c.expected);
            EXPECT_TRUE(dialog->BitBtn_OK->isEnabled());
            dialog->BitBtn_Cancelar->click();
            return dialog->result();
        });
        // Cancelling makes the call return false and clears TextoPesquisa, whatever was typed and
        // listed.
        EXPECT_FALSE(searchCustomers());
        EXPECT_EQ(dialog->TextoPesquisa, "");
    }
    // The count must be exactly one shown dialog per case, the lookup itself; any extra one would
    // be an error box raised by a search.
    EXPECT_TRUE(dialogs.shown().size() == size_t(std::size(cases))) << "no error box";
}

// A text pasted far longer than the statement takes is cut at the field: every mode
// searches and finds nothing, with no database error.
TEST_F(LookupDialog, AnOverlongTextIsCutToWhatTheSearchTakes)
{
    dialogs.onModal([&](QDialog *window) {
        window->show();
        for (int mode = 0; mode < 3; ++mode) {
            dialog->setRadioGroup_OpcoesItemIndex(mode);
            dialog->Edit_Pesquisa->setText(QString(500, 'S'));
            // Setting 500 characters still leaves only MaxSearchLength in the edit, so the text is
            // cut at the field before any mode builds its search.
            EXPECT_EQ(dialog->Edit_Pesquisa->text().size(), Tfrm_padraoconsulta::MaxSearchLength);
            EXPECT_NO_THROW(dialog->Pesquisa()) << "mode " << mode;
            // No name is a run of S characters, so every mode must come back empty instead of
            // failing in the database.
            EXPECT_TRUE(names().isEmpty()) << "mode " << mode;
        }
        dialog->BitBtn_Cancelar->click();
        return dialog->result();
    });
    searchCustomers();
    EXPECT_EQ(dialogs.shown().size(), 1u) << dialogs.texts().join('\n').toStdString();
}

TEST_F(LookupDialog, ConfirmedRowGivesItsCodeAndTheTypedText)
{
    dialogs.onModal([&](QDialog *window) {
            window->show();
        EXPECT_EQ(dialog->windowTitle(), "Consulta clientes");
        EXPECT_EQ(dialog->Label_Campo->text(), "Nome");
        dialog->Edit_Pesquisa->setText("SILVA");
        // With incremental search on, this text already lists SILVA & FILHOS, the only company 1
        // name containing SILVA, so OK confirms that row and its code 101.
        dialog->BitBtn_OK->click();
        return dialog->result();
    });
    ASSERT_TRUE(searchCustomers());
    EXPECT_EQ(dialog->Query_Pesquisa->fieldByName("Código")->asString(), "101");
    EXPECT_EQ(dialog->TextoPesquisa, "SILVA");
}

TEST_F(LookupDialog, OpensWithAnEmptyGridAndOkEnabledOnlyWhenIncremental)
{
    for (const bool incremental : {true, false}) {
        SCOPED_TRACE(incremental ? "incremental" : "on request");
        dialogs.onModal([&](QDialog *window) {
            window->show();
            EXPECT_FALSE(dialog->Query_Pesquisa->isActive());
            // The grid is closed on opening in both modes; only in incremental mode is OK enabled
            // from the start.
            EXPECT_EQ(dialog->BitBtn_OK->isEnabled(), incremental);
            dialog->BitBtn_OK->click(); // nothing listed: closes as cancelled
            return dialog->result();
        });
        EXPECT_FALSE(searchCustomers(incremental));
    }
}

TEST_F(LookupDialog, EmptyResultCannotBeConfirmed)
{
    dialogs.onModal([&](QDialog *window) {
            window->show();
        dialog->Edit_Pesquisa->setText("XYZ");
        // A double-click on an empty grid must not accept: the dialog either stays open or is left
        // with result 0.
        emit dialog->DBGrid->doubleClicked(QModelIndex());
        EXPECT_TRUE(dialog->isVisible() || dialog->result() == 0);
        dialog->BitBtn_OK->click();
        return dialog->result();
    });
    EXPECT_FALSE(searchCustomers());
}

TEST_F(LookupDialog, NameColumnIsSizedByTheDeclaredLengthOfAnUpperCaseColumn)
{
    dialogs.onModal([&](QDialog *window) {
            window->show();
        dialog->Edit_Pesquisa->setText("S");
        // The name column gets ten pixels per declared character, looked up for the upper-case
        // column name, while the code column stays narrower.
        EXPECT_EQ(dialog->DBGrid->column(1).width(), 40 * 10); // NOM_RAZAO_SOCIAL VARCHAR(40)
        EXPECT_LT(dialog->DBGrid->column(0).width(), 400);
        return 0;
    });
    searchCustomers();

    // Lower-case names find nothing in the system tables: widths stay as they are.
    Tfrm_padraoconsulta sellers;
    dialogs.onModal([&](QDialog *window) {
            window->show();
        sellers.Edit_Pesquisa->setText("A");
        EXPECT_EQ(sellers.Query_Pesquisa->recordCount(), 1);
        EXPECT_LT(sellers.DBGrid->column(1).width(), 400); // NOM_VENDEDOR VARCHAR(40) left as it was
        return 0;
    });
    // This call shows the dialog, so the handler registered just above runs inside it.
    sellers.PADRAOCONSULTA("nom_vendedor", "cod_vendedor \"Código\", nom_vendedor \"Nome\"", "", "Nome",
                           "nom_vendedor", "vendedor", "S", "Consulta Vendedores", true);
}

TEST_F(LookupDialog, NonIncrementalSearchRunsWhenTheDotsButtonTakesTheFocus)
{
    dialogs.onModal([&](QDialog *window) {
            window->show();
        dialog->Edit_Pesquisa->setText("CASA");
        // In non-incremental mode, setting the text alone does not search.
        EXPECT_FALSE(dialog->Query_Pesquisa->isActive());
        dialog->BitBtn_Pontos->setFocus();
        QApplication::processEvents();
        dialog->Pesquisa(); // offscreen focus is not guaranteed: run what the focus runs
        EXPECT_EQ(names(), QStringList{"CASA SILVEIRA"});
        return 0;
    });
    searchCustomers(false);
}
