/*
 * Generates the monthly file from the fixture's March 2024 database and checks it against a stored
 * expected file, against the order of the block 9 summary and against targeted changes to the
 * data, to the settings file and to the filesystem. generate() writes the month's file into the
 * test drive's SPED folder and collects the run's notices; the numeric notices are row counts and
 * show that writing has begun. Failing runs must throw a UserError with an exact Portuguese
 * message and leave the folder exactly as it was. The last test checks the structural checker
 * itself by planting one fault at a time in the expected file.
 */
#include "tests/fiscal/sped_fixture.h"
#include "tests/fiscal/sped_structure.h"

#include "fiscal/sped/SpedFields.h"
#include "fiscal/sped/SpedGeneration.h"
#include "fiscal/sped/SpedSql.h"
#include "platform/core/AbortError.h"
#include "platform/core/Windows1252.h"
#include "platform/data/SqlQuery.h"
#include "tests/support/SmallDisk.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <sys/mount.h>
#include <sys/resource.h>

using quorin::sped::SpedOptions;
using SpedFile = SpedFixture;

namespace {

// The lines outside the inventory block and the closing block 9.
QStringList withoutBlocksHand9(const QStringList &lines)
{
    QStringList kept;
    for (const QString &line : lines) {
        // Block H and block 9 are the only parts whose lines and counts change with the inventory
        // option, so dropping both lets the two runs be compared line by line.
        if (!line.startsWith(QLatin1String("|H")) && !line.startsWith(QLatin1String("|9")))
            kept << line;
    }
    return kept;
}

QStringList summaryOrder(const QStringList &lines)
{
    QStringList regs;
    for (const QString &line : lines) {
        // The line begins with a pipe, so section 0 is empty, section 1 is 9900 and section 2 is
        // the register being counted.
        if (line.startsWith(QLatin1String("|9900|")))
            regs << line.section(QLatin1Char('|'), 2, 2);
    }
    return regs;
}

// Every register the inventory run writes, in the order its 9900 lines list them; B990 comes after
// C190 here, so the order is compared exactly and never sorted.
const QStringList SummaryWithInventory = {
    "0000", "0001", "0005", "0100", "0150", "0190", "0200", "0400", "0450", "0990",
    "B001", "C001", "C100", "C170", "C190", "B990", "C990", "D001", "D990", "E001",
    "E100", "E110", "E990", "G001", "G990", "H001", "H005", "H010", "H990", "K001",
    "K100", "K200", "K990", "1001", "1010", "1990", "9001", "9900", "9990", "9999",
};

} // namespace

TEST_F(SpedFile, MonthWithInventoryIsTheExpectedFile)
{
    const QByteArray file = generate(march(true));
    const QByteArray expected = readFile(testData(QStringLiteral("sped_03_2024.txt")));
    // The comparison is of raw bytes, so line endings and encoding count; on a mismatch the actual
    // bytes go to the temporary folder so the difference can be inspected.
    if (file != expected) {
        QFile actual(QDir::temp().filePath(QStringLiteral("sped_03_2024.actual.txt")));
        if (actual.open(QIODevice::WriteOnly))
            actual.write(file);
        ADD_FAILURE() << "the file differs from sped_03_2024.txt; written to "
                      << actual.fileName().toStdString();
    }
    // The progress texts come first, one per record kind while the data is gathered, and the three
    // numeric row counts come last, shown while the file is written.
    EXPECT_EQ(notices, QStringList({"REgistro: 150", "REgistro: 150F", "REgistro: 200",
                                    "REgistro: 200k", "REgistro: 400", "REgistro: C100",
                                    "REgistro: ENTC100", "4", "1", "2"}));
    EXPECT_EQ(summaryOrder(sped_test::linesOf(file)), SummaryWithInventory);
}

TEST_F(SpedFile, WithoutInventoryTheInventoryBlockIsEmpty)
{
    const QByteArray file = generate(march(false));
    const QStringList lines = sped_test::linesOf(file);
    const QStringList expected = sped_test::linesOf(readFile(testData(QStringLiteral("sped_03_2024.txt"))));
    // Turning the inventory off must change nothing outside block H and block 9.
    EXPECT_EQ(withoutBlocksHand9(lines), withoutBlocksHand9(expected));

    QStringList blockH;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("|H")))
            blockH << line;
    }
    // The empty block still keeps its opening and closing lines, and H990 counts just those two.
    EXPECT_EQ(blockH, QStringList({"|H001|1|", "|H990|2|"}));
    // The summary lists the same registers minus H005 and H010, which no longer appear.
    QStringList order = SummaryWithInventory;
    order.removeAll("H005");
    order.removeAll("H010");
    EXPECT_EQ(summaryOrder(lines), order);
    // The 40 registers of the inventory run less the two removed give 38 summary lines; block 9
    // then holds 9001, those 38, 9990 and 9999, which makes 41.
    EXPECT_TRUE(lines.contains("|9900|9900|38|"));
    EXPECT_TRUE(lines.contains("|9990|41|"));
    // The last line counts every line of the file, itself included.
    EXPECT_EQ(lines.last(), QStringLiteral("|9999|%1|").arg(lines.size()));
}

TEST_F(SpedFile, MonthWithoutMovementHasTheFixedLines)
{
    // February 2024: nothing issued or entered, and no stock snapshot on or before its end.
    SpedOptions february;
    february.dtInicial = QDate(2024, 2, 1);
    february.dtFinal = QDate(2024, 2, 29);
    february.dtInventario = QDate(2024, 2, 29);
    const QByteArray file = generate(february);

    const QStringList lines = sped_test::linesOf(file);
    // With no movement the file still has 67 lines, since the summary keeps all 38 registers and
    // gives the empty ones a count of zero.
    EXPECT_EQ(lines.size(), 67);
    for (const char *line : {"|0990|6|", "|C001|0|", "|C990|2|", "|H001|1|", "|H990|2|", "|K990|3|",
                             "|9900|9900|38|", "|9990|41|", "|9999|67|", "|9900|0150|0|", "|9900|0190|0|",
                             "|9900|0200|0|", "|9900|0400|0|", "|9900|C100|0|", "|9900|C170|0|",
                             "|9900|C190|0|", "|9900|K200|0|", "|E100|01022024|29022024|",
                             "|K100|01022024|29022024|"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;
    // The notices after the first seven are the three row counts, all zero.
    EXPECT_EQ(notices.mid(7), QStringList({"0", "0", "0"}));
    // An empty month still writes its file.
    EXPECT_TRUE(QFile::exists(sped("02_2024.txt")));
}

TEST_F(SpedFile, CreatesTheFolderAndReplacesAnOlderFile)
{
    // The test drive starts with no SPED folder, so the run itself must create it.
    ASSERT_FALSE(QDir(env.driveC() + "/SPED").exists());
    generate(march());
    ASSERT_TRUE(QFile::exists(sped("03_2024.txt")));

    QFile older(sped("03_2024.txt"));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The older file is longer than the new one, so the check below proves that none of its 5000
    // bytes survive past the new end.
    older.write(QByteArray(5000, 'x'));
    older.close();
    const QByteArray file = generate(march());
    EXPECT_EQ(readFile(sped("03_2024.txt")), file);
    // The header begins with the period's first and last day.
    EXPECT_TRUE(file.startsWith("|0000|014|0|01032024|31032024|"));
    // No other file, such as a leftover copy, remains beside the month's file.
    EXPECT_EQ(QDir(env.driveC() + "/SPED").entryList(QDir::Files), QStringList({"03_2024.txt"}));
}

TEST_F(SpedFile, FileNameTakesTheMonthAndYearOfThePeriodStart)
{
    // Only the month and year of the date are used, so any day of a month gives the same
    // Windows-style path.
    EXPECT_EQ(quorin::sped::SpedGeneration::fileName(QDate(2024, 3, 1)), "c:\\SPED\\03_2024.txt");
    EXPECT_EQ(quorin::sped::SpedGeneration::fileName(QDate(2023, 12, 15)), "c:\\SPED\\12_2023.txt");
}

// A record the file cannot declare, or a configuration it cannot carry, stops the run
// with a message naming it, and the month's older file stays as it was, whether the
// error is found before the file is written or while it is (after the row counts
// shown while writing), never a half file and no file aside.
TEST_F(SpedFile, BadRecordsStopTheRunAndNameTheRecord)
{
    const struct {
        const char *name;
        QStringList statements;
        bool inventory;
        QString message;
        // True when the error is expected only after the row counts have been shown, that is while
        // the file is being written rather than while the data is checked first.
        bool whileWriting;
    } cases[] = {
        {"customer without a city",
         {"INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_CLIENTE, COD_TIP_VENDA, COD_CFOP, "
          "DAT_EMISSAO, STA_DEV_CANCEL) VALUES (1, 1008, '01', 12, 4, '5102', '2024-03-21', 'N')"},
         false,
         "O cliente 12 da nota fiscal 1008 não tem cidade ou bairro cadastrado; corrija o cadastro e "
         "gere o arquivo de novo.",
         false},
        {"supplier without a district",
         {"UPDATE FORNECEDOR SET COD_SETOR = 99 WHERE COD_FORNECEDOR = 21"},
         false,
         "O fornecedor 21 da nota de entrada 5003 não tem cidade ou bairro cadastrado; corrija o cadastro "
         "e gere o arquivo de novo.",
         false},
        {"finished product in stock without a packaging",
         {"INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, TIPO_PROD) VALUES (1, 105, 'FIO NOVO', 'PA')",
          "INSERT INTO ESTOQUE_DIARIO (DATA, COD_PRODUTO, QTD_ESTOQUE, VLR_CUSTO) VALUES ('2024-04-02', 105, 3, 1)"},
         false,
         "O produto 105 - FIO NOVO, em estoque em 31/03/2024, não tem embalagem cadastrada; cadastre a "
         "embalagem e gere o arquivo de novo.",
         false},
        {"inventory of a product without a packaging",
         {"INSERT INTO ESTOQUE_DIARIO (DATA, COD_PRODUTO, QTD_ESTOQUE, VLR_CUSTO) VALUES ('2024-04-02', 102, 1, 1)"},
         true,
         "O produto 102 - CAIXA DE PAPELAO, em estoque em 31/03/2024, não tem embalagem cadastrada; "
         "cadastre a embalagem e gere o arquivo de novo.",
         false},
        {"incoming item without its PIS and COFINS situation",
         {"UPDATE NOTA_ITENS_ENT SET SITTRIBPISCOFINS = NULL WHERE COD_PRODUTO = 101"},
         false,
         "Nota de entrada 5001, produto 101: a situação tributária do PIS (SITTRIBPISCOFINS) está vazia ou "
         "não é um número.",
         true},
        {"outgoing items without their tax code",
         {"UPDATE NOTA_ITENS SET COD_CTF = NULL WHERE COD_NOTA_FISCAL = 1002"},
         false,
         "Nota fiscal 1002: os itens do CFOP 6102 têm a situação tributária (COD_CTF) \"\", que não é um "
         "código de três dígitos.",
         true},
        {"outgoing invoice whose PIS is below zero",
         {"UPDATE NOTA_CAB SET VLR_PIS = -0.005 WHERE COD_NOTA_FISCAL = 1002"},
         false,
         "Nota fiscal 1002: o campo VL_PIS do registro C100 seria negativo (-0,01), o que o arquivo não aceita; "
         "corrija o valor e gere o arquivo de novo.",
         true},
        {"incoming item whose COFINS is below zero",
         {"UPDATE NOTA_ITENS_ENT SET VLR_CONFINS = -0.76 WHERE COD_NOTA_FISCAL = 5001 AND COD_PRODUTO = 101"},
         false,
         "Nota de entrada 5001 do fornecedor 20, produto 101: o campo VL_COFINS do registro C170 seria negativo "
         "(-0,76), o que o arquivo não aceita; corrija o valor e gere o arquivo de novo.",
         true},
        {"outgoing items whose tax code has four digits",
         {"UPDATE NOTA_ITENS SET COD_CTF = 1000 WHERE COD_NOTA_FISCAL = 1002"},
         false,
         "Nota fiscal 1002: os itens do CFOP 6102 têm a situação tributária (COD_CTF) \"1000\", que não é "
         "um código de três dígitos.",
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown(); // a fresh installation for each case
        SetUp();
        // Cleared so the check of row counts below sees only this case's run.
        notices.clear();
        for (const QString &sql : c.statements)
            exec(sql);
        // An older file of the month is planted so the case can show that a failed run leaves it
        // untouched.
        QDir().mkpath(env.driveC() + "/SPED");
        QFile older(sped("03_2024.txt"));
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("older");
        older.close();

        try {
            generate(march(c.inventory));
            // Reaching this line means the run returned normally, which every case counts as a
            // failure.
            ADD_FAILURE() << "the run did not stop";
        } catch (const quorin::UserError &e) {
            EXPECT_EQ(e.text(), c.message);
        }
        // A notice that parses as an integer is a row count, and seeing one shows the error came
        // while the file was being written.
        const bool countsShown = std::any_of(notices.begin(), notices.end(), [](const QString &notice) {
            bool isCount = false;
            notice.toInt(&isCount);
            return isCount;
        });
        EXPECT_EQ(countsShown, c.whileWriting);
        // Hidden entries are listed too, so a dot-named file left beside the month's file would
        // fail the check.
        EXPECT_EQ(QDir(env.driveC() + "/SPED").entryList(QDir::Files | QDir::Hidden), QStringList({"03_2024.txt"}));
        EXPECT_EQ(readFile(sped("03_2024.txt")), "older");
    }
}

// A write the system refuses stops the run with the system's reason said in
// Portuguese, and leaves the folder as it was: no new file, and an older file of the
// month byte for byte. A file where the folder or the drive should be, a folder where
// the file should be; no permission (/sys takes no new entry, even from root) for the
// folder or for the file; a read-only disk and a full one (small disks mounted for
// the case, where the machine lets the test mount); a file size limit (from the first
// row count on, while the file is written, the process may make no file longer than a
// limit): one that takes nothing, and one that takes the first kilobyte of a write
// and refuses the rest.
TEST_F(SpedFile, AWriteThatFailsNamesTheSystemsReason)
{
    const QString drive = env.driveC();
    const QString folder = drive + "/SPED";
    const QString file = sped("03_2024.txt");
    const QString noFolder = "Não foi possível criar a pasta " + folder + ": ";
    const QString noFile = "Não foi possível criar o arquivo " + file + ": ";
    const QString noWrite = "Erro de gravação em " + file + ": ";
    // RLIM_INFINITY marks a case that sets no file size limit.
    constexpr rlim_t NoLimit = RLIM_INFINITY;
    enum class Setup { FileAsFolder, FileAsDrive, FolderAsFile, SysAsDrive, SysAsFolder, ReadOnlyDisk, FullDisk, None };
    const struct {
        const char *name;
        Setup setup;
        QString message;
        // A limit in bytes: 0 refuses the first byte, and 1024 lets the first kilobyte through and
        // refuses the rest.
        rlim_t fileSizeLimit;
        QByteArray older; // the month's file of an earlier run, if any
    } cases[] = {
        {"a file in place of the folder", Setup::FileAsFolder, noFolder + "Já existe um arquivo com esse nome", NoLimit},
        {"a file in place of the drive", Setup::FileAsDrive, noFolder + "Um nome do caminho é um arquivo, não uma pasta",
         NoLimit},
        {"a folder in place of the file", Setup::FolderAsFile,
         "Não foi possível substituir o arquivo " + file + ": O caminho é uma pasta, não um arquivo", NoLimit},
        {"no permission for the folder", Setup::SysAsDrive, noFolder + "Operação não permitida", NoLimit},
        {"no permission for the file", Setup::SysAsFolder, noFile + "Permissão negada", NoLimit},
        {"read-only disk", Setup::ReadOnlyDisk, noFile + "O disco ou a pasta é somente leitura", NoLimit},
        {"full disk", Setup::FullDisk, noWrite + "Não há mais espaço no dispositivo", NoLimit},
        {"full disk over an older file", Setup::FullDisk, noWrite + "Não há mais espaço no dispositivo", NoLimit,
         "|0000|014|0|01032024|31032024|ANTERIOR|\r\n"},
        {"file size limit", Setup::None, noWrite + "O arquivo passou do tamanho máximo permitido", 0},
        {"file size limit midway", Setup::None, noWrite + "O arquivo passou do tamanho máximo permitido", 1024},
        {"file size limit midway over an older file", Setup::None,
         noWrite + "O arquivo passou do tamanho máximo permitido", 1024, QByteArray(3000, 'a')},
    };
    // A process that writes past RLIMIT_FSIZE receives SIGXFSZ, which kills it by default; with
    // the signal ignored the write fails with an error instead, which the run must report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    // The limits from before are kept so the restore guard can put them back after each case.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto makeFile = [](const QString &path, const QByteArray &bytes = {}) {
        QFile made(path);
        // True only if the file opened and every byte was written.
        return made.open(QIODevice::WriteOnly) && made.write(bytes) == bytes.size();
    };
    // A file by its name, its size and a digest of its bytes; a folder by its name.
    const auto described = [](const QString &name, const std::optional<QByteArray> &bytes) {
        // Size and MD5 stand for the content, so the folder listings compare files byte for byte
        // without holding their bytes.
        return bytes ? QStringLiteral("%1 %2 %3").arg(name).arg(bytes->size()).arg(QString::fromLatin1(
                           QCryptographicHash::hash(*bytes, QCryptographicHash::Md5).toHex()))
                     : name;
    };
    const auto entries = [&folder, &described] {
        QStringList found;
        // AllEntries with Hidden also lists folders, links and dot files, so anything a failed run
        // leaves behind shows up.
        for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            found << described(entry.fileName(), entry.isFile() ? std::optional(readFile(entry.filePath())) : std::nullopt);
        return found;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The SysAsDrive case turns the drive into a link to /sys, and the restore guard must have
        // removed that link before the drive is cleared again.
        ASSERT_FALSE(QFileInfo(drive).isSymLink()) << "a case left its link behind";
        QDir(drive).removeRecursively();
        QDir().mkpath(drive);
        // Runs at the end of every iteration, also on continue or on a failed ASSERT: it lifts the
        // size limit, removes any file or link left at the folder or drive path, and recreates the
        // drive.
        const auto restore = qScopeGuard([&] {
            setrlimit(RLIMIT_FSIZE, &before);
            QFile::remove(folder);
            QFile::remove(drive);
            QDir().mkpath(drive);
        });
        std::optional<quorin::test::SmallDisk> disk; // gone before the restore
        switch (c.setup) {
        case Setup::FileAsFolder:
            ASSERT_TRUE(makeFile(folder));
            break;
        case Setup::FileAsDrive:
            ASSERT_TRUE(QDir(drive).removeRecursively());
            ASSERT_TRUE(makeFile(drive));
            break;
        case Setup::FolderAsFile:
            // mkpath makes a folder at the very path the month's file should take.
            ASSERT_TRUE(QDir().mkpath(file));
            break;
        case Setup::SysAsDrive:
            ASSERT_TRUE(QDir(drive).removeRecursively());
            // The drive becomes a link to /sys, so creating the SPED folder inside it fails.
            ASSERT_TRUE(QFile::link("/sys", drive));
            break;
        case Setup::SysAsFolder:
            // The folder becomes a link to /sys, so the folder exists but the file cannot be
            // created in it.
            ASSERT_TRUE(QFile::link("/sys", folder));
            break;
        case Setup::ReadOnlyDisk:
            // A small read-only disk is mounted over the folder; when mounted() reports false the
            // case is skipped.
            if (!disk.emplace(folder, "16k", MS_RDONLY).mounted(c.name))
                continue;
            break;
        case Setup::FullDisk:
            if (!disk.emplace(folder, "16k").mounted(c.name))
                continue;
            // The older file is written before the disk is filled, so it exists and must survive
            // the failed write.
            ASSERT_TRUE(c.older.isEmpty() || makeFile(file, c.older));
            ASSERT_TRUE(disk->fill(0));
            break;
        case Setup::None:
            // An older file and its folder are made only for the case that has one.
            ASSERT_TRUE(c.older.isEmpty() || (QDir().mkpath(folder) && makeFile(file, c.older)));
            break;
        }
        // The folder's contents before the run, which the run must leave as they were.
        const QStringList left = entries();
        if (!c.older.isEmpty())
            ASSERT_TRUE(left.contains(described("03_2024.txt", c.older)));
        const bool sizeLimited = c.fileSizeLimit != NoLimit;
        bool limited = false;
        // The limit is lowered at the first row count, so reading the settings and running the
        // queries happen without it and only the writing of the file meets it. Only the soft limit
        // changes; the hard limit is kept, so the restore guard can raise it back.
        const quorin::sped::SpedGeneration generation(db, [&](const QString &notice) {
            bool isCount = false;
            notice.toInt(&isCount);
            if (sizeLimited && isCount && !limited) {
                const rlimit limit{c.fileSizeLimit, before.rlim_max};
                limited = setrlimit(RLIMIT_FSIZE, &limit) == 0;
            }
        });
        try {
            generation.run(march(true));
            ADD_FAILURE() << "the run did not stop";
        } catch (const quorin::UserError &e) {
            // Confirms the limit was in place when the run failed, so the message comes from it
            // and not from some other failure.
            EXPECT_EQ(limited, sizeLimited);
            EXPECT_EQ(e.text(), c.message);
        }
        // The same names, sizes and digests as before: no new file, and any older file is
        // unchanged.
        EXPECT_EQ(entries(), left);
    }
}

TEST_F(SpedFile, ProductWithoutPackagingNeedsOneOnlyWhereTheFileListsIt)
{
    // Packing material bought in the month and in stock: its item line reads "UN" and,
    // without the inventory, no register leaves it out.
    exec("INSERT INTO ESTOQUE_DIARIO (DATA, COD_PRODUTO, QTD_ESTOQUE, VLR_CUSTO) VALUES ('2024-04-02', 102, 1, 1)");
    const QStringList lines = sped_test::linesOf(generate(march(false)));
    // With no packaging, the product's unit falls back to UN.
    EXPECT_TRUE(lines.contains("|0200|102|CAIXA DE PAPELAO|||UN|07|48191000||||0,00||"));
    // The quantity is printed as stored, with no decimals for a whole 1.
    EXPECT_TRUE(lines.contains("|K200|31032024|102|1|0||"));
}

// The shipped settings file names the taxpayer and the accountant with accents; a
// byte of the Windows code page in a comment of the UTF-8 file touches neither, and
// the whole file saved in that code page reads alike.
TEST_F(SpedFile, IdentificationKeepsItsAccentsWhateverTheEncoding)
{
    QFile shipped(testData("../../assets/sped.ini"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray utf8 = shipped.readAll();
    const QByteArray comment = "; Invented data for the demo installation";
    ASSERT_TRUE(utf8.contains(comment));
    QByteArray strayByte = utf8;
    // The byte is not valid UTF-8, and it sits only inside a comment, so the named keys must read
    // the same.
    strayByte.replace(comment, comment + " (revis\xE3o)");
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"utf-8 with a stray byte in a comment", strayByte},
        {"windows-1252", quorin::toWindows1252(QString::fromUtf8(utf8))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile ini(env.programFolder() + "sped.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(c.bytes);
        ini.close();
        QStringList names;
        for (const QString &line : sped_test::linesOf(generate(march()))) {
            // The name is field 6 of the 0000 line and field 2 of the 0005 and 0100 lines.
            if (line.startsWith("|0000|"))
                names << line.section('|', 6, 6);
            else if (line.startsWith("|0005|") || line.startsWith("|0100|"))
                names << line.section('|', 2, 2);
        }
        EXPECT_EQ(names, QStringList({"QVT CIRÚRGICA INDÚSTRIA E COMÉRCIO LTDA", "QVT CIRÚRGICA",
                                      "ESCRITÓRIO CONTÁBIL RIBEIRÃO LTDA"}));
    }
}

TEST_F(SpedFile, IdentificationComesFromTheSettingsFile)
{
    // Each copy of the identification carries one fault: a missing key, a CNPJ of 13 digits, or a
    // state that is not a two-letter code.
    QString withoutCrc = identification();
    withoutCrc.remove("CRC=1SP123456/SP\r\n");
    QString shortCnpj = identification();
    shortCnpj.replace("CNPJ=12.345.678/0001-95", "CNPJ=12.345.678/0001-9");
    QString badState = identification();
    badState.replace("UF=sp", "UF=Sao Paulo");
    const QString ini = env.programFolder() + "sped.ini";
    const struct {
        QString settings;
        QString message;
    } cases[] = {
        {withoutCrc, "Configuração do SPED: falta a chave \"CRC\" na seção [Contabilista] de " + ini + "."},
        {shortCnpj, "Configuração do SPED: a chave \"CNPJ\" da seção [Contribuinte] de " + ini
                        + " deve trazer 14 dígitos."},
        {badState, "Configuração do SPED: a chave \"UF\" da seção [Contribuinte] de " + ini
                       + " deve trazer a sigla do estado, com duas letras."},
        {QString(), "Configuração do SPED não encontrada: " + ini},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        notices.clear();
        if (c.settings.isEmpty())
            QFile::remove(ini);
        else
            writeIdentification(c.settings);
        try {
            generate(march());
            ADD_FAILURE() << "the run did not stop";
        } catch (const quorin::UserError &e) {
            EXPECT_EQ(e.text(), c.message);
        }
        // No notice at all shows that the settings were read and refused before any query ran.
        EXPECT_TRUE(notices.isEmpty()) << "queries ran before the configuration was read";
        // A refused configuration never reaches the writing of the file.
        EXPECT_FALSE(QFile::exists(sped("03_2024.txt")));
    }
}

TEST_F(SpedFile, StockAtDateTakesTheFirstSnapshotAfterTheLastOneOnOrBeforeTheDate)
{
    const struct {
        QDate date;
        QStringList stock; // product:quantity
    } cases[] = {
        {QDate(2024, 3, 31), {"100:10,5", "103:5"}},  // last on or before: 30/3, next: 2/4
        {QDate(2024, 3, 30), {"100:10,5", "103:5"}},
        {QDate(2024, 4, 1), {"100:10,5", "103:5"}},
        {QDate(2024, 4, 2), {"100:99"}},              // last: 2/4, next: 5/4
        {QDate(2024, 4, 5), {}},                         // no snapshot after the last one
        {QDate(2023, 1, 1), {}},                         // none on or before the date
        {QDate(2024, 3, 29), {}},
    };
    // The connection is copied into the lambda that the query is given to reach its database.
    const QSqlDatabase connection = db;
    for (const auto &c : cases) {
        quorin::data::SqlQuery query([connection] { return connection; },
                                     quorin::sped::sqlText("stock_at_date") + " ORDER BY 2");
        query.paramByName("DATA").setAsDate(c.date);
        query.execute();
        QStringList stock;
        while (query.next())
            stock << query.value(1).toString() + ":" + quorin::sped::field::stockQuantity(query.value(2));
        // The query is finished before the next case builds a new one on the same connection.
        query.finish();
        EXPECT_EQ(stock, c.stock) << c.date.toString(Qt::ISODate).toStdString();
    }
}

// Items and units that only the item and stock lines name get their 0200 and 0190
// lines, once each; figures reach the file exactly as stored, and the CST decides on
// exact values.
TEST_F(SpedFile, EveryItemAndUnitTheFileNamesIsDeclaredOnce)
{
    // 105: raw material in stock, never bought, packed in kilograms and in packs;
    // 106: bought only on the invoice without a key, with no packaging.
    exec("INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, TIPO_PROD, NCM) "
         "VALUES (1, 105, 'FIO DE ALGODAO', 'MP', '52051100')");
    exec("INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, TIPO_PROD, NCM) "
         "VALUES (1, 106, 'GAZE HIDROFILA', 'MP', '30059090')");
    exec("INSERT INTO EMBALAGEM (COD_EMP, COD_PRODUTO, COD_EMBALAGEM, DES_EMBALAGEM, QTD_EMBALAGEM) "
         "VALUES (1, 105, 1, 'KG', 1)");
    exec("INSERT INTO EMBALAGEM (COD_EMP, COD_PRODUTO, COD_EMBALAGEM, DES_EMBALAGEM, QTD_EMBALAGEM) "
         "VALUES (1, 105, 2, 'PT 10', 10)");
    exec("INSERT INTO ESTOQUE_DIARIO (DATA, COD_PRODUTO, QTD_ESTOQUE, VLR_CUSTO) VALUES ('2024-04-02', 105, 3804.45, 1.1)");
    exec("UPDATE ESTOQUE_DIARIO SET QTD_ESTOQUE = 14809.55 WHERE DATA = '2024-04-02' AND COD_PRODUTO = 103");
    exec("INSERT INTO NOTA_ITENS_ENT (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_FORNECEDOR, COD_PRODUTO, "
         "COD_PROD_EMB, QTD_COMPRA, VLR_PRC_TABELA, COD_CFOP, COD_CTF, ALQ_ICMS, VLR_BASE_ICMS, VLR_ICMS, "
         "VLR_IPI, SITTRIBPISCOFINS) "
         "VALUES (1, 5003, '2', 21, 106, '1061', 15000, 0.26, '1102', 0, 12, 3900, 468, 0, 1)");
    // A value of 6,9999 is written 7,00: against a base of 7,00 the line says 000.
    exec("INSERT INTO NOTA_ITENS_ENT (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_FORNECEDOR, COD_PRODUTO, "
         "COD_PROD_EMB, QTD_COMPRA, VLR_PRC_TABELA, COD_CFOP, COD_CTF, ALQ_ICMS, VLR_BASE_ICMS, VLR_ICMS, "
         "VLR_IPI, SITTRIBPISCOFINS) "
         "VALUES (1, 5003, '2', 21, 106, '1062', 3, 2.3333, '2102', 0, 12, 7, 0.84, 0, 1)");
    // Values of 7,005 are written 7,00 and their bases round to 7,01: the same figure,
    // 000 on each line and on their total, which sums the values as written (14,00, not
    // the unrounded 14,01) and whose bases sum to two cents above them.
    for (const char *packaging : {"1063", "1064"})
        exec(QStringLiteral("INSERT INTO NOTA_ITENS_ENT (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_FORNECEDOR, "
                            "COD_PRODUTO, COD_PROD_EMB, QTD_COMPRA, VLR_PRC_TABELA, COD_CFOP, COD_CTF, ALQ_ICMS, "
                            "VLR_BASE_ICMS, VLR_ICMS, VLR_IPI, SITTRIBPISCOFINS) "
                            "VALUES (1, 5003, '2', 21, 106, '%1', 3, 2.335, '1101', 0, 12, 7.005, 0.84, 0, 1)")
                 .arg(packaging));
    // The header carries the items' ICMS totals.
    exec("UPDATE NOTA_CAB_ENT SET VLR_BASE_ICMS = 3931.02, VLR_ICMS = 471.72 WHERE COD_EMP = 1 AND COD_NOTA_FISCAL = 5003");

    // The header totals set above are the fixture's own 10,00 and 1,20 plus the new items: 10,00 +
    // 3900 + 7,00 + 7,01 + 7,01 gives 3931,02, and 1,20 + 468 + three times 0,84 gives 471,72, so
    // the C100 agrees with its C190 sums.
    const QByteArray file = generate(march(true));
    const QStringList lines = sped_test::linesOf(file);
    const auto linesOf = [&lines](const QString &start) {
        return lines.filter(QRegularExpression("^" + QRegularExpression::escape(start)));
    };
    // Seven items in all, each on one line, including the two that only the stock lines and the
    // item lines name.
    EXPECT_EQ(linesOf("|0200|").size(), 7);
    // Of 105's two packagings, the item line takes KG.
    EXPECT_EQ(linesOf("|0200|105|"), QStringList({"|0200|105|FIO DE ALGODAO|||KG|01|52051100||||0,00||"}));
    EXPECT_EQ(linesOf("|0200|106|"), QStringList({"|0200|106|GAZE HIDROFILA|||UN|01|30059090||||0,00||"}));
    // KG has no name in the unit table, so it is listed as DIVERSOS, like RL.
    EXPECT_EQ(linesOf("|0190|"), QStringList({"|0190|CX|CAIXA|", "|0190|PC|PACOTE|", "|0190|RL|DIVERSOS|",
                                              "|0190|UN|UNIDADE|", "|0190|KG|DIVERSOS|"}));
    // 3804,45 at 1,10 makes 4184,895, whose tie goes to the even digit below it: 4184,90, both as
    // the total and as the closing value.
    EXPECT_EQ(linesOf("|H010|105|"), QStringList({"|H010|105|KG|3804,45|1,10|4184,90|0|||ESTOQUE|4184,90|"}));
    EXPECT_EQ(linesOf("|H010|103|"), QStringList({"|H010|103|CX|14809,55|10,12|149946,69|0|||ESTOQUE|149946,69|"}));
    EXPECT_TRUE(lines.contains("|K200|31032024|105|3804,45|0||"));
    EXPECT_TRUE(lines.contains("|K200|31032024|103|14809,55|0||"));
    // 15000 at 0,26 makes 3900,00, equal to the base, so the CST is 000.
    EXPECT_TRUE(lines.contains("|C170|2|106|GAZE HIDROFILA|15000,00000|UN|3900,00|0,00|0|000|1102||3900,00|12,00|"
                               "468,00|0,00|0,00|0,00|0|03||0,00|0,00|0,00|01|0,00|0,0000|0,000|0,0000|0,00|01|"
                               "0,00|0,0000|0,000|0,0000|0,00|||"));
    // This total holds only the 3900 line, since the other new items carry other CFOPs.
    EXPECT_TRUE(lines.contains("|C190|000|1102|12,00|3900,00|3900,00|468,00|0,00|0,00|0,00|0,00||"));
    EXPECT_EQ(linesOf("|C170|3|106|").value(0).section('|', 7, 11), "7,00|0,00|0|000|2102");
    for (const QString &item : {"|C170|4|106|", "|C170|5|106|"})
        EXPECT_EQ(linesOf(item).value(0).section('|', 7, 13), "7,00|0,00|0|000|1101||7,01") << item.toStdString();
    // The two 1101 lines sum as written: 7,00 + 7,00 gives 14,00, their bases 7,01 + 7,01 give
    // 14,02, and 0,84 + 0,84 gives 1,68.
    EXPECT_TRUE(lines.contains("|C190|000|1101|12,00|14,00|14,02|1,68|0,00|0,00|0,00|0,00||"));
}

// The checker itself: the expected file, each time with one fault the validator refuses.
TEST(SpedStructure, FindsCodesDeclaredTwiceOrNotAtAllFieldsOfTheWrongFormAndRecordsThatDisagree)
{
    QFile expected(QStringLiteral(QUORIN_SPED_TEST_DATA "/sped_03_2024.txt"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    const QByteArray sound = expected.readAll();
    // The unchanged file must have no problem at all, so any problem found below comes from the
    // single change.
    ASSERT_TRUE(sped_test::structuralProblems(sound).isEmpty());
    const struct {
        const char *from;
        const char *to;
        const char *problem;
    } faults[] = {
        {"|0150|100011|", "|0150|100010|", "0150 declares 100010 twice"},
        {"|0190|PC|PACOTE|", "|0190|CX|PACOTE|", "0190 declares CX twice"},
        {"|0200|101|AGULHA", "|0200|100|AGULHA", "0200 declares 100 twice"},
        {"|C100|1|0|100011|", "|C100|1|0|100012|", "C100 names 100012, which no 0150 line declares"},
        {"|0200|101|AGULHA CURVA|||PC|", "|0200|101|AGULHA CURVA|||KG|", "0200 names KG, which no 0190"},
        {"|5,00000|UN|", "|5,00000|KG|", "C170 names KG, which no 0190 line declares"},
        {"|C170|1|100|", "|C170|1|105|", "C170 names 105, which no 0200 line declares"},
        {"|H010|103|CX|", "|H010|105|CX|", "H010 names 105, which no 0200 line declares"},
        {"|H010|103|CX|", "|H010|103|KG|", "H010 names KG, which no 0190 line declares"},
        {"|K200|31032024|103|", "|K200|31032024|105|", "K200 names 105, which no 0200 line declares"},
        {"|0|020|1403|", "|0|020060|1403|", "C170 field 10 is \"020060\", not 3 characters"},
        {"|C190|020|1403|", "|C190|0100|1403|", "C190 field 2 is \"0100\", not 3 characters"},
        {"|C100|0|1|200020|55|00|", "|C100|0|1|200020|55|0|", "C100 field 6 is \"0\", not 2 characters"},
        {"|K200|31032024|100|10,5|", "|K200|31032024|100|10,5000000000001|",
         "K200 field 4 is \"10,5000000000001\", not a number with at most 3 decimals"},
        {"|H010|103|CX|5|10,12|50,62|", "|H010|103|CX|5|10,12|50,625|",
         "H010 field 6 is \"50,625\", not a number with at most 2 decimals"},
        {"|5,00000|UN|100,00|", "|5,00000|UN|100.00|", "C170 field 7 is \"100.00\", not a number"},
        // Records that disagree with each other.
        {"|2,34|0,00|0,00|10,00|1,20|", "|2,34|0,00|0,00|10,00|1,21|",
         "C100 5003 says ICMS base 10,00 and ICMS 1,21, its C190 lines sum 10,00 and 1,20"},
        {"|C190|000|2102|12,00|10,00|10,00|", "|C190|000|2102|12,00|10,00|9,99|",
         "C100 5003 says ICMS base 10,00 and ICMS 1,20, its C190 lines sum 9,99 and 1,20"},
        {"|C190|090|1556|", "|C190|000|1556|", "C170 CST/CFOP/rate 090/1556/18,00 of C100 5003 has no C190 line"},
        {"|C190|020|1403|18,00|100,00|", "|C190|020|1403|18,00|100,01|",
         "C190 020/1403/18,00 of C100 5001 says VL_OPR 100,01, its C170 lines sum 100,00"},
        {"|C190|020|1403|18,00|100,00|60,00|10,80|", "|C190|020|1403|18,00|100,00|60,00|10,79|",
         "C190 020/1403/18,00 of C100 5001 says VL_ICMS 10,79, its C170 lines sum 10,80"},
        {"|C190|020|1403|18,00|", "|C190|020|1403|12,00|", "C170 CST/CFOP/rate 020/1403/18,00 of C100 5001 has no C190"},
        {"|H005|31032024|77,34|", "|H005|31032024|77,35|", "H005 says 77,35, its H010 lines sum 77,34"},
        {"|3,35|5,00|0,00|0,00|0,00|0,00|", "|3,35|5,00|0,00|0,00|0,00|-1,65|",
         "C190 field 10 is \"-1,65\", a negative number"},
        {"|K200|31032024|100|10,5|", "|K200|31032024|100|-10,5|", "K200 field 4 is \"-10,5\", a negative number"},
    };
    for (const auto &fault : faults) {
        QByteArray file = sound;
        // Checked first, since a from text that does not occur would leave the file unchanged.
        ASSERT_TRUE(file.contains(fault.from)) << fault.from;
        // replace changes every occurrence, so each from text is long enough to touch only the
        // lines meant.
        file.replace(fault.from, fault.to);
        const QString problems = sped_test::structuralProblems(file).join(QLatin1Char('\n'));
        // The problem need only appear among those found, so other problems the same change causes
        // are allowed.
        EXPECT_TRUE(problems.contains(QString::fromUtf8(fault.problem))) << fault.problem << "\n" << problems.toStdString();
    }
}
