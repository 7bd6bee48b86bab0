/*
 * Drives the DDE server's bus interface from inside a test, with each client on a named connection
 * of its own so that it is a distinct peer on the session bus. Calls go out asynchronously, and
 * their replies only arrive while this thread runs an event loop. The free helpers Finish,
 * DispatchUntil and DispatchPending therefore spin local loops until a reply arrives, a condition
 * holds or a period passes. Open chains Connect and AdviseStart, waiting for each reply in turn.
 * Every AdviseData signal is appended to packets. Leave drops the connection and also runs from
 * the destructor.
 */
#include "tests/link/BusTestClient.h"

#include "link/DdeServer.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace orvante {

BusTestClient::BusTestClient(const QString& name)
    : m_name(name), m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name)) {
    // The AdviseData subscription is made at construction, before any call can start an advise
    // link.
    m_bus.connect(QString::fromLatin1(kDdeBusName), QString::fromLatin1(kDdeObjectPath),
                  QString::fromLatin1(kDdeInterface), QStringLiteral("AdviseData"), this,
                  SLOT(OnAdviseData(QString, QString, QString, QByteArray)));
}

BusTestClient::~BusTestClient() {
    // Removes the named connection from the bus unless Leave already did.
    Leave();
}

QDBusPendingCall BusTestClient::Call(const QString& method, const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kDdeBusName),
                                                       QString::fromLatin1(kDdeObjectPath),
                                                       QString::fromLatin1(kDdeInterface), method);
    call.setArguments(arguments);
    // Returns at once; the caller must dispatch events, for instance with Finish, before the reply
    // can be read.
    return m_bus.asyncCall(call);
}

QDBusPendingCall BusTestClient::Connect(const QString& topic) {
    // Passes the fixed service name "KAL95SRV" with the topic, which defaults to "DDI".
    return Call(QStringLiteral("Connect"), {QStringLiteral("KAL95SRV"), topic});
}

QDBusPendingCall BusTestClient::AdviseStart(const QString& item) {
    return Call(QStringLiteral("AdviseStart"),
                {QStringLiteral("DDI"), item, QStringLiteral("KAL95FMT")});
}

QDBusPendingCall BusTestClient::AdviseStop(const QString& item) {
    return Call(QStringLiteral("AdviseStop"), {QStringLiteral("DDI"), item});
}

QDBusPendingCall BusTestClient::Poke(const QByteArray& data, const QString& item) {
    return Call(QStringLiteral("Poke"),
                {QStringLiteral("DDI"), item, QStringLiteral("KAL95FMT"), data});
}

QDBusPendingCall BusTestClient::Disconnect() {
    return Call(QStringLiteral("Disconnect"), {});
}

void BusTestClient::Open() {
    // Waiting for Connect's reply before sending AdviseStart keeps the two calls in order at the
    // server. The results of Finish are ignored here.
    QDBusPendingCall connect = Connect();
    Finish(connect);
    QDBusPendingCall advise = AdviseStart();
    Finish(advise);
}

void BusTestClient::Leave() {
    // The guard makes repeated calls harmless. After the first call m_bus holds an unnamed,
    // unconnected connection, so a later explicit call or the destructor does nothing.
    if (m_bus.isConnected()) {
        // This object's handle is released first, and then the named connection is closed.
        m_bus = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(m_name);
    }
}

void BusTestClient::OnAdviseData(const QString&, const QString&, const QString&,
                                 const QByteArray& data) {
    // Packets are kept in arrival order. The callback then runs from within event dispatch, so it
    // may itself issue calls.
    packets.append(data);
    if (onPacket) {
        onPacket(data);
    }
}

bool Finish(QDBusPendingCall& call) {
    if (call.isFinished()) {
        return true;
    }
    // Spins a local loop until the watcher reports the reply or 5000 ms pass. The result tells
    // whether a reply came, not whether it was an error.
    QDBusPendingCallWatcher watcher(call);
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    return call.isFinished();
}

bool DispatchUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer tick;
    // Polls every 2 ms because the condition can be anything, and quits once it holds or the
    // elapsed time exceeds timeoutMs.
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > timeoutMs) {
            loop.quit();
        }
    });
    tick.start(2);
    // A condition that already holds returns without dispatching anything. The final check alone
    // decides the result.
    if (!done()) {
        loop.exec();
    }
    return done();
}

void DispatchPending(int ms) {
    QEventLoop loop;
    // Always runs for the full ms, dispatching whatever arrives meanwhile.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace orvante
