// quorin-demo-setup PROGRAM_FOLDER [--rebuild]
// Lays out a demo installation on the mapped drive C: (QUORIN_DRIVE_C): the demo
// database, the logo, the skin and the report project, and writes dbxconnections.ini
// beside the program, with the installation's access key (quorin.key) made when the
// database is. An existing demo database is kept unless --rebuild.
#include "db/loader/DatabaseLoader.h"
#include "platform/access/AccessTables.h"
#include "platform/access/InstallationKey.h"
#include "platform/access/RightsStore.h"
#include "platform/access/UserStore.h"
#include "platform/data/Connection.h"
#include "shell/acesso/ControleAcessoComercial.h"
#include "shell/acesso/DemoAdministrator.h"
#include "platform/core/PrivateFile.h"
#include "platform/core/WindowsPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <functional>

namespace {

const QString kDatabase = QStringLiteral("C:\\QVT\\Banco\\QVT.GDB");
const QString kDemoPassword = QStringLiteral("qvtdemo01");

bool ensureFolderOf(const QString &file)
{
    return QDir().mkpath(QFileInfo(file).absolutePath());
}

void writeLogo(const QString &path)
{
    QImage image(520, 200, QImage::Format_RGB32);
    image.fill(QColor(0xF4, 0xF7, 0xFB));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1F, 0x4E, 0x79));
    p.drawEllipse(QPointF(100, 100), 70, 70);
    p.setBrush(QColor(0xF4, 0xF7, 0xFB));
    p.drawEllipse(QPointF(100, 100), 42, 42);
    p.setBrush(QColor(0x2E, 0x8B, 0x57));
    p.drawRect(QRectF(118, 118, 60, 18).translated(0, 0));
    QFont font(QStringLiteral("Nimbus Sans"), 54, QFont::Bold);
    p.setFont(font);
    p.setPen(QColor(0x1F, 0x4E, 0x79));
    p.drawText(QRectF(190, 40, 320, 90), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quorin"));
    font.setPointSize(14);
    font.setBold(false);
    p.setFont(font);
    p.setPen(QColor(0x44, 0x44, 0x44));
    p.drawText(QRectF(194, 120, 320, 40), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Produtos médicos esterilizados"));
    p.end();
    image.save(path, "BMP");
}

// Runs work on a connection to the demo database.
void onDemoDatabase(const QString &database, const std::function<void(QSqlDatabase)> &work)
{
    quorin::ConnectionParams params;
    params.database = database;
    params.password = kDemoPassword;
    {
        QSqlDatabase db = quorin::addFirebirdConnection(QStringLiteral("demo-setup"), params);
        quorin::openOrThrow(db);
        quorin::access::AccessTables tables(db);
        tables.createRightsTablesWhenMissing();
        tables.createUsersTableWhenMissing();
        work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("demo-setup"));
}

// A demo database made before installations had their own key: its rows were signed
// with a key every copy of the program shared, so the installer's setup signs them
// again with the new key.
void signExistingRows(QSqlDatabase db, const quorin::access::RowSigner &signer)
{
    quorin::access::UserStore(db, signer).signAll();
    quorin::access::RightsStore(db, signer, QString::fromLatin1(controle_acesso::ApplicationId)).signAll();
}

bool copyFile(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: quorin-demo-setup PROGRAM_FOLDER [--rebuild]\n");
        return 2;
    }
    const QString programFolder = QDir(args.first()).absolutePath() + QLatin1Char('/');
    const bool rebuild = args.contains(QStringLiteral("--rebuild"));
    const QString source = QStringLiteral(QUORIN_SOURCE_DIR);

    const QString database = quorin::mapWindowsPath(kDatabase);
    // The installation's access key, made with its database, beside dbxconnections.ini.
    const QString keyFile = quorin::access::InstallationKey::fileBeside(
        programFolder + QStringLiteral("dbxconnections.ini"));
    ensureFolderOf(database);
    const bool created = rebuild || !QFileInfo::exists(database);
    try {
        if (created) {
            quorin::db::LoadOptions options;
            options.overwrite = true;
            options.password = kDemoPassword;
            quorin::db::DatabaseLoader::create(
                database, quorin::db::DatabaseLoader::standardScripts(true), options);
        }
        if (created || !QFileInfo::exists(keyFile)) {
            const quorin::access::RowSigner signer(quorin::access::InstallationKey::create(keyFile));
            onDemoDatabase(database, [&](QSqlDatabase db) {
                if (created)
                    controle_acesso::addDemoAdministrator(db, signer);
                else
                    signExistingRows(db, signer);
            });
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // A key kept from an earlier run is the owner's only again, as a new one is.
    if (!QFile::setPermissions(keyFile, QFile::ReadOwner | QFile::WriteOwner)) {
        std::fprintf(stderr, "cannot make %s private\n", qPrintable(keyFile));
        return 1;
    }
    if (created)
        std::printf("demo database: %s\n", qPrintable(database));

    const QString logo = quorin::mapWindowsPath(QStringLiteral("C:\\QVT\\Executavel\\logo.bmp"));
    ensureFolderOf(logo);
    writeLogo(logo);

    const QString skin = quorin::mapWindowsPath(QStringLiteral("C:\\QVT\\skins\\mxskin24.skn"));
    ensureFolderOf(skin);
    copyFile(source + QStringLiteral("/assets/mxskin24.skn"), skin);

    const QString project = quorin::mapWindowsPath(QStringLiteral("C:\\QVT\\Quorinapp\\Qvtrel.rav"));
    ensureFolderOf(project);
    copyFile(source + QStringLiteral("/reports/Qvtrel.rav"), project);
    QDir().mkpath(quorin::mapWindowsPath(QStringLiteral("C:\\SPED")));
    QDir().mkpath(programFolder + QStringLiteral("Planilhas"));

    // The demo company and its accountant, as the monthly fiscal file identifies them.
    copyFile(source + QStringLiteral("/assets/sped.ini"), programFolder + QStringLiteral("sped.ini"));

    // It holds the database password: readable by its owner only, as the key file.
    const QString ini = programFolder + QStringLiteral("dbxconnections.ini");
    const QString settings = QStringLiteral("[QVT]\r\n"
                                            "DriverName=Interbase\r\n"
                                            "Database=%1\r\n"
                                            "RoleName=RoleName\r\n"
                                            "User_Name=SYSDBA\r\n"
                                            "Password=%2\r\n"
                                            "ServerCharSet=\r\n"
                                            "SQLDialect=3\r\n"
                                            "BlobSize=-1\r\n"
                                            "CommitRetain=False\r\n"
                                            "WaitOnLocks=True\r\n"
                                            "ErrorResourceFile=\r\n"
                                            "LocaleCode=0000\r\n"
                                            "Interbase TransIsolation=ReadCommited\r\n"
                                            "Trim Char=False\r\n")
                                 .arg(kDatabase, kDemoPassword);
    if (!quorin::writePrivateFile(ini, settings.toUtf8())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(ini));
        return 1;
    }
    std::printf("settings: %s\n", qPrintable(ini));
    return 0;
}
