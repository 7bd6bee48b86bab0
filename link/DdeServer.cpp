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

std::unique_ptr<DdeEvent> s_hEvent;
QString s_uFormat;
std::unique_ptr<DdeBusObject> s_idInst;
QString s_hszService;
QString s_hszTopic;
QString s_hszItem;
std::uint8_t* s_pRecvBuf = nullptr;
std::uint32_t s_cbRecv = 0;
const std::uint8_t* s_pSendBuf = nullptr;
std::uint32_t s_cbSend = 0;
int s_status = DdeStatus::Closed;
// The client whose poke delivered a packet to a receive; empty before.
QString s_driver;

// The loop of the running wait, and a failure thrown by the callback while a
// client's call was handled inside it: Qt lets no exception through its event
// loop, so the wait throws it once its loop has returned.
QEventLoop* s_pWaitLoop = nullptr;
std::optional<int> s_escapedFailure;

// Names compare as the conversation's names always have: ignoring case.
bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

void SetEvent() {
    if (s_hEvent) {
        s_hEvent->signalled = true;
    }
    if (s_pWaitLoop) {
        s_pWaitLoop->quit();
    }
}

void OnCallbackFailed(int status) {
    if (s_pWaitLoop) {
        s_escapedFailure = status;
        s_pWaitLoop->quit();
    }
}

bool AnyHandle() {
    return s_hEvent || !s_uFormat.isEmpty() || s_idInst || !s_hszService.isEmpty() ||
           !s_hszTopic.isEmpty() || !s_hszItem.isEmpty();
}

void ReleaseHandles() noexcept {
    s_hEvent.reset();
    if (s_idInst) {
        if (!s_hszService.isEmpty()) {
            s_idInst->ReleaseName();
        }
        s_idInst.reset();
    }
    s_uFormat.clear();
    s_hszService.clear();
    s_hszTopic.clear();
    s_hszItem.clear();
    s_driver.clear();
}

int TimerInterval(std::uint32_t timeoutMs) {
    return static_cast<int>(std::min<std::uint32_t>(timeoutMs, INT_MAX));
}

} // namespace

void SetStatus(int code) {
    if (s_status == DdeStatus::Ok || code == DdeStatus::Ok) {
        s_status = code;
    }
    if (s_status < 0) {
        throw s_status;
    }
}

void CheckHandles() {
    if (!s_hEvent || s_uFormat.isEmpty() || !s_idInst || s_hszService.isEmpty() ||
        s_hszTopic.isEmpty() || s_hszItem.isEmpty()) {
        SetStatus(DdeStatus::MissingHandle);
    }
}

int DdeServerStatus() {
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
    s_hEvent = std::make_unique<DdeEvent>();
    s_uFormat = QString::fromLatin1(kDdeFormat);
    auto instance = std::make_unique<DdeBusObject>(&DdeServerCallback);
    if (instance->IsConnected()) {
        QObject::connect(instance.get(), &DdeBusObject::CallbackFailed, &OnCallbackFailed);
        s_idInst = std::move(instance);
    } else {
        SetStatus(DdeStatus::InstanceFailed);
    }
    s_hszService = QString::fromLatin1(kDdeService);
    s_hszTopic = QString::fromLatin1(kDdeTopic);
    s_hszItem = QString::fromLatin1(kDdeItem);
    if (!s_idInst || !s_idInst->RequestName(QString::fromLatin1(kDdeBusName))) {
        SetStatus(DdeStatus::ServiceNameFailed);
    }
    SetStatus(DdeStatus::Ok);
}

void DdeServerStop() noexcept {
    ReleaseHandles();
    s_status = DdeStatus::Closed;
}

int DdeServerReceive(std::uint8_t* buffer, std::uint32_t capacity, std::uint32_t timeoutMs) {
    if (!buffer) {
        SetStatus(DdeStatus::NoReceiveBuffer);
    }
    CheckHandles();
    // The buffer is the poke's destination only while this call runs; the
    // poke that fills it clears the pointer, so later pokes are dropped.
    s_pRecvBuf = buffer;
    s_cbRecv = buffer ? capacity : 0;
    struct EndReceive {
        ~EndReceive() {
            if (s_pRecvBuf) {
                s_pRecvBuf = nullptr;
                s_cbRecv = 0;
            }
        }
    } endReceive;
    return DdeServerWait(timeoutMs);
}

std::uint32_t DdeServerReceivedBytes() {
    return s_cbRecv;
}

int DdeServerPost(const std::uint8_t* packet, std::uint32_t length, std::uint32_t timeoutMs) {
    CheckHandles();
    s_pSendBuf = packet;
    s_cbSend = length;
    {
        // The packet is pending only during the announcement: afterwards the
        // caller may free it, so nothing may fetch it later.
        struct EndPending {
            ~EndPending() {
                s_pSendBuf = nullptr;
                s_cbSend = 0;
            }
        } endPending;
        if (s_idInst) {
            s_idInst->PostAdvise(s_hszTopic, s_hszItem, s_driver);
        }
    }
    if (timeoutMs != 0) {
        return DdeServerWait(timeoutMs);
    }
    return 0;
}

int DdeServerWait(std::uint32_t timeoutMs) {
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    if (s_hEvent) {
        s_hEvent->signalled = false;
    }
    timer.start(TimerInterval(timeoutMs));

    QEventLoop* const outerWait = std::exchange(s_pWaitLoop, &loop);
    s_escapedFailure.reset();
    const auto signalled = [] { return s_hEvent && s_hEvent->signalled; };
    // A negative result of exec: the application is quitting and the loop can
    // take no more events.
    while (!signalled() && loop.exec() >= 0 && !timedOut && !s_escapedFailure) {
    }
    s_pWaitLoop = outerWait;
    timer.stop();

    if (const std::optional<int> failure = std::exchange(s_escapedFailure, std::nullopt)) {
        throw *failure;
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
        if (!SameName(topic, s_hszTopic)) {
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
        if (s_cbSend != 0 && !s_pSendBuf) {
            SetStatus(DdeStatus::LengthWithoutPacket);
        }
        QByteArray packet;
        if (s_pSendBuf) {
            packet = QByteArray(reinterpret_cast<const char*>(s_pSendBuf),
                                static_cast<qsizetype>(s_cbSend));
        }
        s_pSendBuf = nullptr;
        s_cbSend = 0;
        return {0, packet};
    }
    case DdeTransaction::Poke: {
        if (fromAnother) {
            return {}; // the conversation is the driver's: not acknowledged, nothing changes
        }
        if (!SameName(item, s_hszItem)) {
            SetStatus(DdeStatus::WrongItem);
            return {}; // refused even when the status rule kept an earlier status
        }
        const auto size = static_cast<std::uint32_t>(data.size());
        // A poke of 0 or 28 bytes carries no packet: acknowledged, nothing more.
        if (size == 0 || size == 28) {
            return {kDdeAck, {}};
        }
        if (s_pRecvBuf) {
            s_cbRecv = std::min(s_cbRecv, size);
            std::memcpy(s_pRecvBuf, data.constData(), s_cbRecv);
            s_pRecvBuf = nullptr;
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
