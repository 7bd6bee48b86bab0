/*
 * Runs the driver's side of the conversation with the settings program over D-Bus. WaitForServer
 * finds the connection that owns the server's bus name, stores its unique name in m_server,
 * subscribes to its AdviseData signal and watches for that connection to leave. Connect,
 * AdviseStart, Poke and Disconnect all go through CallServer, which refuses to run until m_server
 * is set. Each AdviseData signal appends to m_packets, and NextPacket takes packets from there.
 * While the queue is empty, NextPacket runs a local event loop, which OnAdviseData or the
 * unregistration watcher ends through m_waiting.
 */
#include "tools/driver/DriverClient.h"

#include "link/DdeServer.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace orvante {
namespace {

// While the wait runs, a program that has ended or a deadline that has passed is noticed within
// about 20 ms.
constexpr int kPollMs = 20;

QString BusName() {
    return QString::fromLatin1(kDdeBusName);
}

} // namespace

DriverClient::DriverClient(const QDBusConnection& connection) : m_bus(connection) {}

bool DriverClient::WaitForServer(qint64 pid, int timeoutMs,
                                 const std::function<bool()>& stillRunning) {
    const QDeadlineTimer deadline(timeoutMs);
    QEventLoop loop;
    QTimer poll;
    bool found = false;
    const auto check = [&] {
        QDBusConnectionInterface* bus = m_bus.interface();
        const QDBusReply<QString> owner = bus->serviceOwner(BusName());
        // A pid of 0 accepts any owner. Otherwise the owner must be that process, so a name held
        // by some other process keeps the wait going.
        if (owner.isValid() && (pid == 0 || bus->servicePid(BusName()).value() == pid)) {
            // The unique name is stored rather than the well-known one, so later calls and signals
            // stay bound to this connection even if another process takes the name afterwards.
            m_server = owner.value();
            found = true;
        }
        if (found || deadline.hasExpired() || (stillRunning && !stillRunning())) {
            loop.quit();
        }
    };
    QObject::connect(&poll, &QTimer::timeout, &loop, check);
    // The bus says the moment the name is taken, so the program never idles for the next
    // poll; the poll still notices a program that ended or a deadline that passed.
    QDBusServiceWatcher named(BusName(), m_bus, QDBusServiceWatcher::WatchForRegistration);
    QObject::connect(&named, &QDBusServiceWatcher::serviceRegistered, &loop, check);
    poll.start(kPollMs);
    // One check runs before the loop, so a name that is already owned needs no loop at all. exec
    // is skipped when the check already decided, because a quit made before exec would not stop
    // the loop.
    check();
    if (!found && !deadline.hasExpired()) {
        loop.exec();
    }
    if (!found) {
        return false;
    }
    // Packets come from that connection only, and its leaving ends the wait
    // for them.
    m_serverGone = false;
    m_bus.connect(m_server, QString::fromLatin1(kDdeObjectPath), QString::fromLatin1(kDdeInterface),
                  QStringLiteral("AdviseData"), this,
                  SLOT(OnAdviseData(QString, QString, QString, QByteArray)));
    // A previous successful wait's watcher is replaced, so only one ever reports the server
    // leaving.
    delete m_watcher;
    m_watcher =
        new QDBusServiceWatcher(m_server, m_bus, QDBusServiceWatcher::WatchForUnregistration, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        m_serverGone = true;
        if (m_waiting) {
            m_waiting->quit();
        }
    });
    // The server may have left between the owner lookup and the watcher's creation, and the
    // watcher would miss that. Marking it gone here keeps NextPacket from waiting forever.
    if (!m_bus.interface()->isServiceRegistered(m_server).value()) {
        m_serverGone = true;
    }
    return true;
}

QDBusMessage DriverClient::CallServer(const QString& method, const QVariantList& arguments) {
    if (m_server.isEmpty()) {
        throw DriverClientError("no server: wait for " + BusName().toStdString() + " first");
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        m_server, QString::fromLatin1(kDdeObjectPath), QString::fromLatin1(kDdeInterface), method);
    call.setArguments(arguments);
    const QDBusMessage reply = m_bus.call(call, QDBus::Block);
    // Any answer other than a normal reply, such as an error reply, becomes a DriverClientError
    // carrying the bus's error name and message.
    if (reply.type() != QDBusMessage::ReplyMessage) {
        throw DriverClientError(method.toStdString() +
                                " refused: " + reply.errorName().toStdString() + ": " +
                                reply.errorMessage().toStdString());
    }
    return reply;
}

void DriverClient::Connect(const QString& service, const QString& topic) {
    CallServer(QStringLiteral("Connect"), {service, topic});
}

void DriverClient::AdviseStart(const QString& item) {
    CallServer(QStringLiteral("AdviseStart"),
               {QString::fromLatin1(kDdeTopic), item, QString::fromLatin1(kDdeFormat)});
}

std::uint32_t DriverClient::Poke(std::span<const std::uint8_t> packet, const QString& item) {
    const QByteArray data(reinterpret_cast<const char*>(packet.data()),
                          static_cast<qsizetype>(packet.size()));
    const QDBusMessage reply =
        CallServer(QStringLiteral("Poke"),
                   {QString::fromLatin1(kDdeTopic), item, QString::fromLatin1(kDdeFormat), data});
    // The acknowledgement is the reply's first argument read as unsigned, and a reply with no
    // arguments gives 0.
    return reply.arguments().value(0).toUInt();
}

void DriverClient::Disconnect() {
    CallServer(QStringLiteral("Disconnect"), {});
}

std::optional<QByteArray> DriverClient::NextPacket(int timeoutMs) {
    // The loop runs only with nothing queued and the server still present. Once the server is
    // gone, the packets already queued are still handed out, one per call.
    if (m_packets.empty() && !m_serverGone) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        // A negative timeout leaves the timer stopped, so only a packet or the server's departure
        // ends the loop.
        if (timeoutMs >= 0) {
            timer.start(timeoutMs);
        }
        m_waiting = &loop;
        loop.exec();
        m_waiting = nullptr;
    }
    // An empty queue after the loop means the timeout passed or the server left.
    if (m_packets.empty()) {
        return std::nullopt;
    }
    QByteArray packet = std::move(m_packets.front());
    m_packets.pop_front();
    return packet;
}

void DriverClient::OnAdviseData(const QString&, const QString&, const QString&,
                                const QByteArray& data) {
    // Topic, item and format are ignored; every signal from the server's connection is queued.
    m_packets.push_back(data);
    if (m_waiting) {
        m_waiting->quit();
    }
}

} // namespace orvante
