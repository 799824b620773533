#pragma once

#include "platform/ui/ScriptedDialogs.h"
#include "shell/U_Acesso.h"
#include "shell/md_modulo.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

// An installation with a database named in dbxconnections.ini, a logo and the general
// data module, as the program has them when its main window is created.
class ShellFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        *ControleAcesso = TControleAcesso(); // the run's current user, as at start
        database = env.copyDatabase();
        env.writeSettings(database);
        env.writeLogo();
    }

    void TearDown() override
    {
        delete dm_modulo;
        dm_modulo = nullptr;
    }

    void createGeneralModule() { dm_modulo = new Tdm_modulo(env.programFolder()); }

    quorin::test::TestEnvironment env;
    quorin::ScriptedDialogs dialogs;
    QString database;
};
