#include "commercial/filterwindows/unt_lista_clienewmb.h"

#include <QPlainTextEdit>

namespace quorin::commercial {

Tfrm_listaclienewmb::Tfrm_listaclienewmb(QWidget *parent)
    : FilterWindow(*findFilterWindowSpec(QStringLiteral("Tfrm_listaclienewmb")), parent)
{
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(QStringLiteral("Relatório irá listar todos clientes \nnovos, enviados através do mobile.\n"
                                       "Será necessário validar o cadastro \nna base de dados."));
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #008080; color: white; font-weight: bold; }"));
    Memo1->setFixedHeight(80);
    addRow(Memo1);
}

} // namespace quorin::commercial
