#pragma once

#include "commercial/operations/Agenda.h"
#include "platform/ui/QuorinWindow.h"

#include <QHash>
#include <QVector>
#include <optional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace quorin {
class SearchKeys;
}
namespace quorin::data {
class DBGrid;
class SimpleDataSet;
} // namespace quorin::data

// "Iniciar atendimento": the customers of the user's seller under six filters, those
// contacted today in red; a contact with the selected customer starts here.
class Tfrm_agenda : public quorin::QuorinWindow
{
    Q_OBJECT
public:
    explicit Tfrm_agenda(QWidget *parent = nullptr);
    ~Tfrm_agenda() override;

    QLabel *lblUsu, *lblVend, *lblQtdReg;
    QDateEdit *dtInicial, *dtFinal;
    QLineEdit *edtQtdDias;
    QComboBox *cbUF;
    QPushButton *spbConsulta, *spbTodos, *spbSemVenda, *spbComVenda, *spbSemVendaDias, *spbUF;
    QVector<QGroupBox *> filterBoxes; // in the order of the buttons
    quorin::data::DBGrid *DBGrdClientes;
    quorin::data::SimpleDataSet *cdsConsClie;
    quorin::data::SimpleDataSet *cdsUltAten;
    QPushButton *btnIniAtendimenot;
    QPushButton *btnSair;

    // The customer of the list's current row; 0 when the list shows none.
    int CodClienteSelecionado() const { return m_selected; }
    // Runs the last filter again (after a finished contact).
    void refreshList();

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void runFilter(quorin::commercial::AgendaFilter filter);
    // The count always tells the rows the list holds: none after a failed filter.
    void showCount();
    // The selection is the current row, however the list moved or was reloaded.
    void selectCurrent();
    // The period, the day count or the state typed over after its filter ran: the list
    // no longer is what the filter names.
    void dropList(quorin::commercial::AgendaFilter filter);
    void showLastContact();
    void openContact();

    std::optional<quorin::commercial::AgendaSeller> m_seller;
    std::optional<quorin::commercial::AgendaFilter> m_lastFilter;
    // The fields each filter reads, by filter.
    QHash<int, quorin::SearchKeys *> m_keys;
    int m_selected = 0;
};

extern Tfrm_agenda *frm_agenda;
