/*
 * Checks the platform core helpers through GoogleTest: INI reading, mapping Windows paths, the
 * stored connection-registry setting, Brazilian dates and numbers, Windows-1252 encoding,
 * Portuguese system error text and saving a file whole. Tests that touch files or settings first
 * create a test::TestEnvironment, which gives them their own root and drive C folder. The
 * full-disk part of the whole-file test needs a test::SmallDisk and skips that part when the disk
 * cannot be mounted. The error-text tests take their expected strings from systemErrorText itself,
 * so they compare the helpers with each other rather than with fixed wording.
 */
#include "platform/core/BrFormat.h"
#include "platform/core/IniFile.h"
#include "platform/core/SystemErrorText.h"
#include "platform/core/UserRegistry.h"
#include "platform/core/Windows1252.h"
#include "platform/core/WholeFile.h"
#include "platform/core/WindowsPath.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QSet>
#include <QTranslator>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using namespace quorin;

TEST(IniFile, KeepsValuesAsWrittenAndComparesNamesWithoutCase)
{
    // The earlier [Other] section also has a Database key, so the lookups below must stay inside
    // the lowercase [qvt] section, which is found through "QVT".
    const IniFile ini = IniFile::parse(QStringLiteral(
        "; comment\r\n[Other]\r\nDatabase=x\r\n[qvt]\r\nDatabase=C:\\QVT\\Banco\\QVT.GDB\r\n"
        "Interbase TransIsolation=ReadCommited\r\nList=a,b, c\r\nEmpty=\r\n"));
    EXPECT_EQ(ini.value("QVT", "database"), "C:\\QVT\\Banco\\QVT.GDB");
    // The list value keeps its commas and the space before c, so values are never split or trimmed
    // inside.
    EXPECT_EQ(ini.value("QVT", "List"), "a,b, c");
    EXPECT_EQ(ini.value("QVT", "Interbase TransIsolation"), "ReadCommited");
    EXPECT_EQ(ini.value("QVT", "Missing"), "");
    EXPECT_EQ(ini.value("Nowhere", "Database"), "");
    // Four keys count because "Empty=" is kept as a key with an empty value, while the comment
    // line is not.
    EXPECT_EQ(ini.section("QVT").size(), 4);
    // Lookup ignores case, but the stored name keeps its original spelling and the section keeps
    // file order.
    EXPECT_EQ(ini.section("QVT").first().first, "Database");
    // A missing file gives an empty IniFile rather than an error, so callers only test for the
    // section.
    EXPECT_FALSE(IniFile::load("/nonexistent/dbxconnections.ini").hasSection("QVT"));
}

// A settings file keeps its accents whether an editor saved it in UTF-8 (with or
// without a byte-order mark) or in the Windows code page, each line read on its own.
TEST(IniFile, ReadsUtf8AndFallsBackToWindows1252)
{
    const QString expected = QStringLiteral("Ribeirão Preto – Ação “Médica” €");
    // If one bad byte switched the whole file to the code page, the third case would fail, because
    // its UTF-8 accents would be read as pairs of code-page characters.
    const struct {
        const char *what;
        QByteArray start; // what comes before the section
        QByteArray bytes;
    } cases[] = {
        {"utf-8", "", expected.toUtf8()},
        {"utf-8 with BOM", "\xEF\xBB\xBF", expected.toUtf8()},
        {"utf-8 with a windows-1252 byte in a comment", "; revis\xE3o\r\n", expected.toUtf8()},
        {"windows-1252", "", "Ribeir\xE3o Preto \x96 A\xE7\xE3o \x93M\xE9\x64ica\x94 \x80"},
    };
    test::TestEnvironment env;
    for (const auto &c : cases) {
        // Each pass reuses one name and truncates it, so no bytes from the previous case remain.
        QFile file(env.root() + "/sped.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The prefix goes before the section header, so a byte-order mark sits at the very start
        // of the file.
        file.write(c.start + "[Contribuinte]\r\nEndereco=" + c.bytes + "\r\n");
        file.close();
        EXPECT_EQ(IniFile::load(file.fileName()).value("Contribuinte", "Endereco"), expected) << c.what;
    }
}

TEST(WindowsPath, MapsDriveCOntoItsFolder)
{
    test::TestEnvironment env;
    // Drive C in either case and with either slash ends up under env.driveC() with forward
    // slashes. Host paths, absolute Unix paths and other drive letters come back unchanged.
    const struct {
        const char *windows;
        QString expected;
    } cases[] = {
        {"C:\\QVT\\Banco\\QVT.GDB", env.driveC() + "/QVT/Banco/QVT.GDB"},
        {"c:\\SPED\\01_2026.txt", env.driveC() + "/SPED/01_2026.txt"},
        {"C:/QVT/skins/mxskin24.skn", env.driveC() + "/QVT/skins/mxskin24.skn"},
        {"server:/data/qvt.fdb", "server:/data/qvt.fdb"},
        {"/var/lib/qvt.fdb", "/var/lib/qvt.fdb"},
        {"D:\\Other\\x", "D:\\Other\\x"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mapWindowsPath(QString::fromUtf8(c.windows)), c.expected) << c.windows;
    EXPECT_TRUE(isDrivePath("C:\\x"));
    // A host name before the colon is not a drive, which is why server:/data/qvt.fdb above is left
    // alone.
    EXPECT_FALSE(isDrivePath("host:/x"));
}

TEST(UserRegistry, StoresTheConnectionRegistryFileInTheUserSettings)
{
    test::TestEnvironment env;
    // A new environment has nothing stored, and storing an empty string reads back as empty again.
    EXPECT_EQ(UserRegistry::connectionRegistryFile(), "");
    UserRegistry::setConnectionRegistryFile("/etc/qvt/other.ini");
    EXPECT_EQ(UserRegistry::connectionRegistryFile(), "/etc/qvt/other.ini");
    UserRegistry::setConnectionRegistryFile("");
    EXPECT_EQ(UserRegistry::connectionRegistryFile(), "");
}

TEST(BrFormat, DecimalTextRoundsTheDigitsHalfAwayFromZero)
{
    // Input is plain text with a dot. Output uses a comma for decimals and dots for thousands.
    // 0.005 becomes 0,01 and -0.005 becomes -0,01. -0.004 rounds to zero and loses its sign,
    // giving 0,00. 999.995 carries to 1.000,00, and .5 gains a leading zero.
    const struct {
        const char *plain;
        int decimals;
        bool grouped;
        const char *expected;
    } cases[] = {
        {"1234567.891", 2, true, "1.234.567,89"},
        {"0.005", 2, false, "0,01"},
        {"-0.005", 2, false, "-0,01"},
        {"-0.004", 2, false, "0,00"},
        {"999.995", 2, true, "1.000,00"},
        {"12", 3, false, "12,000"},
        {"0", 0, false, "0"},
        {"-1234.5", 0, true, "-1.235"},
        {".5", 1, false, "0,5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(br::decimalText(c.plain, c.decimals, c.grouped), c.expected) << c.plain;
}

TEST(BrFormat, DatesNumbersAndMasksIgnoreTheMachineLocale)
{
    EXPECT_EQ(br::date(QDate(2026, 3, 5)), "05/03/2026");
    EXPECT_EQ(br::dateTime(QDateTime(QDate(2026, 12, 1), QTime(9, 7, 2))), "01/12/2026 09:07:02");
    EXPECT_EQ(br::parseDate("31/01/2026"), QDate(2026, 1, 31));
    // Only day/month/year is accepted, so ISO text gives an invalid QDate.
    EXPECT_FALSE(br::parseDate("2026-01-31").isValid());
    EXPECT_EQ(br::number(1234.5, 2, true), "1.234,50");
    bool ok = false;
    // On input the dot groups thousands and the comma marks decimals, the same as on output.
    EXPECT_DOUBLE_EQ(br::parseNumber("1.234,56", &ok), 1234.56);
    EXPECT_TRUE(ok);
    // Trailing letters make the whole parse fail through ok, instead of stopping at the last
    // digit.
    br::parseNumber("12a", &ok);
    EXPECT_FALSE(ok);

    // The mask is written with a comma for grouping and a dot for decimals, but the result is in
    // Brazilian form. A string value is read as a number with a dot.
    EXPECT_EQ(br::formatWithMask(QVariant(QStringLiteral("1234.5")), "#,##0.00"), "1.234,50");
    EXPECT_EQ(br::formatWithMask(QVariant(2.5), "0.000"), "2,500");
    // Zeros pad to the mask's width, and -7 puts its sign before the padding. A wider value such
    // as 12345 is never cut.
    EXPECT_EQ(br::formatWithMask(QVariant(482), "0000"), "0482");
    EXPECT_EQ(br::formatWithMask(QVariant(-7), "0000"), "-0007");
    EXPECT_EQ(br::formatWithMask(QVariant(12345), "0000"), "12345");
    // In a date mask mm is the month, giving 03/02/2026 for the third of February.
    EXPECT_EQ(br::formatWithMask(QVariant(QDate(2026, 2, 3)), "dd/mm/yyyy"), "03/02/2026");
    // A null QVariant gives empty text rather than zero.
    EXPECT_EQ(br::formatWithMask(QVariant(), "#,##0.00"), "");
}

TEST(Windows1252, CodePageWithAFixedReplacement)
{
    // Characters the code page lacks become a single '?'. The last case, two UTF-16 units in a
    // QString, must still give only one.
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("AÇÃO"), QByteArray("A\xC7\xC3O")},
        {QStringLiteral("€ – “x” ™"), QByteArray("\x80 \x96 \x93x\x94 \x99")},
        {QStringLiteral("Ł2"), QByteArray("?2")},
        {QStringLiteral("\u0081"), QByteArray("?")},          // no character at 0x81
        {QString::fromUtf8("a\xF0\x9F\x98\x80" "b"), QByteArray("a?b")}, // one replacement for one character
    };
    for (const auto &c : cases)
        EXPECT_EQ(quorin::toWindows1252(c.text), c.bytes) << c.text.toStdString();
}

// Each reason the system can give for a failed write, the ones no file test can
// bring about on this machine included, is said in Portuguese, each in its own words;
// an error number outside them still names the system's own text.
TEST(SystemErrorText, EveryReasonOfAFailedWriteIsPortuguese)
{
    const int errors[] = {EACCES, EPERM, EROFS, ENOSPC, EDQUOT, EFBIG, ENOTDIR, EEXIST, EISDIR,
                          ENOENT, ENAMETOOLONG, ELOOP, EIO, EBUSY, ETXTBSY, EMFILE, ENFILE};
    QSet<QString> texts;
    for (const int error : errors) {
        const QString text = systemErrorText(error);
        SCOPED_TRACE(std::strerror(error));
        // Differing from strerror's own text shows each listed reason is rewritten, not passed
        // through.
        EXPECT_NE(text, QString::fromLocal8Bit(std::strerror(error)));
        EXPECT_FALSE(text.contains("Erro do sistema nº")) << text.toStdString();
        // The std::error_code overload must give the same words as the errno overload.
        EXPECT_EQ(systemErrorText(std::make_error_code(std::errc(error))), text);
        texts.insert(text);
    }
    // Counting distinct texts proves no two listed errors share a wording.
    EXPECT_EQ(texts.size(), std::size(errors)) << "two reasons said alike";
    // EXDEV is not in the list, so it takes the fallback: the number followed by the system's text
    // in parentheses.
    EXPECT_EQ(systemErrorText(EXDEV),
              "Erro do sistema nº " + QString::number(EXDEV) + " (" + QString::fromLocal8Bit(std::strerror(EXDEV)) + ")");
}

// A file that fails to open is said in the same Portuguese whether Qt's own Brazilian
// catalogue, which translates some of the system's reasons, is installed or not.
TEST(SystemErrorText, AFilesErrorIsSaidAlikeWithOrWithoutQtsCatalogue)
{
    test::TestEnvironment env;
    // A plain file here makes any path below it fail with ENOTDIR.
    const QString blocker = env.root() + "/arquivo";
    QFile made(blocker);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();
    const struct {
        const char *name;
        QString path;
        QIODevice::OpenMode mode;
        QString reason;
    } cases[] = {
        {"a file as folder", blocker + "/novo.txt", QIODevice::WriteOnly, systemErrorText(ENOTDIR)},
        {"no such file", env.root() + "/nada.txt", QIODevice::ReadOnly, systemErrorText(ENOENT)},
        {"no permission", "/sys/novo.txt", QIODevice::WriteOnly, systemErrorText(EACCES)},
    };
    // The same cases run without and then with Qt's pt_BR catalogue. The ASSERT stops the test
    // when the catalogue is not installed.
    for (const bool catalogue : {false, true}) {
        QTranslator qt;
        if (catalogue) {
            ASSERT_TRUE(qt.load("qt_pt_BR", QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
            QCoreApplication::installTranslator(&qt);
        }
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (catalogue ? ", with the catalogue" : ""));
            QFile file(c.path);
            ASSERT_FALSE(file.open(c.mode));
            // Matching in both passes shows the result does not follow Qt's errorString, which the
            // catalogue changes. That string is printed only on failure.
            EXPECT_EQ(fileErrorText(file), c.reason) << file.errorString().toStdString();
        }
        // Removing the translator keeps the catalogue from reaching later tests.
        QCoreApplication::removeTranslator(&qt);
    }
}

// A file the disk cannot take whole is not left at all, whether it fits the file's
// write buffer or not, and an older file of that name stays as it was; the reason is
// the system's, in Portuguese. A roomy disk takes the bytes whole, with the
// permissions asked for.
TEST(WholeFile, IsWrittenWholeOrNotAtAll)
{
    test::TestEnvironment env;
    const QString roomy = env.root() + "/amplo";
    QDir().mkpath(roomy);
    constexpr qint64 Room = 4 * 1024;
    for (const qint64 size : {qint64(6 * 1024), qint64(40 * 1024)}) {
        SCOPED_TRACE(size);
        const QByteArray bytes(size, 'q');
        // An empty return means success.
        EXPECT_EQ(saveWholeFile(roomy + "/arquivo", bytes, QFileDevice::ReadOwner | QFileDevice::WriteOwner), "");
        QFile written(roomy + "/arquivo");
        // Only the owner bits were asked for, so group and others must have no read access.
        EXPECT_EQ(written.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), bytes);

        const QString full = env.root() + "/cheio";
        const test::SmallDisk disk(full, "64k");
        // Without a mounted small disk only the roomy half of the test runs.
        if (!disk.mounted("WholeFile"))
            continue;
        QFile older(full + "/antigo");
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("antes");
        older.close();
        // The disk is filled before the two saves, so both must fail for lack of space.
        ASSERT_TRUE(disk.fill(Room));
        EXPECT_EQ(saveWholeFile(full + "/novo", bytes), "Não há mais espaço no dispositivo");
        EXPECT_EQ(saveWholeFile(full + "/antigo", bytes), "Não há mais espaço no dispositivo");
        // Hidden entries are listed too, so a leftover temporary file would show up. Only the old
        // file and the filler may remain.
        EXPECT_EQ(QDir(full).entryList(QDir::Files | QDir::Hidden), (QStringList{"antigo", "ocupado"}));
        ASSERT_TRUE(older.open(QIODevice::ReadOnly));
        // The failed save over antigo left its earlier bytes unchanged.
        EXPECT_EQ(older.readAll(), "antes");
    }
}
