/*
 * Carries client calls on the session bus to the server's callback and its answers back, keeping
 * one conversation per caller's unique bus name. The constructor opens a private connection and
 * exports the slots. RequestName then claims the well-known name. Each slot except Connect first
 * checks the caller's conversation, then runs the callback through Dispatch, which turns a thrown
 * failure into an error reply and CallbackFailed. Conversations end through EndConversation.
 */
#include "link/DdeBusObject.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusServiceWatcher>

namespace orvante {
namespace {

// Each instance has a connection of its own, closed when it ends, so a stop
// really releases the name and a later start begins afresh.
QString NextConnectionName() {
    // Counts up for the whole process, so the first instance gets orvante-dde-server-1 and the
    // next orvante-dde-server-2, even after the first was destroyed.
    static int s_serial = 0;
    return QStringLiteral("orvante-dde-server-%1").arg(++s_serial);
}

} // namespace

DdeBusObject::DdeBusObject(Callback callback)
    : m_callback(callback), m_connectionName(NextConnectionName()),
      m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName)) {
    // Without a connection nothing is exported, m_registered stays false and no watcher exists, so
    // IsConnected and RequestName both report false.
    if (!m_connection.isConnected()) {
        return;
    }
    m_registered = m_connection.registerObject(kDdeObjectPath, this,
                                               QDBusConnection::ExportAllSlots |
                                                   QDBusConnection::ExportScriptableSignals);
    m_watcher = new QDBusServiceWatcher(this);
    m_watcher->setConnection(m_connection);
    m_watcher->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this,
            &DdeBusObject::EndConversation);
}

DdeBusObject::~DdeBusObject() {
    delete m_watcher;
    if (m_registered) {
        m_connection.unregisterObject(kDdeObjectPath);
    }
    // Qt keeps a named connection open while any QDBusConnection refers to it, so this reference
    // is dropped before disconnectFromBus.
    m_connection = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(m_connectionName);
}

bool DdeBusObject::RequestName(const QString& name) {
    if (!m_registered) {
        return false;
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        m_connection.interface()->registerService(name, QDBusConnectionInterface::DontQueueService,
                                                  QDBusConnectionInterface::DontAllowReplacement);
    // Without queueing or replacement the bus answers at once. Any answer but ServiceRegistered,
    // such as the name being held by another, leaves m_busName empty.
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        return false;
    }
    m_busName = name;
    return true;
}

void DdeBusObject::ReleaseName() {
    if (!m_busName.isEmpty()) {
        // Waits for the bus's answer, so the name is free once this returns.
        m_connection.interface()->unregisterService(m_busName);
        m_busName.clear();
    }
}

void DdeBusObject::PostAdvise(const QString& topic, const QString& item,
                              const QString& onlyClient) {
    // Links are stored lower case, so a post on "Data" reaches a client that advised on "DATA".
    const Link wanted{topic.toLower(), item.toLower()};
    std::optional<QByteArray> packet;
    for (const auto& [client, conversation] : m_conversations) {
        if (!conversation.adviseLinks.contains(wanted) ||
            (!onlyClient.isEmpty() && client != onlyClient)) {
            continue;
        }
        // The packet is asked for only once a matching client is found, and is reused for the
        // rest: two linked clients mean one fetch and two signals. A failure thrown here is not
        // caught and reaches the caller.
        if (!packet) {
            packet = m_callback(DdeTransaction::AdviseRequest, {}, topic, item, {}).data;
        }
        QDBusMessage signal = QDBusMessage::createTargetedSignal(
            client, kDdeObjectPath, kDdeInterface, QStringLiteral("AdviseData"));
        signal << topic << item << QString::fromLatin1(kDdeFormat) << *packet;
        m_connection.send(signal);
    }
}

bool DdeBusObject::CallerHasConversation() {
    // message() is the call being handled, so this works only inside a slot. The caller gets the
    // NotConnected error instead of the slot's normal reply.
    if (m_conversations.contains(message().service())) {
        return true;
    }
    sendErrorReply(QString::fromLatin1(kDdeErrorNotConnected),
                   QStringLiteral("no conversation: call Connect first"));
    return false;
}

std::optional<DdeCallbackResult> DdeBusObject::Dispatch(DdeTransaction type, const QString& topic,
                                                        const QString& item,
                                                        const QByteArray& data) {
    try {
        return m_callback(type, message().service(), topic, item, data);
    } catch (const DdeFailure& failure) {
        sendErrorReply(QString::fromLatin1(kDdeErrorFailed),
                       QString::number(static_cast<int>(failure.Status())));
        emit CallbackFailed(failure.Status());
        return std::nullopt;
    }
}

void DdeBusObject::Connect(const QString& /*service: not compared*/, const QString& topic) {
    const QString client = message().service();
    const std::optional<DdeCallbackResult> result =
        Dispatch(DdeTransaction::Connect, topic, QString(), {});
    if (!result) {
        return;
    }
    if (result->value == 0) {
        // Refused although the status rule kept an earlier status: a wrong
        // topic is never accepted.
        sendErrorReply(QString::fromLatin1(kDdeErrorFailed),
                       QString::number(static_cast<int>(DdeStatus::WrongTopic)));
        return;
    }
    // A repeated Connect from the same client is answered normally and keeps its existing advise
    // links.
    if (m_conversations.contains(client)) {
        return;
    }
    m_conversations.emplace(client, Conversation{});
    m_watcher->addWatchedService(client);
    // The client may have left before the watch was in place. The bus answers in the order it
    // was asked, so the answer covers that gap; the client's call is answered meanwhile, as it
    // waits for its reply before its next call.
    auto* owned = new QDBusPendingCallWatcher(
        m_connection.interface()->asyncCall(QStringLiteral("NameHasOwner"), client), this);
    connect(owned, &QDBusPendingCallWatcher::finished, this,
            [this, client](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                // When the watcher has already ended this client, EndConversation finds nothing to
                // erase.
                if (!QDBusPendingReply<bool>(*call).value()) {
                    EndConversation(client);
                }
            });
}

void DdeBusObject::AdviseStart(const QString& topic, const QString& item,
                               const QString& /*format: not compared*/) {
    if (!CallerHasConversation()) {
        return;
    }
    const std::optional<DdeCallbackResult> result =
        Dispatch(DdeTransaction::AdviseStart, topic, item, {});
    if (result && result->value != 0) {
        m_conversations[message().service()].adviseLinks.insert({topic.toLower(), item.toLower()});
    }
}

void DdeBusObject::AdviseStop(const QString& topic, const QString& item) {
    if (!CallerHasConversation()) {
        return;
    }
    // Only a throw keeps the link; the callback's value is ignored.
    if (Dispatch(DdeTransaction::AdviseStop, topic, item, {})) {
        m_conversations[message().service()].adviseLinks.erase({topic.toLower(), item.toLower()});
    }
}

uint DdeBusObject::Poke(const QString& topic, const QString& item,
                        const QString& /*format: not compared*/, const QByteArray& data) {
    if (!CallerHasConversation()) {
        return 0;
    }
    const std::optional<DdeCallbackResult> result =
        Dispatch(DdeTransaction::Poke, topic, item, data);
    return result ? result->value : 0;
}

void DdeBusObject::Disconnect() {
    if (!CallerHasConversation()) {
        return;
    }
    EndConversation(message().service());
}

void DdeBusObject::EndConversation(const QString& client) {
    // Reached from Disconnect, the watcher and the NameHasOwner check. A client already erased
    // returns here, so the callback sees one Disconnect per conversation.
    if (m_conversations.erase(client) == 0) {
        return;
    }
    m_watcher->removeWatchedService(client);
    try {
        m_callback(DdeTransaction::Disconnect, client, {}, {}, {});
    } catch (const DdeFailure& failure) {
        emit CallbackFailed(failure.Status());
    }
}

} // namespace orvante
