#pragma once

#include <QString>
#include <Qt>

namespace quorin::data {
class DBGrid;
class DataSet;
} // namespace quorin::data

// Shows the text in an information box titled with the application title, then
// abandons the current action silently (throws the silent abort).
[[noreturn]] void mensagem_aborta(const QString &texto);

QString zeros_esquerda(qint64 numero, int largura);
QString somente_numeros(const QString &texto);
QString remove_caractere(const QString &texto, QChar caractere);
QString normaliza_decimal(const QString &texto);
QString troca_caracteres(const QString &texto, QChar primeiro, QChar segundo);

// Titles navy and bold, the clicked column's title red; the dataset sorted by the
// clicked column through a case-insensitive index named after its key (the key
// followed by "DES" for the descending one, chosen when the data is already
// ascending by that key).
void ordena_por_coluna(quorin::data::DBGrid *grid, int coluna, quorin::data::DataSet *dataSet);
// Every title navy and bold.
void formata_titulos_grid(quorin::data::DBGrid *grid);
// The grid's hint: the title and value of the cell under the mouse (grid coordinates).
void mostra_hint_celula(quorin::data::DBGrid *grid, Qt::KeyboardModifiers shift, int x, int y);
