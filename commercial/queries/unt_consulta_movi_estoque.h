#pragma once

#include "commercial/queries/QueryWindow.h"

class QPushButton;

// The stock movements of products from a day on; a click on a movement shows that
// product's daily stock, entries and sales from the same day.
class Tfrm_consulta_movi_estoque : public quorin::commercial::QueryWindow
{
    Q_OBJECT
public:
    explicit Tfrm_consulta_movi_estoque(QWidget *parent = nullptr);

    quorin::data::DBGrid *DBGrdEstDiario;
    quorin::data::DBGrid *DBGrdEntradas;
    quorin::data::DBGrid *DBGrdVendas;
    QPushButton *btnBuscaProd;

    // A click on a movement row.
    void DBGrid1CellClick();
    void btnBuscaProdClick();

protected:
    void closeChains() override;

private:
    // The daily stock, entries and sales grids under the movements.
    void addDetailGrids();
};

extern Tfrm_consulta_movi_estoque *frm_consulta_movi_estoque;
