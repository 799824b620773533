#pragma once

#include <QString>

// The current user, as the command line gives it.
class TControleAcesso
{
public:
    int CodUsuario = 0;
    QString NomeUsuario = QStringLiteral(" ");
};

// Created before any window and kept for the whole run.
extern TControleAcesso *const ControleAcesso;
