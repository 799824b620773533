#include "platform/data/DBGrid.h"
#include "platform/data/DBLookupComboBox.h"
#include "production/lotstock/unt_Est_Lote.h"
#include "tests/production/SterilisationWindowsFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

#include <functional>

// The raw-material lot window on the demo database, typed into as a user does.
class LotStockWindow : public SterilisationWindowsFixture
{
protected:
    // Shown, "&Nova", product 2001 searched, and supplier 1 with a quantity, cost and lot
    // typed on both tabs.
    static void fillBothTabs(Tfrm_Est_Lote &window, const QString &newLot, const QString &countedLot)
    {
        window.show();
        window.btnNova->click();
        window.edtCodProd->setText("2001");
        window.SpeedButton1->click();
        window.edtCodForn->setText("1");
        window.edtQtdEst->setText("12,5");
        window.edtVlrCue->setText("2");
        window.edtNumLote->setText(newLot);
        window.edtCodForn2->setText("1");
        window.edtQtdEst2->setText("40");
        window.edtNumLote2->setText(countedLot);
    }
};

// A code typed key by key names its product in the lookup box, whether the user
// leaves the field with Enter or Tab, searches, or types another code over it, and
// whether or not "&Nova" came first.
TEST_F(LotStockWindow, ATypedCodeNamesItsProductThroughTheSearch)
{
    const struct {
        const char *code;
        Qt::Key leave;
        QString description;
    } cases[] = {
        {"2001", Qt::Key_Return, "FIO NYLON BOBINA"},
        {"2005", Qt::Key_Tab, "FIO CATGUT CROMADO BOBINA"},
        {"2003", Qt::Key_Enter, "FIO SEDA BOBINA"},
    };
    Tfrm_Est_Lote window;
    window.show();
    auto *shownOnEntry = window.findChild<QLabel *>("lblProduto2");
    window.edtemp->setText("1");
    for (const auto &c : cases) {
        if (&c == &cases[1])
            window.btnNova->click(); // the first code is typed before "&Nova"
        window.edtCodProd->setFocus();
        window.edtCodProd->selectAll();
        QTest::keyClick(window.edtCodProd, Qt::Key_Backspace);
        QTest::keyClicks(window.edtCodProd, c.code);
        QTest::keyClick(window.edtCodProd, c.leave);
        EXPECT_TRUE(window.DBLkpCmbBxProd->currentText().startsWith(c.description)) << c.code;
        QTest::mouseClick(window.SpeedButton1, Qt::LeftButton);
        EXPECT_EQ(window.DBLkpCmbBxProd->keyValue().toInt(), QString(c.code).toInt()) << c.code;
        EXPECT_TRUE(window.DBLkpCmbBxProd->currentText().startsWith(c.description)) << c.code;
        EXPECT_EQ(shownOnEntry->text(), c.description) << c.code;
        EXPECT_EQ(window.edtCodProd->text(), c.code);
    }
    // A code that is no lot-controlled raw material names nothing.
    window.edtCodProd->selectAll();
    QTest::keyClicks(window.edtCodProd, "1001");
    QTest::mouseClick(window.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(window.DBLkpCmbBxProd->currentIndex(), -1);
    EXPECT_EQ(dialogs.lastText(), "Produto não encontrado !");
    EXPECT_EQ(shownOnEntry->text(), "");
}

// A saved lot resets its own tab only: what was typed on the other tab stays there.
TEST_F(LotStockWindow, ASaveResetsOnlyItsOwnTab)
{
    Tfrm_Est_Lote window;
    fillBothTabs(window, "REVISAO-7", "CONTAGEM-3");
    window.PageControl1->setCurrentWidget(window.TbShtIncluir);
    window.btnSalvar->click();

    EXPECT_EQ(dialogs.lastText(), "Estoque incluso com sucesso!");
    QSqlQuery saved(dm_modulo->conexao());
    ASSERT_TRUE(saved.exec("SELECT CAST(QTD AS VARCHAR(20)) FROM ESTOQUE_LOTE "
                           "WHERE COD_PRODUTO = 2001 AND COD_FORNECEDOR = 1 AND NUM_LOTE = 'REVISAO-7'"));
    ASSERT_TRUE(saved.next());
    EXPECT_EQ(saved.value(0).toString(), "12.5000");
    EXPECT_EQ(window.edtQtdEst->text(), "0");
    EXPECT_EQ(window.edtVlrCue->text(), "0");
    EXPECT_EQ(window.edtNumLote->text(), "");
    EXPECT_EQ(window.edtQtdEst2->text(), "40");
    EXPECT_EQ(window.edtNumLote2->text(), "CONTAGEM-3");
    EXPECT_FALSE(window.btnSalvar->isEnabled());
    EXPECT_TRUE(window.btnNova->isEnabled());
}

// An emptied quantity or cost is refused by the name the clerk reads beside it, with
// the focus back on it, before anything is written, on either tab.
TEST_F(LotStockWindow, AnEmptiedQuantityOrCostIsRefusedByItsName)
{
    execute("INSERT INTO ESTOQUE_LOTE (COD_PRODUTO, COD_FORNECEDOR, NUM_LOTE, QTD, QTD_UTILIZADA) "
            "VALUES (2001, 1, 'CONTAGEM-9', 100, 30)");
    const struct {
        const char *tab, *emptied, *told;
    } cases[] = {
        {"TbShtIncluir", "edtQtdEst", "Informe o valor de \"Qtd. Estoque\"."},
        {"TbShtIncluir", "edtVlrCue", "Informe o valor de \"Vlr. Custo\"."},
        {"TbShtManutencao", "edtQtdEst2", "Informe o valor de \"Qtd. Estoque\"."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.emptied);
        Tfrm_Est_Lote window;
        fillBothTabs(window, "NOVO-1", "CONTAGEM-9");
        QApplication::setActiveWindow(&window);
        auto *emptied = window.findChild<QLineEdit *>(c.emptied);
        emptied->clear();
        window.PageControl1->setCurrentWidget(window.findChild<QWidget *>(c.tab));
        dialogs.clear();
        window.btnSalvar->click();
        EXPECT_EQ(dialogs.texts(), QStringList{c.told});
        EXPECT_TRUE(emptied->hasFocus());
        QSqlQuery lots(dm_modulo->conexao());
        ASSERT_TRUE(lots.exec("SELECT LIST(NUM_LOTE || '=' || QTD) FROM ESTOQUE_LOTE "
                              "WHERE COD_PRODUTO = 2001 AND NUM_LOTE IN ('NOVO-1', 'CONTAGEM-9')"));
        ASSERT_TRUE(lots.next());
        EXPECT_EQ(lots.value(0).toString(), "CONTAGEM-9=100.0000");
    }
}

// Each lot tab's supplier box shows the supplier picked on that tab only, beside its own
// code; a correction saved with the supplier picked on its tab reaches that supplier's lot.
TEST_F(LotStockWindow, EachTabsSupplierBoxShowsItsOwnChoice)
{
    execute("INSERT INTO ESTOQUE_LOTE (COD_PRODUTO, COD_FORNECEDOR, NUM_LOTE, QTD, QTD_UTILIZADA) "
            "VALUES (2001, 6, 'CONTAGEM-5', 100, 30)");
    Tfrm_Est_Lote window;
    window.show();
    window.btnNova->click();
    window.edtCodProd->setText("2001");
    window.SpeedButton1->click();
    const auto pick = [](quorin::data::DBLookupComboBox *box, const QString &name) {
        const int line = box->findText(name);
        ASSERT_GE(line, 0) << name.toStdString();
        box->setCurrentIndex(line);
        emit box->activated(line);
    };

    window.PageControl1->setCurrentWidget(window.TbShtIncluir);
    pick(window.DBLkpCmbBxForn, "FIOS CIRÚRGICOS DO BRASIL LTDA");
    EXPECT_EQ(window.edtCodForn->text(), "1");
    EXPECT_EQ(window.DBLkpCmbBxForn2->currentText(), "");
    EXPECT_EQ(window.edtCodForn2->text(), "");

    window.PageControl1->setCurrentWidget(window.TbShtManutencao);
    pick(window.DBLkpCmbBxForn2, "SEDA NATURAL IMPORTAÇÃO LTDA");
    EXPECT_EQ(window.edtCodForn2->text(), "6");
    EXPECT_EQ(window.DBLkpCmbBxForn->currentText(), "FIOS CIRÚRGICOS DO BRASIL LTDA");
    EXPECT_EQ(window.edtCodForn->text(), "1");

    window.edtQtdEst2->setText("50");
    window.edtNumLote2->setText("CONTAGEM-5");
    window.btnSalvar->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Estoque alterado com sucesso!"});
    QSqlQuery saved(dm_modulo->conexao());
    ASSERT_TRUE(saved.exec("SELECT CAST(QTD AS INTEGER) FROM ESTOQUE_LOTE "
                           "WHERE COD_PRODUTO = 2001 AND COD_FORNECEDOR = 6 AND NUM_LOTE = 'CONTAGEM-5'"));
    ASSERT_TRUE(saved.next());
    EXPECT_EQ(saved.value(0).toInt(), 80);
}

// The lot tabs name the product searched only while the company and product fields still
// name it: another product typed or picked over it, or another company, leaves no
// product named, and a save then stores no lot for the one searched.
TEST_F(LotStockWindow, AProductTypedOverTheOneSearchedIsNotSavedFor)
{
    const struct {
        const char *change;
        std::function<void(Tfrm_Est_Lote &)> act;
    } changes[] = {
        {"another code typed", [](Tfrm_Est_Lote &w) { w.edtCodProd->setText("2003"); }},
        {"another product picked", [](Tfrm_Est_Lote &w) {
             w.DBLkpCmbBxProd->setCurrentIndex(w.DBLkpCmbBxProd->findText("FIO SEDA BOBINA", Qt::MatchStartsWith));
             emit w.DBLkpCmbBxProd->activated(w.DBLkpCmbBxProd->currentIndex());
         }},
        {"another company", [](Tfrm_Est_Lote &w) { w.edtemp->setText("2"); }},
    };
    for (const auto &change : changes) {
        SCOPED_TRACE(change.change);
        Tfrm_Est_Lote window;
        fillBothTabs(window, "REVISAO-8", "CONTAGEM-3");
        auto *shown = window.findChild<QLabel *>("lblProduto2");
        ASSERT_EQ(shown->text(), "FIO NYLON BOBINA");
        change.act(window);
        EXPECT_EQ(shown->text(), "");
        EXPECT_EQ(window.DBGrid1->model()->rowCount(), 0);
        window.PageControl1->setCurrentWidget(window.TbShtIncluir);
        window.btnSalvar->click();
        EXPECT_EQ(dialogs.lastText(), "Sem informações a serem salvas.");
        QSqlQuery lots(dm_modulo->conexao());
        ASSERT_TRUE(lots.exec("SELECT COUNT(*) FROM ESTOQUE_LOTE WHERE NUM_LOTE = 'REVISAO-8'"));
        ASSERT_TRUE(lots.next());
        EXPECT_EQ(lots.value(0).toInt(), 0);
    }
}
