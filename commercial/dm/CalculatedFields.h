#pragma once

namespace quorin::data {
class DataSet;
}

// The calculated fields of the commercial report datasets.
namespace dmquorin {

// PERCENT = COMISSAO / VNDTOT x 100: the commission as a percentage of the sale;
// empty when nothing was sold.
void percentCalcFields(quorin::data::DataSet &ds);
// VLR_MEDIO = TOTVND / N and VLR_CUE_MEDIO = CUETOT / N, N being the boxes sold
// (TOTQTDEVND) rounded to a whole number, halves to the even neighbour; empty when N is 0.
void valorMedioCalcFields(quorin::data::DataSet &ds);

// Declares the calculated fields of the named report dataset, when it has any, and
// sets its handler. The dataset must be closed.
void addCalculatedFields(quorin::data::DataSet &ds);

} // namespace dmquorin
