#pragma once

#include "commercial/filterwindows/FilterWindow.h"

namespace quorin::commercial {

// The new load list: the documents of one load, of the electronic invoice series
// "01", or of the series "OC" once F12 was pressed anywhere in the window (until it
// closes; nothing on the screen shows it).
class Tfrm_RomaneioCarga : public FilterWindow
{
    Q_OBJECT
    Q_PROPERTY(QString SerieRomaneio MEMBER SerieRomaneio)
public:
    explicit Tfrm_RomaneioCarga(QWidget *parent = nullptr);

    QString SerieRomaneio;

    void FormKeyDown(int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace quorin::commercial
