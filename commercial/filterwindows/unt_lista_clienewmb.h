#pragma once

#include "commercial/filterwindows/FilterWindow.h"

class QPlainTextEdit;

namespace quorin::commercial {

// New customers sent by the mobile app: no filter, a note on what the list is for.
class Tfrm_listaclienewmb : public FilterWindow
{
    Q_OBJECT
public:
    explicit Tfrm_listaclienewmb(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1;
};

} // namespace quorin::commercial
