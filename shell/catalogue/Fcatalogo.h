#pragma once

#include "platform/data/SimpleDataSet.h"
#include "platform/ui/QuorinWindow.h"

class QCheckBox;
class QPushButton;
namespace quorin::report {
class ReportSystem;
}

// "Catalogo": prints the picture catalogue of the products on sale (with a photo and
// a cash price in sales table 1), grouped by product group, with or without prices.
// Its two queries run on the general connection; its template is the report
// "rptcatalogo" of the report project file.
class Tunt_catalogo : public quorin::QuorinWindow
{
    Q_OBJECT
public:
    explicit Tunt_catalogo(QWidget *parent = nullptr);

    QCheckBox *ckbpreco;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    quorin::data::SimpleDataSet qrycatalogo;
    quorin::data::SimpleDataSet qryempresa;
    quorin::report::ReportSystem *frxReport1;

    // The report variables: "mostra_preco" is "S" with prices, "N" without; other
    // names have no value here.
    QString frxReport1GetValue(const QString &name) const;

private:
    void BitBtn2Click();
};

extern Tunt_catalogo *unt_catalogo;
