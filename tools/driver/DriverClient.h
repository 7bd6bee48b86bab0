#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>

class QDBusServiceWatcher;
class QEventLoop;

namespace orvante {

// A call the server refused, or a server that is not there; what() is one line.
class DriverClientError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The driver's side of the conversation with a settings program running in
// another process: calls block until the server answers, and the packets its
// advise link sends are queued until asked for.
class DriverClient : public QObject {
    Q_OBJECT

public:
    explicit DriverClient(const QDBusConnection& connection = QDBusConnection::sessionBus());

    // Dispatches events until the server's bus name is owned by the process
    // `pid` (0: by anyone). False after `timeoutMs`, or once `stillRunning`
    // returns false (the program ended first).
    bool WaitForServer(qint64 pid, int timeoutMs, const std::function<bool()>& stillRunning);

    // The conversation's calls; each throws DriverClientError with the bus's
    // error name and message when refused.
    void Connect(const QString& service = QStringLiteral("KAL95SRV"),
                 const QString& topic = QStringLiteral("DDI"));
    void AdviseStart(const QString& item = QStringLiteral("Data"));
    std::uint32_t Poke(std::span<const std::uint8_t> packet,
                       const QString& item = QStringLiteral("Data"));
    void Disconnect();

    // The next packet the advise link brought, dispatching events while none
    // is queued: nullopt after `timeoutMs` (negative: no limit) or once the
    // server has left the bus.
    std::optional<QByteArray> NextPacket(int timeoutMs = -1);
    bool ServerGone() const { return m_serverGone; }

private slots:
    void OnAdviseData(const QString& topic, const QString& item, const QString& format,
                      const QByteArray& data);

private:
    QDBusMessage CallServer(const QString& method, const QVariantList& arguments);

    QDBusConnection m_bus;
    QString m_server; // the unique name of the server's connection
    bool m_serverGone = false;
    QDBusServiceWatcher* m_watcher = nullptr; // owned as a child
    std::deque<QByteArray> m_packets;
    QEventLoop* m_waiting = nullptr; // the loop of a running NextPacket
};

} // namespace orvante
