#pragma once

#include "platform/ui/QuorinWindow.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
namespace quorin::data {
class CodeLookupPair;
class DBEdit;
class DBLookupComboBox;
} // namespace quorin::data

// "SPED Fiscal": writes the month's fiscal text file (EFD ICMS/IPI) for the period
// chosen, with or without the inventory block.
class Tfrm_sped : public quorin::QuorinWindow
{
    Q_OBJECT
public:
    explicit Tfrm_sped(QWidget *parent = nullptr);

    // Creates the window into frm_sped, shows it modally and frees it when it closes.
    static void abrir();

    quorin::data::DBEdit *dbedtCodEmp;
    quorin::data::DBLookupComboBox *DBLkpCBxRazaoEmp;
    QDateEdit *dtInicial;
    QDateEdit *dtFinal;
    QCheckBox *ChckBxBlocoH;
    QCheckBox *ChckBxBlocoK;
    QDateEdit *dtInventario;
    QLineEdit *Edit1;
    QPushButton *btnGerar;
    QPushButton *btnSair;

protected:
    void FormShow() override;

private:
    void btnGerarClick();

    // The company chosen is shown only: the file identifies the configured taxpayer.
    quorin::data::CodeLookupPair *m_company;
};

extern Tfrm_sped *frm_sped;
