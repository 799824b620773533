#pragma once

#include "commercial/filterwindows/FilterWindow.h"

namespace quorin::commercial {

// Profitability per product, customer or seller; its start label lights up under the mouse.
class Tfrm_cmv : public FilterWindow
{
    Q_OBJECT
public:
    explicit Tfrm_cmv(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace quorin::commercial
