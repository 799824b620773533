/*
 * Builds each test's installation and runs the generation against it. SetUp copies the schema
 * template database, writes the settings for it, opens it under the connection name sped_fixture,
 * loads sped_month.sql and writes the identification into sped.ini in the program folder. TearDown
 * closes and removes that same named connection. generate runs the generation on that connection,
 * collects its notices, reads the written file back and turns each problem found by
 * structuralProblems into a non-fatal test failure. exec, writeIdentification and readFile report
 * trouble through gtest assertions instead of return values.
 */
#include "tests/fiscal/sped_fixture.h"

#include "db/loader/DatabaseLoader.h"
#include "fiscal/sped/SpedGeneration.h"
#include "tests/fiscal/sped_structure.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

using quorin::sped::SpedOptions;

void SpedFixture::SetUp()
{
    database = env.copyDatabase(quorin::test::Template::Schema);
    env.writeSettings(database);
    db = quorin::test::TestEnvironment::open(QStringLiteral("sped_fixture"), database);
    // The month's data goes in after the schema copy exists; a test changes it afterwards through
    // exec.
    quorin::db::DatabaseLoader::runScript(db, testData(QStringLiteral("sped_month.sql")));
    // Rewritten at every SetUp, so a test that calls writeIdentification with other text starts
    // from this text again.
    writeIdentification(identification());
}

void SpedFixture::TearDown()
{
    // The handle is closed and dropped before removeDatabase, since Qt warns and keeps the
    // connection while a QSqlDatabase still refers to it.
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("sped_fixture"));
}

void SpedFixture::exec(const QString &sql)
{
    QSqlQuery query(db);
    // A fatal assertion here returns from exec only, not from the calling test; the message
    // carries the driver error and the statement.
    ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString() << "\n" << sql.toStdString();
}

QString SpedFixture::identification()
{
    return QStringLiteral(
        "[Contribuinte]\r\n"
        "Nome=Quorin Indústria de Fios Ltda\r\n"
        "Fantasia=Quorin – Saúde\r\n"
        "CNPJ=12.345.678/0001-95\r\n"
        "UF=sp\r\n"
        "IE=110.042.490.114\r\n"
        "CodMunicipio=3550308\r\n"
        "CEP=01001-000\r\n"
        "Endereco=RUA DAS INDÚSTRIAS\r\n"
        "Numero=1200\r\n"
        "Complemento=GALPÃO Ł2\r\n"
        "Bairro=MOOCA\r\n"
        "\r\n"
        "[Contabilista]\r\n"
        "Nome=Escritório Contábil Exemplo Ltda\r\n"
        "CPF=123.456.789-09\r\n"
        "CRC=1SP123456/SP\r\n"
        "CNPJ=98.765.432/0001-10\r\n"
        "CEP=01002-000\r\n"
        "Endereco=RUA DO CONTADOR\r\n"
        "Numero=200\r\n"
        "Bairro=CENTRO\r\n"
        "Email=contato@exemplo.com.br\r\n"
        "CodMunicipio=3550308\r\n");
}

void SpedFixture::writeIdentification(const QString &text)
{
    QFile ini(env.programFolder() + QStringLiteral("sped.ini"));
    // On a failed open the fatal assertion leaves before writing; Truncate lets shorter text fully
    // replace an older file.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(text.toUtf8());
}

// The first to last day of the fixture's month, with the inventory dated on its last day; the
// argument only sets blocoH.
SpedOptions SpedFixture::march(bool inventory)
{
    SpedOptions options;
    options.dtInicial = QDate(2024, 3, 1);
    options.dtFinal = QDate(2024, 3, 31);
    options.dtInventario = QDate(2024, 3, 31);
    options.blocoH = inventory;
    return options;
}

QByteArray SpedFixture::generate(const SpedOptions &options)
{
    // Notices reported during the run are appended to notices in the order given.
    const quorin::sped::SpedGeneration generation(db, [this](const QString &text) { notices << text; });
    const QByteArray file = readFile(generation.run(options));
    // Every file the tests write is one the validator reads without a fault.
    const std::string run = options.dtInicial.toString(QStringLiteral("MM/yyyy")).toStdString()
        + (options.blocoH ? " with the inventory: " : " without it: ");
    // ADD_FAILURE is non-fatal, so every problem is reported and the file is still returned for
    // the test's own checks.
    for (const QString &problem : sped_test::structuralProblems(file))
        ADD_FAILURE() << run << problem.toStdString();
    return file;
}

QByteArray SpedFixture::readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened adds a failure and yields an empty array, since readAll on an
    // unopened QFile returns nothing.
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << path.toStdString();
    return file.readAll();
}

QString SpedFixture::testData(const QString &name)
{
    return QStringLiteral(QUORIN_SPED_TEST_DATA "/") + name;
}
