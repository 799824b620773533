#pragma once

#include "commercial/queries/QueryWindow.h"

class QPushButton;

// The stock movements of products from a day on; under them, the daily stock, entries
// and sales of the current movement's product from the day searched.
class Tfrm_consulta_movi_estoque : public quorin::commercial::QueryWindow
{
    Q_OBJECT
public:
    explicit Tfrm_consulta_movi_estoque(QWidget *parent = nullptr);

    quorin::data::DBGrid *DBGrdEstDiario;
    quorin::data::DBGrid *DBGrdEntradas;
    quorin::data::DBGrid *DBGrdVendas;
    QPushButton *btnBuscaProd;

    // A click on a movement row: tells when its product has no daily stock.
    void DBGrid1CellClick();
    void btnBuscaProdClick();

protected:
    void closeChains() override;

private:
    // The daily stock, entries and sales grids under the movements.
    void addDetailGrids();
    // Loads them for the current movement's product; with none, they show nothing.
    void showProductOfCurrentRow();
};

extern Tfrm_consulta_movi_estoque *frm_consulta_movi_estoque;
