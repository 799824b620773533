#include "fiscal/unt_dm_fiscal.h"

TdmFiscal *dmFiscal = nullptr;

TdmFiscal::TdmFiscal(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("dmFiscal"));
}
