#pragma once

#include "commercial/filterwindows/FilterWindow.h"

class QLineEdit;

namespace quorin::commercial {

// Dispatch labels of one invoice (series "01") or order (series "OC"), one per
// volume; the label size chooses the report.
class Tfrm_etqdespacho : public FilterWindow
{
    Q_OBJECT
public:
    explicit Tfrm_etqdespacho(QWidget *parent = nullptr);

    QLineEdit *edtCS; // hidden: the series the labels are read under

    void FormShow() override;
    void RdGrpPedidoClick();
    void BitBtn1Click() override;
};

} // namespace quorin::commercial
