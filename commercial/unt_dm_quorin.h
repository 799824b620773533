#pragma once

#include "platform/data/NamedConnection.h"

#include <QObject>
#include <memory>

// The commercial data module that every subsystem shares.
class TdmQuorin : public QObject
{
    Q_OBJECT
public:
    // Connects SQLCntBanco while the module loads; throws when it cannot.
    explicit TdmQuorin(QObject *parent = nullptr);
    ~TdmQuorin() override;

    quorin::NamedConnection &SQLCntBanco() { return *m_SQLCntBanco; }

private:
    std::unique_ptr<quorin::NamedConnection> m_SQLCntBanco;
};

extern TdmQuorin *dmQuorin;
