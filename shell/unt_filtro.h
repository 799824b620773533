#pragma once

#include "platform/ui/QuorinWindow.h"

class QDateEdit;
class QLabel;
namespace quorin { class BitmapButton; }

// Base of the windows that ask for a period and act on OK. Heirs add their own
// controls and their own OK action; Cancel closes the window.
class TFrm_filtro : public quorin::QuorinWindow
{
    Q_OBJECT
public:
    explicit TFrm_filtro(QWidget *parent = nullptr);

    QLabel *Label1;
    QLabel *Label2;
    QDateEdit *DateTimePicker1;
    QDateEdit *DateTimePicker2;
    quorin::BitmapButton *BitBtn1;
    quorin::BitmapButton *BitBtn2;

protected:
    virtual void BitBtn1Click() {}
    virtual void BitBtn2Click();
};
