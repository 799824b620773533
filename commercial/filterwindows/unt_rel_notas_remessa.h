#pragma once

#include "commercial/filterwindows/FilterWindow.h"

namespace quorin::data { class DBEdit; }

namespace quorin::commercial {

// Invoices of one shipment number: the shipment is picked from its combo, and the
// two disabled fields show the number and the date picked.
class Tfrm_rel_nota_remessa : public FilterWindow
{
    Q_OBJECT
public:
    explicit Tfrm_rel_nota_remessa(QWidget *parent = nullptr);

    data::DBEdit *DBEdit2;

    void FormShow() override;
};

} // namespace quorin::commercial
