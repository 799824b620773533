#pragma once

#include "platform/ui/QuorinWindow.h"

class QGridLayout;
class QPushButton;
namespace quorin::data {
class ClientDataSet;
class DBGrid;
} // namespace quorin::data

namespace quorin::production {

// A lookup window of the production data: search fields, a search button, a grid in a
// titled group over one chain of dmProducao and "&Sair", which closes the chain and
// the window. Searches run search() behind the error guard.
class LookupWindow : public QuorinWindow
{
    Q_OBJECT
public:
    // columns: field name and title, in order; the chain's other fields are hidden.
    LookupWindow(const QString &globalName, const QString &caption, const QString &gridCaption,
                 const QString &chain, const QList<QPair<QString, QString>> &columns, QWidget *parent = nullptr);
    ~LookupWindow() override;

    QPushButton *BtBtnBusca;
    data::DBGrid *DBGrid1;
    QPushButton *btnSair;

    void btnSairClick();

protected:
    virtual void search() = 0;

    QGridLayout *fields() const { return m_fields; }
    data::ClientDataSet &chain() const;

private:
    QString m_chain;
    QGridLayout *m_fields;
};

} // namespace quorin::production
