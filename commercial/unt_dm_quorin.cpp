#include "commercial/unt_dm_quorin.h"

TdmQuorin *dmQuorin = nullptr;

TdmQuorin::TdmQuorin(QObject *parent)
    : QObject(parent),
      m_SQLCntBanco(std::make_unique<quorin::NamedConnection>(QStringLiteral("dmQuorin.SQLCntBanco")))
{
    setObjectName(QStringLiteral("dmQuorin"));
    m_SQLCntBanco->connect();
}

TdmQuorin::~TdmQuorin() = default;
