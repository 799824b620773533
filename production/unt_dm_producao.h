#pragma once

#include "platform/data/NamedConnection.h"

#include <QObject>
#include <memory>

// The production data module with the named number counters.
class TdmProducao : public QObject
{
    Q_OBJECT
public:
    explicit TdmProducao(QObject *parent = nullptr);
    ~TdmProducao() override;

    quorin::NamedConnection &SQLCntBanco() { return *m_SQLCntBanco; }

private:
    std::unique_ptr<quorin::NamedConnection> m_SQLCntBanco;
};

extern TdmProducao *dmProducao;
