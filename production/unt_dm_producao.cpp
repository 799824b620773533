#include "production/unt_dm_producao.h"

TdmProducao *dmProducao = nullptr;

TdmProducao::TdmProducao(QObject *parent)
    : QObject(parent),
      m_SQLCntBanco(std::make_unique<quorin::NamedConnection>(QStringLiteral("dmProducao.SQLCntBanco")))
{
    setObjectName(QStringLiteral("dmProducao"));
    m_SQLCntBanco->connect();
}

TdmProducao::~TdmProducao() = default;
