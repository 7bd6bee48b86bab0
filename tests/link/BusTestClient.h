#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>

namespace orvante {

// A driver's side of the conversation inside the test process: a connection of
// its own, asynchronous calls (the server answers them only while the same
// thread dispatches events), and the packets its advise link brought.
class BusTestClient : public QObject {
    Q_OBJECT

public:
    explicit BusTestClient(const QString& name);
    ~BusTestClient() override;

    QDBusPendingCall Call(const QString& method, const QVariantList& arguments);
    QDBusPendingCall Connect(const QString& topic = QStringLiteral("DDI"));
    QDBusPendingCall AdviseStart(const QString& item = QStringLiteral("Data"));
    QDBusPendingCall AdviseStop(const QString& item = QStringLiteral("Data"));
    QDBusPendingCall Poke(const QByteArray& data, const QString& item = QStringLiteral("Data"));
    QDBusPendingCall Disconnect();

    // Connect and AdviseStart, each dispatched to its reply.
    void Open();
    // Closes the connection: the client leaves the bus.
    void Leave();
    QDBusConnection& Bus() { return m_bus; }

    QList<QByteArray> packets;
    std::function<void(const QByteArray&)> onPacket;

private slots:
    void OnAdviseData(const QString& topic, const QString& item, const QString& format,
                      const QByteArray& data);

private:
    QString m_name;
    QDBusConnection m_bus;
};

// Dispatches events until the call has its reply (at most 5 s).
bool Finish(QDBusPendingCall& call);
// Dispatches events until `done` holds (at most `timeoutMs`).
bool DispatchUntil(const std::function<bool()>& done, int timeoutMs = 5000);
// Dispatches the events already queued, and those they queue in turn.
void DispatchPending(int ms = 50);

} // namespace orvante
