#pragma once

#include "shell/consulta/FConBasico.h"

// The product lookup: every packaging of every product, searched by any shown column.
class TF_ConProdutos : public TF_ConBasico
{
    Q_OBJECT
public:
    explicit TF_ConProdutos(quorin::data::ConnectionSource connection, QWidget *parent = nullptr);
};

extern TF_ConProdutos *F_ConProdutos;
