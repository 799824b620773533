#pragma once

namespace quorin::data {
class DBGrid;
}

// Spreads the grid's spare width over the columns whose field has a non-zero Tag,
// none below its Tag; the other columns keep their widths.
void ajusta_largura_colunas(quorin::data::DBGrid *grid);
