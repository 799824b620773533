#include "app/Startup.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/unt_principal.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

// A start that cannot reach its database says why once, naming the file at fault,
// and ends before the main window (and its status bar naming a user) appears.
TEST(StartupTest, WithoutItsDatabaseTheStartEndsWithOneClearMessage)
{
    const struct {
        const char *what;
        QByteArray settings; // "-": no file
        QString says;        // in the one message, besides the settings file's path
    } cases[] = {
        {"no settings file", "-", "não foi encontrado"},
        {"empty settings file", "", "está vazio"},
        {"garbled settings file", QByteArray("\x00\x9f\xff\x13garbage\r\n\x01", 14), "não tem a seção [QVT]"},
        {"no database key", "[QVT]\r\nUser_Name=SYSDBA\r\n", "chave Database"},
        {"missing database", "[QVT]\r\nDatabase=C:\\QVT\\Banco\\NADA.GDB\r\nPassword=x\r\n",
         "Não foi possível abrir o banco de dados"},
    };
    for (const auto &c : cases) {
        quorin::test::TestEnvironment env;
        quorin::ScriptedDialogs dialogs;
        const QString ini = env.programFolder() + "dbxconnections.ini";
        if (c.settings != "-") {
            QFile file(ini);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.settings);
        }
        EXPECT_FALSE(startQuorin({"1", "ADMIN", "x"})) << c.what;
        ASSERT_EQ(dialogs.shown().size(), 1) << c.what << ": " << dialogs.texts().join("\n---\n").toStdString();
        EXPECT_EQ(dialogs.shown().first().icon, quorin::MessageIcon::Error) << c.what;
        EXPECT_TRUE(dialogs.lastText().contains(ini)) << c.what << ": " << dialogs.lastText().toStdString();
        EXPECT_TRUE(dialogs.lastText().contains(c.says)) << c.what << ": " << dialogs.lastText().toStdString();
        EXPECT_EQ(frm_quorin, nullptr) << c.what;
    }
}
