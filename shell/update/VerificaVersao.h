#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace quorin::update {

// The update web server's host (and port), from the key "Servidor" of the section
// "Atualizacao" of dbxconnections.ini in the program's folder; empty: no check.
QString updateServerHost();

// Whether the machine reports an Internet connection: the system's network
// information when it knows, else whether a network interface other than loopback is up.
bool machineIsConnected();

// The version on offer: characters 3 to 6 of "atualizacao/validaversao.txt" fetched by
// HTTP GET from the host, redirects followed. Reads at most 16 KB of head and the first
// 4 KB of the body, and gives up after timeLimitMs, closing the connection; throws
// UserError when the fetch fails.
QString verificar_versao(const QString &host, int timeLimitMs);

// A version text read as a number; a point and a comma both separate the decimals.
std::optional<double> readVersion(const QString &text);

// The update check of the main window's first show: true when the server offers a
// version other than programVersion. Every failure answers false, silently.
class UpdateCheck
{
public:
    static constexpr int DefaultTimeLimitMs = 3000;

    UpdateCheck(std::function<bool()> connected = machineIsConnected,
                QString host = updateServerHost(), int timeLimitMs = DefaultTimeLimitMs);

    bool offersOtherVersion(double programVersion) const;

private:
    std::function<bool()> m_connected;
    QString m_host;
    int m_timeLimitMs;
};

} // namespace quorin::update
