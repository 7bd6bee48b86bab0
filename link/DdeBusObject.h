#pragma once

#include "link/DdeServer.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <map>
#include <optional>
#include <set>
#include <utility>

class QDBusServiceWatcher;

namespace orvante {

// The server's side of the bus: its own connection to the session bus, the
// conversation object at "/", the conversations by the client's unique bus
// name with their advise links, and the delivery of posted packets. Every
// decision about a call is the callback's; this class only carries calls to it
// and its answers back.
class DdeBusObject : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.orvante.DDE")

public:
    // Transaction, client, topic, item, data.
    using Callback = DdeCallbackResult (*)(DdeTransaction, const QString&, const QString&,
                                           const QString&, const QByteArray&);

    explicit DdeBusObject(Callback callback);
    ~DdeBusObject() override;

    // Connected to the bus with the object registered at "/".
    bool IsConnected() const { return m_registered; }
    // Asks for the well-known name without queueing; false when another holds it.
    bool RequestName(const QString& name);
    void ReleaseName();

    // Fetches the pending packet through the callback's advise request, once,
    // and sends it as a targeted AdviseData signal to every conversation with
    // an advise link on (topic, item), or to `onlyClient`'s alone when it is
    // not empty. Nothing is fetched when there is none.
    void PostAdvise(const QString& topic, const QString& item, const QString& onlyClient);

public slots:
    void Connect(const QString& service, const QString& topic);
    void AdviseStart(const QString& topic, const QString& item, const QString& format);
    void AdviseStop(const QString& topic, const QString& item);
    uint Poke(const QString& topic, const QString& item, const QString& format,
              const QByteArray& data);
    void Disconnect();

signals:
    // Declared for the interface's description; every posted packet is sent
    // as a targeted signal to each advise link instead of being broadcast.
    Q_SCRIPTABLE void AdviseData(const QString& topic, const QString& item, const QString& format,
                                 const QByteArray& data);

    // A failure thrown by the callback while a client's call was handled; the
    // call has already got its error reply. Not part of the bus interface.
    void CallbackFailed(DdeStatus status);

private:
    using Link = std::pair<QString, QString>; // topic, item, both lower case
    struct Conversation {
        std::set<Link> adviseLinks;
    };

    bool CallerHasConversation();
    // Runs the callback for a client's call; a thrown status becomes the
    // call's error reply and CallbackFailed. nullopt when it threw.
    std::optional<DdeCallbackResult> Dispatch(DdeTransaction type, const QString& topic,
                                              const QString& item, const QByteArray& data);
    void EndConversation(const QString& client);

    Callback m_callback;
    QString m_connectionName;
    QDBusConnection m_connection;
    bool m_registered = false;
    QString m_busName;
    QDBusServiceWatcher* m_watcher = nullptr; // owned as a child
    std::map<QString, Conversation> m_conversations;
};

} // namespace orvante
