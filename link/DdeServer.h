#pragma once

#include <QByteArray>
#include <QEvent>
#include <QString>
#include <cstdint>
#include <exception>

// The conversation server the printer driver talks to, on the user's session
// bus. One module-level server (free functions over module state), used only
// from the thread that runs the QCoreApplication; every call needs that
// application object to exist.
//
// Failures are thrown as DdeFailure through SetStatus; a time-out is the
// result DdeStatus::TimeOut, never an exception.
namespace orvante {

// The names of the conversation, and how they appear on the bus.
inline constexpr const char* kDdeService = "KAL95SRV";
inline constexpr const char* kDdeTopic = "DDI";
inline constexpr const char* kDdeItem = "Data";
inline constexpr const char* kDdeFormat = "KAL95FMT";
inline constexpr const char* kDdeBusName = "org.orvante.KAL95SRV";
inline constexpr const char* kDdeObjectPath = "/";
inline constexpr const char* kDdeInterface = "org.orvante.DDE";
inline constexpr const char* kDdeErrorNotConnected = "org.orvante.DDE.Error.NotConnected";
inline constexpr const char* kDdeErrorFailed = "org.orvante.DDE.Error.Failed";
// What Poke returns when the packet is acknowledged.
inline constexpr std::uint32_t kDdeAck = 0x8000;

// The conversation status. Each failure keeps the number the driver's side
// has always known, as the bus's error replies carry it.
enum class DdeStatus : int {
    Closed = 1,                // not started, or stopped
    Ok = 0,                    // open and in order
    TimeOut = 2,               // the wait's timer fired first
    MissingHandle = -1,        // start failed or never ran, or found state left over
    InstanceFailed = -4,       // connecting to the session bus failed
    ServiceNameFailed = -8,    // the bus name could not be had
    WrongTopic = -9,           // a client asked for a topic other than "DDI"
    WrongItem = -10,           // a poke for an item other than "Data"
    LengthWithoutPacket = -19, // a packet length pending without a packet
    NoReceiveBuffer = -20,     // receive was called without a buffer
};

// A failure of the conversation, thrown by SetStatus; Status() is the failure's code.
class DdeFailure : public std::exception {
public:
    explicit DdeFailure(DdeStatus status) : m_status(status) {}
    DdeStatus Status() const { return m_status; }
    const char* what() const noexcept override { return "the driver conversation failed"; }

private:
    DdeStatus m_status;
};

// Connects to the session bus, registers the conversation object and asks for
// the bus name. A step that fails while the status is 1 is not thrown: it
// leaves its handle missing, and the next receive or post throws MissingHandle.
void DdeServerStart();

// Releases the bus name and the connection; leaves the status Closed. Never throws.
void DdeServerStop() noexcept;

// Makes `buffer` the destination of the next poke and waits up to `timeoutMs`.
// Returns Ok when a packet arrived or the driver disconnected, TimeOut after
// the time-out.
// Once a packet has arrived, only the driver's poke fills a later receive.
// Only this call's buffer is ever written, and only while it runs; a poke
// beyond `capacity` bytes is cut to it. DdeServerReceivedBytes() tells how many
// bytes the poke brought (0: none, e.g. the driver disconnected).
DdeStatus DdeServerReceive(std::uint8_t* buffer, std::uint32_t capacity, std::uint32_t timeoutMs);

// The bytes the last receive copied, 0 when no packet arrived during it.
std::uint32_t DdeServerReceivedBytes();

// Sends the packet at once to the driver's conversation (the one that
// delivered a packet to a receive) when it has an advise link on "Data", or,
// before any packet arrived, to every conversation with such a link; then,
// unless `timeoutMs` is 0, waits for the driver's reaction: its poke or its
// disconnect.
// The packet is copied before the call returns, so the caller may free it.
// Returns Ok at once for a time-out of 0, else the wait's result.
DdeStatus DdeServerPost(const std::uint8_t* packet, std::uint32_t length, std::uint32_t timeoutMs);

// Dispatches every event of the thread until a packet arrives, a client
// disconnects or `timeoutMs` passes; works inside any other event loop of the
// thread. Returns the status (Ok, or TimeOut); a failure raised while a call
// was handled during the wait is thrown here, after the loop returned.
DdeStatus DdeServerWait(std::uint32_t timeoutMs);

// The single status rule: Ok always becomes the status; another code does so
// only while the status is Ok. Throws the status when it is then a failure.
void SetStatus(DdeStatus code);

// SetStatus(MissingHandle) unless the event, format, instance and the three
// names exist.
void CheckHandles();

// The current status, for callers that need to look without a call.
DdeStatus DdeServerStatus();

// The "quit message" of a driver's disconnect: an event of this type is posted
// to QCoreApplication::instance(). It stays queued when a wait ends on the
// disconnect, and reaches whichever event loop runs next. The sheet watches for
// it with an event filter on the application object and, when it arrives while
// the sheet's modal loop runs, ends the sheet as if dismissed without OK. An
// event that arrives while no sheet watches has no effect.
QEvent::Type DdeQuitEventType();

// What a client's call asks of the server.
enum class DdeTransaction {
    Connect,       // topic
    AdviseStart,   // topic, item
    AdviseStop,    // topic, item
    AdviseRequest, // the advise link fetches the pending packet
    Poke,          // topic, item, data
    Disconnect,
};

struct DdeCallbackResult {
    // Connect and advise: 1 accepts. Poke: kDdeAck acknowledges, 0 refuses.
    std::uint32_t value = 0;
    QByteArray data; // AdviseRequest: the packet for the advise link
};

// The server's handler of every transaction, called by the bus object for each
// call of a client with a conversation (`client` is its unique bus name), and
// by a post for the advise request (no client). The client whose poke fills a
// receive's buffer is the driver from then until stop: only its pokes and its
// disconnect count afterwards; another client's poke is not acknowledged and
// its disconnect ends nothing. Before that, no disconnect ends a wait, for the
// one leaving may not be the driver. Failures are thrown as int through
// SetStatus.
DdeCallbackResult DdeServerCallback(DdeTransaction type, const QString& client,
                                    const QString& topic, const QString& item,
                                    const QByteArray& data);

// The unique bus name of the driver's conversation; empty until a packet
// arrived in a receive, and again after stop.
const QString& DdeServerDriver();

} // namespace orvante
