#pragma once

#include <QObject>

// The fiscal data module; its datasets come with the fiscal windows.
class TdmFiscal : public QObject
{
    Q_OBJECT
public:
    explicit TdmFiscal(QObject *parent = nullptr);
};

extern TdmFiscal *dmFiscal;
