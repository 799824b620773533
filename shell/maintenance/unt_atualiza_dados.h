#pragma once

#include "shell/unt_filtro.h"

class QLineEdit;

// "Atualiza Dados": rebuilds the product history and the sellers' commission of the
// month that both period pickers fall in.
class TFrm_Atualizacao : public TFrm_filtro
{
    Q_OBJECT
public:
    explicit TFrm_Atualizacao(QWidget *parent = nullptr);

    QLineEdit *Edit1; // year
    QLineEdit *Edit2; // month, without a leading zero

    // Shows the pickers' year and month when both fall in the same month, else nothing.
    void valida_anomes();

protected:
    void FormShow() override;
    void BitBtn1Click() override;

private:
    bool sameMonth() const;
};

extern TFrm_Atualizacao *Frm_Atualizacao;
