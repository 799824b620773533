#include "shell/unt_auxiliar.h"

#include "platform/core/AbortError.h"
#include "platform/ui/DialogService.h"

void mensagem_aborta(const QString &texto)
{
    quorin::showInformation(texto);
    throw quorin::AbortError();
}

QString zeros_esquerda(qint64 numero, int largura)
{
    QString texto = QString::number(numero);
    while (texto.size() < largura)
        texto.prepend(QLatin1Char('0'));
    return texto;
}

QString somente_numeros(const QString &texto)
{
    QString digitos;
    for (QChar c : texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    }
    return digitos;
}

QString remove_caractere(const QString &texto, QChar caractere)
{
    return QString(texto).remove(caractere);
}

QString normaliza_decimal(const QString &texto)
{
    return QString(texto).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString troca_caracteres(const QString &texto, QChar primeiro, QChar segundo)
{
    // Character 203 (Ë) stands in for the second character while the first moves.
    const QChar marcador(0x00CB);
    QString s = texto;
    s.replace(segundo, marcador);
    s.replace(primeiro, segundo);
    s.replace(marcador, primeiro);
    return s;
}
