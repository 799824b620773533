// Texts that Qt's standard dialogs show and its Brazilian catalogue lacks.
#include "platform/ui/Translations.h"

#include <QCalendarWidget>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Translations, TheFileDialogsNameTheKindOfEachEntryInPortuguese)
{
    ASSERT_TRUE(quorin::installQtTranslations()) << "package qt6-translations-l10n";
    QTemporaryDir folder;
    const QFileIconProvider kinds; // the file dialogs' "Tipo" column
    EXPECT_EQ(kinds.type(QFileInfo(folder.path())), "Pasta");
}

// The tests run under an English locale, as a machine set to C or English would: the
// program's start still shows calendars, dates and sizes in Portuguese.
TEST(Translations, TheProgramSpeaksBrazilianPortugueseWhateverTheMachinesLocale)
{
    const QLocale machine;
    ASSERT_EQ(machine.language(), QLocale::English);
    ASSERT_TRUE(quorin::useBrazilianPortuguese()) << "package qt6-translations-l10n";
    EXPECT_EQ(QLocale().name(), "pt_BR");
    const QCalendarWidget calendar;
    EXPECT_EQ(calendar.locale().standaloneMonthName(3), "março");
    EXPECT_EQ(calendar.locale().dayName(1, QLocale::ShortFormat), "seg.");
    EXPECT_EQ(QLocale().formattedDataSize(1536), "1,50 KiB");
    EXPECT_EQ(QLocale().toString(QDate(2026, 3, 15), QLocale::ShortFormat), "15/03/2026");
    QLocale::setDefault(machine);
}
