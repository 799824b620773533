#pragma once

#include "commercial/filterwindows/FilterWindowRegistry.h"
#include "platform/ui/QuorinWindow.h"

class QDateEdit;
class QPushButton;

// "Resumo de apuração do ICMS": the month's ICMS figures by operation code, printed
// as rptApuracaoICMS. The summary datasets of dmFiscal read the period from this
// window (held as frm_apuracao_icms) while the report runs.
class Tfrm_apuracao_icms : public quorin::QuorinWindow
{
    Q_OBJECT
public:
    explicit Tfrm_apuracao_icms(QWidget *parent = nullptr);

    QDateEdit *DateTimePicker1;
    QDateEdit *DateTimePicker2;
    QPushButton *BtBtnprzmd;
    QPushButton *BitBtn2;

protected:
    void FormShow() override;

private:
    void BtBtnprzmdClick();

    quorin::commercial::HeldAsGlobal m_held;
};

extern Tfrm_apuracao_icms *frm_apuracao_icms;
