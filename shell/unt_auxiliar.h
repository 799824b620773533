#pragma once

#include <QString>

// Shows the text in an information box titled with the application title, then
// abandons the current action silently (throws the silent abort).
[[noreturn]] void mensagem_aborta(const QString &texto);

QString zeros_esquerda(qint64 numero, int largura);
QString somente_numeros(const QString &texto);
QString remove_caractere(const QString &texto, QChar caractere);
QString normaliza_decimal(const QString &texto);
QString troca_caracteres(const QString &texto, QChar primeiro, QChar segundo);
