#pragma once

namespace quorin::data {
class DataModule;
}

// Adds to the commercial data module the datasets of the reports that main-menu
// entries run directly ("Em aberto", "Em aberto por produto", "Lista para contagem",
// "Custo por produto", "Produto sem comissão cadastrada"), each with its report data
// connection, which reopens it for every report. They read no window.
void registerDirectReportData(quorin::data::DataModule &module);
