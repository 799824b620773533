/*
 * Adds a read-only teal note to the new-mobile-customers window and sizes it to fit its text
 * exactly, with no wrapping and no scroll bars.
 */
#include "commercial/filterwindows/unt_lista_clienewmb.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>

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
    // Large enough for the four lines, whole and unwrapped.
    QFont bold = Memo1->font();
    // The style sheet shows the text in bold, so widths are measured with a bold copy of the font.
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int widest = 0;
    for (const QString &line : Memo1->toPlainText().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // Frame and document margin on both sides plus 4 pixels; with a margin of 4 and a frame of 1,
    // this gives 2*(4+1)+4 = 14.
    const int margins = 2 * (int(Memo1->document()->documentMargin()) + Memo1->frameWidth()) + 4;
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setMinimumWidth(widest + margins);
    // Four lines, matching the three line breaks in the text.
    Memo1->setFixedHeight(4 * metrics.lineSpacing() + margins);
    addRow(Memo1);
}

} // namespace quorin::commercial
