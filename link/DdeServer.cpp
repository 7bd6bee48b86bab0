#include "link/DdeServer.h"

#include "link/DdeBusObject.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

namespace orvante {
namespace {

// Set when a packet arrives or a client disconnects; ends the running wait.
struct DdeEvent {
    bool signalled = false;
};

// What start makes and stop releases; CheckHandles wants all of it.
std::unique_ptr<DdeEvent> s_event;
QString s_format;
std::unique_ptr<DdeBusObject> s_instance;
QString s_service;
QString s_topic;
QString s_item;
// The running receive's buffer: the only memory a poke may fill, and only
// until one has. Afterwards s_receiveBytes tells how much it brought.
std::uint8_t* s_receiveBuffer = nullptr;
std::uint32_t s_receiveBytes = 0;
// The running post's packet, which the caller frees as soon as it returns.
const std::uint8_t* s_sendPacket = nullptr;
std::uint32_t s_sendBytes = 0;
DdeStatus s_status = DdeStatus::Closed;
// The client whose poke delivered a packet to a receive; empty before.
QString s_driver;

// The loop of the running wait, and a failure thrown by the callback while a
// client's call was handled inside it: Qt lets no exception through its event
// loop, so the wait throws it once its loop has returned.
QEventLoop* s_waitLoop = nullptr;
std::optional<DdeStatus> s_escapedFailure;

// Names compare as the conversation's names always have: ignoring case.
bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

void SetEvent() {
    if (s_event) {
        s_event->signalled = true;
    }
    if (s_waitLoop) {
        s_waitLoop->quit();
    }
}

void OnCallbackFailed(DdeStatus status) {
    if (s_waitLoop) {
        s_escapedFailure = status;
        s_waitLoop->quit();
    }
}

bool AnyHandle() {
    return s_event || !s_format.isEmpty() || s_instance || !s_service.isEmpty() ||
           !s_topic.isEmpty() || !s_item.isEmpty();
}

void ReleaseHandles() noexcept {
    s_event.reset();
    if (s_instance) {
        if (!s_service.isEmpty()) {
            s_instance->ReleaseName();
        }
        s_instance.reset();
    }
    s_format.clear();
    s_service.clear();
    s_topic.clear();
    s_item.clear();
    s_driver.clear();
}

int TimerInterval(std::uint32_t timeoutMs) {
    return static_cast<int>(std::min<std::uint32_t>(timeoutMs, INT_MAX));
}

} // namespace

void SetStatus(DdeStatus code) {
    if (s_status == DdeStatus::Ok || code == DdeStatus::Ok) {
        s_status = code;
    }
    if (static_cast<int>(s_status) < 0) {
        throw DdeFailure(s_status);
    }
}

void CheckHandles() {
    if (!s_event || s_format.isEmpty() || !s_instance || s_service.isEmpty() || s_topic.isEmpty() ||
        s_item.isEmpty()) {
        SetStatus(DdeStatus::MissingHandle);
    }
}

DdeStatus DdeServerStatus() {
    return s_status;
}

const QString& DdeServerDriver() {
    return s_driver;
}

QEvent::Type DdeQuitEventType() {
    static const auto s_type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return s_type;
}

void DdeServerStart() {
    if (AnyHandle()) {
        SetStatus(DdeStatus::MissingHandle);
        // Not thrown while closed: start afresh rather than leak what was left.
        ReleaseHandles();
    }
    s_event = std::make_unique<DdeEvent>();
    s_format = QString::fromLatin1(kDdeFormat);
    auto instance = std::make_unique<DdeBusObject>(&DdeServerCallback);
    if (instance->IsConnected()) {
        QObject::connect(instance.get(), &DdeBusObject::CallbackFailed, &OnCallbackFailed);
        s_instance = std::move(instance);
    } else {
        SetStatus(DdeStatus::InstanceFailed);
    }
    s_service = QString::fromLatin1(kDdeService);
    s_topic = QString::fromLatin1(kDdeTopic);
    s_item = QString::fromLatin1(kDdeItem);
    if (!s_instance || !s_instance->RequestName(QString::fromLatin1(kDdeBusName))) {
        SetStatus(DdeStatus::ServiceNameFailed);
    }
    SetStatus(DdeStatus::Ok);
}

void DdeServerStop() noexcept {
    ReleaseHandles();
    s_status = DdeStatus::Closed;
}

DdeStatus DdeServerReceive(std::uint8_t* buffer, std::uint32_t capacity, std::uint32_t timeoutMs) {
    if (!buffer) {
        SetStatus(DdeStatus::NoReceiveBuffer);
    }
    CheckHandles();
    // The buffer is the poke's destination only while this call runs; the
    // poke that fills it clears the pointer, so later pokes are dropped.
    s_receiveBuffer = buffer;
    s_receiveBytes = buffer ? capacity : 0;
    struct EndReceive {
        ~EndReceive() {
            if (s_receiveBuffer) {
                s_receiveBuffer = nullptr;
                s_receiveBytes = 0;
            }
        }
    } endReceive;
    return DdeServerWait(timeoutMs);
}

std::uint32_t DdeServerReceivedBytes() {
    return s_receiveBytes;
}

DdeStatus DdeServerPost(const std::uint8_t* packet, std::uint32_t length, std::uint32_t timeoutMs) {
    CheckHandles();
    s_sendPacket = packet;
    s_sendBytes = length;
    {
        // The packet is pending only during the announcement: afterwards the
        // caller may free it, so nothing may fetch it later.
        struct EndPending {
            ~EndPending() {
                s_sendPacket = nullptr;
                s_sendBytes = 0;
            }
        } endPending;
        if (s_instance) {
            s_instance->PostAdvise(s_topic, s_item, s_driver);
        }
    }
    if (timeoutMs != 0) {
        return DdeServerWait(timeoutMs);
    }
    return DdeStatus::Ok;
}

DdeStatus DdeServerWait(std::uint32_t timeoutMs) {
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    if (s_event) {
        s_event->signalled = false;
    }
    timer.start(TimerInterval(timeoutMs));

    QEventLoop* const outerWait = std::exchange(s_waitLoop, &loop);
    s_escapedFailure.reset();
    const auto signalled = [] { return s_event && s_event->signalled; };
    // A negative result of exec: the application is quitting and the loop can
    // take no more events.
    while (!signalled() && loop.exec() >= 0 && !timedOut && !s_escapedFailure) {
    }
    s_waitLoop = outerWait;
    timer.stop();

    if (const std::optional<DdeStatus> failure = std::exchange(s_escapedFailure, std::nullopt)) {
        throw DdeFailure(*failure);
    }
    if (timedOut && !signalled()) {
        SetStatus(DdeStatus::TimeOut);
    }
    return s_status;
}

DdeCallbackResult DdeServerCallback(DdeTransaction type, const QString& client,
                                    const QString& topic, const QString& item,
                                    const QByteArray& data) {
    const bool fromAnother = !s_driver.isEmpty() && client != s_driver;
    switch (type) {
    case DdeTransaction::Connect:
        CheckHandles();
        if (!SameName(topic, s_topic)) {
            // Refused; only before the driver is known does it fail the conversation.
            if (!fromAnother) {
                SetStatus(DdeStatus::WrongTopic);
            }
            return {};
        }
        return {1, {}};
    case DdeTransaction::AdviseStart:
    case DdeTransaction::AdviseStop:
        return {1, {}};
    case DdeTransaction::AdviseRequest: {
        if (s_sendBytes != 0 && !s_sendPacket) {
            SetStatus(DdeStatus::LengthWithoutPacket);
        }
        QByteArray packet;
        if (s_sendPacket) {
            packet = QByteArray(reinterpret_cast<const char*>(s_sendPacket),
                                static_cast<qsizetype>(s_sendBytes));
        }
        s_sendPacket = nullptr;
        s_sendBytes = 0;
        return {0, packet};
    }
    case DdeTransaction::Poke: {
        if (fromAnother) {
            return {}; // the conversation is the driver's: not acknowledged, nothing changes
        }
        if (!SameName(item, s_item)) {
            SetStatus(DdeStatus::WrongItem);
            return {}; // refused even when the status rule kept an earlier status
        }
        const auto size = static_cast<std::uint32_t>(data.size());
        // A poke of 0 or 28 bytes carries no packet: acknowledged, nothing more.
        if (size == 0 || size == 28) {
            return {kDdeAck, {}};
        }
        if (s_receiveBuffer) {
            s_receiveBytes = std::min(s_receiveBytes, size);
            std::memcpy(s_receiveBuffer, data.constData(), s_receiveBytes);
            s_receiveBuffer = nullptr;
            s_driver = client;
            SetEvent();
        } else if (!s_driver.isEmpty()) {
            // The driver's reaction to a post: it ends the wait. With no
            // receive running there is no buffer behind it, so its data is
            // dropped.
            SetEvent();
        }
        return {kDdeAck, {}};
    }
    case DdeTransaction::Disconnect:
        if (s_driver.isEmpty() || fromAnother) {
            return {}; // not the driver leaving: the run goes on
        }
        SetEvent();
        if (QCoreApplication* application = QCoreApplication::instance()) {
            QCoreApplication::postEvent(application, new QEvent(DdeQuitEventType()));
        }
        return {};
    }
    return {};
}

} // namespace orvante
