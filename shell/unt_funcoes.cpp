/*
 * Spreads the grid's spare client width evenly over the columns whose field has a non-zero Tag,
 * with each Tag as that column's minimum width.
 */
#include "shell/unt_funcoes.h"

#include "platform/data/DBGrid.h"

void ajusta_largura_colunas(quorin::data::DBGrid *grid)
{
    using quorin::data::DBGrid;
    int used = 0;
    int tagged = 0;
    for (int i = 0; i < grid->columnCount(); ++i) {
        const auto column = grid->column(i);
        used += column.isVisible() ? column.width() : -1; // a hidden column counts as -1
        if (column.field() && column.field()->tag() != 0)
            ++tagged;
    }
    if (grid->options() & DBGrid::ColLines)
        used += grid->columnCount();
    if (grid->options() & DBGrid::Indicator)
        used += DBGrid::IndicatorWidth;
    if (tagged == 0)
        return;
    // Integer division: the remainder goes to no column.
    const int share = (grid->clientWidth() - used) / tagged;
    for (int i = 0; i < grid->columnCount(); ++i) {
        auto column = grid->column(i);
        const quorin::data::Field *field = column.field();
        if (!field || field->tag() == 0)
            continue;
        // E.g. client width 600, used 500, two tagged columns: each gains 50; with used 700 each
        // loses 50 but never drops below its Tag.
        column.setWidth(std::max(column.width() + share, field->tag()));
    }
}
