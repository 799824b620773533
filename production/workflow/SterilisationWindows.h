#pragma once

namespace quorin::production {

// The windows of an RHP's road from its lot to the sale, on their entries of
// "211-Producao" > "&Processamento": the status moves, the sterilisation shipment and
// the release for sale with its labels.
void registerSterilisationWindows();

} // namespace quorin::production
