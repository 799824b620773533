// Texts that Qt's standard dialogs show and its Brazilian catalogue lacks.
#include "platform/ui/Translations.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Translations, TheFileDialogsNameTheKindOfEachEntryInPortuguese)
{
    ASSERT_TRUE(quorin::installQtTranslations()) << "package qt6-translations-l10n";
    QTemporaryDir folder;
    const QFileIconProvider kinds; // the file dialogs' "Tipo" column
    EXPECT_EQ(kinds.type(QFileInfo(folder.path())), "Pasta");
}
