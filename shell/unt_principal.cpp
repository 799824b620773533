/*
 * Builds the main window and runs its start-up in two stages. The constructor lays out the menu,
 * the logo, a hidden update button, a four-panel status bar and a one-second clock, and applies
 * the skin. FormCreate then reads the user from the command line and loads the logo, before the
 * window is shown. On the first showEvent, FormShow fills the status bar, runs the schema upkeep
 * and calls the hook that setUpdateCheck stored. Both stages run inside quorin::runGuarded.
 */
#include "shell/unt_principal.h"

#include "platform/core/AbortError.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/WindowsPath.h"
#include "platform/ui/EnterNavigation.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/PanelStatusBar.h"
#include "platform/ui/WorkArea.h"
#include "shell/SchemaUpkeep.h"
#include "shell/U_Acesso.h"
#include "shell/md_modulo.h"
#include "shell/menu/MainMenuBuilder.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleFactory>
#include <QTimer>
#include <QVBoxLayout>

Tfrm_quorin *frm_quorin = nullptr;

const QString Tfrm_quorin::ProgramVersionText = QStringLiteral("1.21");

namespace {

const char *const kLogoPath = "C:\\QVT\\Executavel\\logo.bmp";
const char *const kSkinPath = "C:\\QVT\\skins\\mxskin24.skn";
const QString kPlaceName = QStringLiteral("Ribeirão Preto - SP");
const QString kNoticeLine = QStringLiteral("Quorin - gestão comercial, produção e fiscal");

// A function-local static holds the hook, so setUpdateCheck may run before any window exists;
// until it is set the hook stays empty and FormShow skips it.
std::function<void(Tfrm_quorin *)> &updateCheck()
{
    static std::function<void(Tfrm_quorin *)> check;
    return check;
}

} // namespace

void Tfrm_quorin::setUpdateCheck(std::function<void(Tfrm_quorin *)> check)
{
    updateCheck() = std::move(check);
}

Tfrm_quorin::Tfrm_quorin(const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frm_quorin"));
    setWindowTitle(QStringLiteral("Q.V.T - [Administrativo / Fiscal / Financeiro / Comercial]"));

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    setMenuBar(MainMenu1);
    quorin::menu::buildMainMenu(MainMenu1);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(17);
    Logomarca = new QLabel(central);
    Logomarca->setObjectName(QStringLiteral("Logomarca"));
    Logomarca->setAlignment(Qt::AlignCenter);
    layout->addWidget(Panel1);
    layout->addWidget(Logomarca, 1);
    setCentralWidget(central);

    // Button1 sits on the logo at a fixed place and stays hidden until the update-check hook shows
    // it.
    Button1 = new QPushButton(QStringLiteral("Nova versão disponivel"), Logomarca);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(128, 144, 161, 25);
    Button1->hide();

    StsBrPrincipal = new quorin::PanelStatusBar(this);
    StsBrPrincipal->setObjectName(QStringLiteral("StsBrPrincipal"));
    StsBrPrincipal->setStyleSheet(QStringLiteral("QStatusBar { background: silver; } "
                                                 "QLabel { font-family: Tahoma; font-size: 8pt; }"));
    // Panels by index: 0 user and version, 1 place, 2 notice line, 3 the clock on the right.
    StsBrPrincipal->addPanel(180, Qt::AlignLeft);
    StsBrPrincipal->addPanel(150, Qt::AlignLeft);
    StsBrPrincipal->addPanel(600, Qt::AlignHCenter);
    StsBrPrincipal->addPanel(50, Qt::AlignRight, true);
    setStatusBar(StsBrPrincipal);

    tmrprincipal = new QTimer(this);
    tmrprincipal->setObjectName(QStringLiteral("tmrprincipal"));
    tmrprincipal->setInterval(1000);
    connect(tmrprincipal, &QTimer::timeout, this, [this] { tmrprincipalTimer(); });
    // Only the timer writes panel 3, so the clock stays empty for the first second.
    tmrprincipal->start();

    // The skin is applied before Button1 is measured because its style sheet changes the size
    // hint; the resize only grows the button, never below 161 by 25.
    applySkin();
    // The skin's padding widens the button: it takes the size its caption needs.
    Button1->resize(Button1->sizeHint().expandedTo(Button1->size()));
    // FormCreate runs before show(), so the user fields and the logo are set when FormShow first
    // reads them.
    quorin::runGuarded([&] { FormCreate(arguments); });

    // The window covers the desktop's work area and is shown while it is created.
    quorin::coverWorkArea(this);
    show();
}

void Tfrm_quorin::applySkin()
{
    // A readable skin file replaces the application's style sheet; otherwise the Fusion style is
    // used, never both.
    QFile skin(quorin::mapWindowsPath(QString::fromLatin1(kSkinPath)));
    if (skin.open(QIODevice::ReadOnly)) {
        qApp->setStyleSheet(QString::fromUtf8(skin.readAll()));
        return;
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void Tfrm_quorin::FormCreate(const QStringList &arguments)
{
    // The first argument is the user code and must be a whole number: "12" gives code 12 and "1a"
    // throws. The second argument is the name, empty when absent. With no arguments the code is 0
    // and the name a single space.
    const QString first = arguments.value(0);
    if (!first.isEmpty()) {
        bool ok = false;
        const int code = first.toInt(&ok);
        if (!ok)
            throw quorin::UserError(QStringLiteral("'%1' is not a valid integer value").arg(first));
        ControleAcesso->CodUsuario = code;
        ControleAcesso->NomeUsuario = arguments.value(1);
    } else {
        ControleAcesso->CodUsuario = 0;
        ControleAcesso->NomeUsuario = QStringLiteral(" ");
    }

    const QString logoPath = quorin::mapWindowsPath(QString::fromLatin1(kLogoPath));
    QPixmap logo;
    // A logo that fails to load stops the start-up with a UserError that names the unmapped path.
    if (!logo.load(logoPath))
        throw quorin::UserError(QStringLiteral("Cannot open file \"%1\". The system cannot find "
                                               "the file specified.")
                                    .arg(QString::fromLatin1(kLogoPath)));
    Logomarca->setPixmap(logo);

    // Ends with the main window, which is the program's life.
    quorin::EnterNavigation::install(this);
}

void Tfrm_quorin::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // m_shown makes FormShow run only on the first show, however often the window is hidden and
    // shown again.
    if (m_shown)
        return;
    m_shown = true;
    quorin::runGuarded([this] { FormShow(); });
}

void Tfrm_quorin::FormShow()
{
    // m_versao is 0.0 until here; showCurrentUser prints it and the update check reads it through
    // versao().
    m_versao = 1.21;
    showCurrentUser();
    StsBrPrincipal->setPanelText(1, kPlaceName);
    StsBrPrincipal->setPanelText(2, kNoticeLine);

    SchemaUpkeep(dm_modulo->conexao()).criar_tabela_campos();

    if (updateCheck())
        updateCheck()(this);
}

void Tfrm_quorin::showCurrentUser()
{
    // For example "Usuário : <name>   - Versão: 1.21".
    StsBrPrincipal->setPanelText(0, QStringLiteral("Usuário : ") + ControleAcesso->NomeUsuario
                                        + QStringLiteral("   - Versão: ")
                                        + QString::number(m_versao).replace(QLatin1Char(','),
                                                                           QLatin1Char('.')));
}

void Tfrm_quorin::tmrprincipalTimer()
{
    StsBrPrincipal->setPanelText(3, quorin::br::dateTime(quorin::Clock::now()));
}
