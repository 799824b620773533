#pragma once

#include "commercial/filterwindows/FilterWindow.h"

namespace quorin::commercial {

// Purchase suggestion for one supplier: the sales period ends at the chosen day and
// starts the days of sales before it; the below-zero choice goes back to "Não" after
// every print.
class Tfrm_sugcompras : public FilterWindow
{
    Q_OBJECT
public:
    explicit Tfrm_sugcompras(QWidget *parent = nullptr);

    void BitBtn1Click() override;
};

} // namespace quorin::commercial
