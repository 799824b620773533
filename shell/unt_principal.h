#pragma once

#include <QMainWindow>
#include <QStringList>

class QLabel;
class QMenuBar;
class QPushButton;
class QTimer;
namespace quorin { class PanelStatusBar; }

// The main window: menu, status bar with user, version and clock, the logo, and the
// start-up work of its first show (schema upkeep, update check).
class Tfrm_quorin : public QMainWindow
{
    Q_OBJECT
public:
    static const QString ProgramVersionText; // "1.21"

    // arguments: the command line without the program name. Creating the window shows it.
    explicit Tfrm_quorin(const QStringList &arguments, QWidget *parent = nullptr);

    QMenuBar *MainMenu1;
    QWidget *Panel1;
    QLabel *Logomarca;
    quorin::PanelStatusBar *StsBrPrincipal;
    QTimer *tmrprincipal;
    QPushButton *Button1;

    double versao() const { return m_versao; }

    // Panel 0: the current user's name and the program version.
    void showCurrentUser();

    // Runs on every first show, after the schema upkeep; set by the update check.
    static void setUpdateCheck(std::function<void(Tfrm_quorin *)> check);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate(const QStringList &arguments);
    void FormShow();
    void tmrprincipalTimer();
    void applySkin();

    double m_versao = 0.0;
    bool m_shown = false;
};

extern Tfrm_quorin *frm_quorin;
