#pragma once

#include "commercial/filterwindows/FilterWindowRegistry.h"
#include "shell/unt_filtro.h"

namespace quorin::commercial {

struct FilterWindowSpec;

// A window that takes the base filter window's pickers, labels and buttons and
// brings its own handlers for both buttons: print its row's report, close.
class FiltroHeir : public TFrm_filtro
{
    Q_OBJECT
public:
    FiltroHeir(const QString &className, QWidget *parent = nullptr);

protected:
    void BitBtn1Click() override;
    void BitBtn2Click() override;
    void FormShow() override;

private:
    const FilterWindowSpec &m_spec;
    HeldAsGlobal m_global;
};

// Product sales per customer.
class TFrm_vndclieprod : public FiltroHeir
{
    Q_OBJECT
public:
    explicit TFrm_vndclieprod(QWidget *parent = nullptr) : FiltroHeir(QStringLiteral("TFrm_vndclieprod"), parent) {}
};

// Commission per seller; reminds of the commission data whenever it opens.
class TFrm_comvend : public FiltroHeir
{
    Q_OBJECT
public:
    explicit TFrm_comvend(QWidget *parent = nullptr) : FiltroHeir(QStringLiteral("TFrm_comvend"), parent) {}
};

} // namespace quorin::commercial
