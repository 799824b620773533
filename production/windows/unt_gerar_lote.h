#pragma once

#include "platform/ui/QuorinWindow.h"

#include <QMap>

class QDateEdit;
class QLabel;
class QLineEdit;
namespace quorin {
class BitmapButton;
class SearchKeys;
} // namespace quorin
namespace quorin::data { class DBGrid; }

namespace quorin::production {

// Numbers the lot of an RHP in production (a double-click) and corrects the manufacture
// and expiry dates of an RHP with a lot.
class Tfrm_gerar_lote : public QuorinWindow
{
    Q_OBJECT
public:
    explicit Tfrm_gerar_lote(QWidget *parent = nullptr);

    QLineEdit *edtNumRHP;
    BitmapButton *BtBtnBusca;
    data::DBGrid *DBGrid1;
    data::DBGrid *DBGrid2;
    QLineEdit *edtNumRHP2;
    BitmapButton *BtBtnBusca2;
    QMap<QString, QLabel *> shown; // the data-aware labels of tab 2, by field
    QDateEdit *DateTimePicker1;
    QDateEdit *DateTimePicker2;
    BitmapButton *btnSalvar;

    void FormShow() override;
    void BtBtnBuscaClick();
    void DBGrid1DblClick();
    void BtBtnBusca2Click();
    void DateTimePicker1Exit();
    void btnSalvarClick();

private:
    bool search(QLineEdit *field, SearchKeys *keys, const std::function<void(const QString &)> &list);
    void listLots(const QString &rhp);
    void showDates();

    SearchKeys *m_lotKeys;  // the RHP of the lot tab
    SearchKeys *m_dateKeys; // the RHP of the correction tab
};

} // namespace quorin::production

extern quorin::production::Tfrm_gerar_lote *frm_gerar_lote;
