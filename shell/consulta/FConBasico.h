#pragma once

#include "platform/data/SqlQuery.h"
#include "platform/ui/QuorinWindow.h"

#include <QStringList>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
namespace quorin {
class BitmapButton;
class PanelStatusBar;
} // namespace quorin
namespace quorin::data {
class ClientDataSet;
class DBEdit;
class DBGrid;
class DataSetProvider;
class DataSet;
} // namespace quorin::data

// A browse-and-search window over a base query: the user picks a column in the filter
// combo, types a value and asks the database for the matching rows; a title click
// sorts, typing moves to the nearest row. An heir gives the base query, the fields
// and the grid columns.
class TF_ConBasico : public quorin::QuorinWindow
{
    Q_OBJECT
public:
    explicit TF_ConBasico(quorin::data::ConnectionSource connection, QWidget *parent = nullptr);
    ~TF_ConBasico() override;

    void setConsultaInicial(const QString &sql) { ConsultaInicial = sql; }

    QFrame *pnlTitulo;
    QLabel *LblPesquisa;
    quorin::data::DBEdit *EdtPesquisa;
    QLabel *lblFiltro;
    QComboBox *cbbFiltro;
    quorin::BitmapButton *btnBusca;
    quorin::data::DBGrid *dbgrdConsulta;
    quorin::PanelStatusBar *statRegistro;
    quorin::data::ClientDataSet *cdsConsulta;
    quorin::data::ClientDataSet *cdstemp;
    quorin::data::SqlQuery SdsConsulta;
    std::unique_ptr<quorin::data::DataSetProvider> dspConsulta;

    void btnBuscaClick();
    void cbbFiltroChange();
    void dbgrdConsultaTitleClick(int column);

protected:
    void FormShow() override;

private:
    void carrega_filtros();
    void EdtPesquisaChange();
    void dspConsultaDataRequest(quorin::data::DataSet &target, const QVariant &input);
    void cdsConsultaBeforeOpen();
    void cdsConsultaBeforeClose();
    void cdsConsultaAfterScroll();

    QString ConsultaInicial;
    QStringList CamposFiltro;
};
