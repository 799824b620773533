#pragma once

#include "commercial/operations/Agenda.h"
#include "platform/ui/QuorinWindow.h"

#include <QVector>
#include <optional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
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

    // The customer selected in the list; 0 when none.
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
    void selectCurrent();
    void showLastContact();
    void openContact();

    std::optional<quorin::commercial::AgendaSeller> m_seller;
    std::optional<quorin::commercial::AgendaFilter> m_lastFilter;
    int m_selected = 0;
};

extern Tfrm_agenda *frm_agenda;
