/*
 * The single current-user record that ControleAcesso points to for the whole run.
 */
#include "shell/U_Acesso.h"

namespace {
TControleAcesso g_currentUser;
}

TControleAcesso *const ControleAcesso = &g_currentUser;
