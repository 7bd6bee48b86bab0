// The conversation server on a private session bus, with the driver's side
// played by other connections of the same process.
#include "link/DdeServer.h"

#include "link/Packets.h"
#include "tests/link/BusTestClient.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace orvante {
namespace {

// Default receive capacity, and the length to which the 70000-byte poke is expected to be cut.
constexpr std::uint32_t kCapacity = 65532;
// Fill byte: a buffer byte still equal to it was not written by the server.
constexpr std::uint8_t kUntouched = 0xA5;

// Deterministic content, byte i being (i * 7 + 1) truncated to char: byte 0 is 1, byte 1 is 8, and
// byte 37 is 260 truncated to 4. Tests can therefore check a copied prefix exactly.
QByteArray Pattern(int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(i * 7 + 1);
    }
    return bytes;
}

// Counts the disconnect's quit events that reach the application object.
class QuitEventCounter : public QObject {
public:
    // The filter is installed on the application object for exactly the counter's lifetime.
    QuitEventCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~QuitEventCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == DdeQuitEventType()) {
            ++count;
            // Returning true consumes the quit event, so it never reaches the application's own
            // handling.
            return true;
        }
        return false;
    }
};

// What a receive did: its result or the failure it threw, and the buffer.
struct ReceiveOutcome {
    DdeStatus result = DdeStatus::Ok;
    bool threw = false;
    DdeStatus thrown = DdeStatus::Ok;
    std::uint32_t received = 0;
    std::vector<std::uint8_t> buffer;
};

ReceiveOutcome Receive(std::uint32_t timeoutMs, std::uint32_t capacity = kCapacity) {
    ReceiveOutcome outcome;
    // Prefilling with kUntouched makes every byte the server wrote detectable.
    outcome.buffer.assign(capacity, kUntouched);
    try {
        outcome.result = DdeServerReceive(outcome.buffer.data(), capacity, timeoutMs);
    } catch (const DdeFailure& failure) {
        outcome.threw = true;
        outcome.thrown = failure.Status();
    }
    // The byte count is read even after a throw, so failure cases can check it too.
    outcome.received = DdeServerReceivedBytes();
    return outcome;
}

bool Untouched(const std::vector<std::uint8_t>& buffer) {
    return std::all_of(buffer.begin(), buffer.end(),
                       [](std::uint8_t b) { return b == kUntouched; });
}

// Waits for the reply first. An empty name means no error was reported.
QString ErrorName(QDBusPendingCall& call) {
    Finish(call);
    return call.isError() ? call.error().name() : QString();
}

// The client delivers an opening packet to a receive: from then on it is the
// run's driver.
void DeliverOpening(BusTestClient& client) {
    client.Open();
    // The poke is only queued here; Receive dispatches it. The reply is awaited afterwards because
    // the server answers while dispatching.
    QDBusPendingCall poke = client.Poke(Pattern(1500));
    const ReceiveOutcome outcome = Receive(5000);
    ASSERT_EQ(outcome.result, DdeStatus::Ok);
    ASSERT_EQ(outcome.received, 1500u);
    ASSERT_TRUE(Finish(poke));
}

class DdeServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test starts a fresh server, and a failed assertion here aborts the test before its
        // body runs.
        DdeServerStart();
        ASSERT_EQ(DdeServerStatus(), DdeStatus::Ok);
    }
    void TearDown() override { DdeServerStop(); }

    // Built with the fixture, before SetUp starts the server.
    BusTestClient driver{QStringLiteral("driver")};
};

TEST_F(DdeServerTest, BusInterfaceOffersTheConversationsCallsAndSignalOnly) {
    QDBusPendingReply<QString> introspect = driver.Bus().asyncCall(QDBusMessage::createMethodCall(
        QString::fromLatin1(kDdeBusName), QString::fromLatin1(kDdeObjectPath),
        QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect")));
    ASSERT_TRUE(Finish(introspect));
    const QString xml = introspect.value();
    const qsizetype start = xml.indexOf(QStringLiteral("<interface name=\"org.orvante.DDE\">"));
    ASSERT_GE(start, 0) << xml.toStdString();
    // Slices from our interface's opening tag to the next closing tag, so the counts below ignore
    // the standard interfaces.
    const QString ours = xml.mid(start, xml.indexOf(QStringLiteral("</interface>"), start) - start);
    for (const char* member : {"<method name=\"Connect\">", "<method name=\"AdviseStart\">",
                               "<method name=\"AdviseStop\">", "<method name=\"Poke\">",
                               "<method name=\"Disconnect\"", "<signal name=\"AdviseData\">"}) {
        EXPECT_TRUE(ours.contains(QString::fromLatin1(member))) << member;
    }
    // Exact counts show the interface has no members beyond the five methods and one signal listed
    // above.
    EXPECT_EQ(ours.count(QStringLiteral("<method ")), 5) << ours.toStdString();
    EXPECT_EQ(ours.count(QStringLiteral("<signal ")), 1) << ours.toStdString();
    // Searches the whole XML, not only our interface.
    EXPECT_FALSE(xml.contains(QStringLiteral("CallbackFailed")));
}

TEST_F(DdeServerTest, ReceiveCopiesAPokedPacketAndAcknowledgesIt) {
    driver.Open();
    const QByteArray packet = Pattern(1500);
    QDBusPendingReply<uint> poke = driver.Poke(packet);
    const ReceiveOutcome outcome = Receive(5000);
    ASSERT_FALSE(outcome.threw) << static_cast<int>(outcome.thrown);
    EXPECT_EQ(outcome.result, DdeStatus::Ok);
    EXPECT_EQ(outcome.received, 1500u);
    EXPECT_TRUE(
        std::equal(packet.begin(), packet.end(), outcome.buffer.begin(),
                   [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
    // Bytes past the packet keep the fill value: only the poked length was written.
    EXPECT_TRUE(std::all_of(outcome.buffer.begin() + 1500, outcome.buffer.end(),
                            [](std::uint8_t b) { return b == kUntouched; }));
    ASSERT_TRUE(Finish(poke));
    ASSERT_FALSE(poke.isError()) << poke.error().message().toStdString();
    EXPECT_EQ(poke.value(), kDdeAck);
}

TEST_F(DdeServerTest, PokeSizesDecideWhetherAPacketArrived) {
    struct Case {
        int size;
        std::uint32_t capacity;
        bool arrives;
        std::uint32_t copied;
    };
    // Pokes of 0 and 28 bytes count as no packet, so the receive times out, while 27 and 29 bytes
    // arrive. Longer pokes are cut to the capacity: 70000 gives 65532, and 2000 into a 1404-byte
    // buffer gives 1404.
    const Case cases[] = {
        {0, kCapacity, false, 0},        {28, kCapacity, false, 0}, {27, kCapacity, true, 27},
        {29, kCapacity, true, 29},       {1, kCapacity, true, 1},   {65532, kCapacity, true, 65532},
        {70000, kCapacity, true, 65532}, // longer than the buffer: cut to it
        {2000, 1404, true, 1404},
    };
    driver.Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        QDBusPendingReply<uint> poke = driver.Poke(Pattern(c.size));
        // The shorter time-out keeps the cases that expect nothing quick.
        const ReceiveOutcome outcome = Receive(c.arrives ? 5000 : 300, c.capacity);
        ASSERT_FALSE(outcome.threw) << static_cast<int>(outcome.thrown);
        EXPECT_EQ(outcome.result, c.arrives ? DdeStatus::Ok : DdeStatus::TimeOut);
        EXPECT_EQ(outcome.received, c.copied);
        const QByteArray expected = Pattern(c.size).left(static_cast<int>(c.copied));
        EXPECT_TRUE(
            std::equal(expected.begin(), expected.end(), outcome.buffer.begin(),
                       [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
        if (!c.arrives) {
            EXPECT_TRUE(Untouched(outcome.buffer));
        }
        ASSERT_TRUE(Finish(poke));
        // Pokes that carried no packet are still acknowledged.
        EXPECT_EQ(poke.value(), kDdeAck);
        // A time-out is kept as the status until something resets it.
        SetStatus(DdeStatus::Ok);
    }
}

// The receive and the opening packet's reading together, as a run starts.
TEST_F(DdeServerTest, OpeningPacketsAreTakenOnlyAsFarAsTheyArrived) {
    struct Case {
        const char* name;
        int size;
        int fontCount;
        bool received;
        int count;
    };
    // The font count read back is limited by the bytes that arrived. "huge count" asks for 30000
    // but has 2 * 64 bytes after 1404, so it yields 2. A negative count yields 0. The 70000-byte
    // poke is cut to 65532, and (65532 - 1404) / 64 = 1002 entries fit.
    const Case cases[] = {
        {"whole, three fonts", 1404 + 3 * 64, 3, true, 3},
        {"no fonts", 1404, 0, true, 0},
        {"short of the table header", 1403, 0, true, 0},
        {"the record only", 1398, 0, true, 0},
        {"short of the record", 1397, 0, false, 0},
        {"header only", 8, 0, false, 0},
        {"negative count", 1404 + 2 * 64, -5, true, 0},
        {"huge count", 1404 + 2 * 64, 30000, true, 2},
        {"count beyond a cut poke", 70000, 1002, true, 1002},
    };
    driver.Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray packet = Pattern(c.size);
        // The count goes into bytes 1398 and 1399, low byte first, and only when the packet holds
        // both bytes.
        if (c.size >= 1400) {
            packet[1398] = static_cast<char>(c.fontCount & 0xff);
            packet[1399] = static_cast<char>((c.fontCount >> 8) & 0xff);
        }
        QDBusPendingCall poke = driver.Poke(packet);
        const ReceiveOutcome outcome = Receive(5000);
        ASSERT_EQ(outcome.result, DdeStatus::Ok);
        const std::optional<OpeningPacket> opening =
            ParseOpeningPacket(std::span(outcome.buffer.data(), outcome.received));
        ASSERT_EQ(opening.has_value(), c.received);
        if (opening) {
            EXPECT_EQ(opening->settings.fontTable.Count(), c.count);
        }
        // Drains the reply before the next case; its result is not checked.
        Finish(poke);
    }
}

TEST_F(DdeServerTest, ReceiveWithoutPokeTimesOutAfterItsPeriod) {
    QElapsedTimer clock;
    clock.start();
    // No client exists, so only the time-out can end the receive.
    const ReceiveOutcome outcome = Receive(200);
    const qint64 elapsed = clock.elapsed();
    EXPECT_FALSE(outcome.threw);
    EXPECT_EQ(outcome.result, DdeStatus::TimeOut);
    EXPECT_EQ(DdeServerStatus(), DdeStatus::TimeOut);
    EXPECT_EQ(outcome.received, 0u);
    EXPECT_TRUE(Untouched(outcome.buffer));
    // The lower bound allows for timer coarseness; the upper bound only catches a hang.
    EXPECT_GE(elapsed, 190);
    EXPECT_LT(elapsed, 3000);
}

TEST_F(DdeServerTest, PokeForAnotherItemIsThrownToTheReceiverAndRefused) {
    driver.Open();
    // An item other than the default "Data".
    QDBusPendingReply<uint> poke = driver.Poke(Pattern(1500), QStringLiteral("Other"));
    const ReceiveOutcome outcome = Receive(5000);
    EXPECT_TRUE(outcome.threw);
    EXPECT_EQ(outcome.thrown, DdeStatus::WrongItem);
    EXPECT_TRUE(Untouched(outcome.buffer));
    EXPECT_EQ(DdeServerStatus(), DdeStatus::WrongItem);
    ASSERT_TRUE(Finish(poke));
    EXPECT_EQ(poke.error().name().toStdString(), kDdeErrorFailed);
    // The refusal's message is expected to be "-10".
    EXPECT_EQ(poke.error().message(), QStringLiteral("-10"));
    // The failure stays and is thrown again by the next call that reports.
    const ReceiveOutcome again = Receive(50);
    EXPECT_TRUE(again.threw);
    EXPECT_EQ(again.thrown, DdeStatus::WrongItem);
}

TEST_F(DdeServerTest, ConnectTopicsDecideTheConversation) {
    struct Case {
        const char* topic;
        bool accepted;
    };
    const Case cases[] = {{"DDI", true}, {"ddi", true}, {"DDX", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic);
        // Each case gets a fresh client, and the server is restarted at the end of the loop, so
        // every case begins without a conversation.
        BusTestClient client(QStringLiteral("client"));
        QDBusPendingCall connect = client.Connect(QString::fromLatin1(c.topic));
        // For an accepted topic the short receive only serves to dispatch Connect. A refused topic
        // throws out of the receive. "ddi" is expected to be accepted like "DDI".
        const ReceiveOutcome outcome = Receive(c.accepted ? 200 : 5000);
        if (c.accepted) {
            EXPECT_FALSE(outcome.threw);
            EXPECT_EQ(ErrorName(connect), QString());
            QDBusPendingCall advise = client.AdviseStart();
            EXPECT_EQ(ErrorName(advise), QString());
        } else {
            // Refused, and thrown out of the call to the receiving side.
            EXPECT_TRUE(outcome.threw);
            EXPECT_EQ(outcome.thrown, DdeStatus::WrongTopic);
            EXPECT_EQ(ErrorName(connect).toStdString(), kDdeErrorFailed);
            EXPECT_EQ(connect.error().message(), QStringLiteral("-9"));
            QDBusPendingCall poke = client.Poke(Pattern(100));
            // After the refusal no conversation exists, so the poke is refused as not connected.
            EXPECT_EQ(ErrorName(poke).toStdString(), kDdeErrorNotConnected);
        }
        DdeServerStop();
        DdeServerStart();
    }
}

TEST_F(DdeServerTest, WrongTopicIsRefusedEvenWhenTheStatusKeepsAnEarlierTimeOut) {
    // Leaves TimeOut as the kept status before the refused Connect.
    ASSERT_EQ(Receive(10).result, DdeStatus::TimeOut);
    QDBusPendingCall connect = driver.Connect(QStringLiteral("Other"));
    EXPECT_EQ(ErrorName(connect).toStdString(), kDdeErrorFailed);
    EXPECT_EQ(connect.error().message(), QStringLiteral("-9"));
    QDBusPendingCall advise = driver.AdviseStart();
    EXPECT_EQ(ErrorName(advise).toStdString(), kDdeErrorNotConnected);
}

TEST_F(DdeServerTest, CallsWithoutAConversationAreRefusedAndChangeNothing) {
    // All four calls are sent before any Connect.
    QDBusPendingCall poke = driver.Poke(Pattern(1500));
    QDBusPendingCall adviseStart = driver.AdviseStart();
    QDBusPendingCall adviseStop = driver.AdviseStop();
    QDBusPendingCall disconnect = driver.Disconnect();
    // Created before Receive dispatches the calls, so any quit event caused by the Disconnect
    // would be counted.
    QuitEventCounter quits;
    const ReceiveOutcome outcome = Receive(300);
    EXPECT_FALSE(outcome.threw);
    EXPECT_EQ(outcome.result, DdeStatus::TimeOut);
    EXPECT_TRUE(Untouched(outcome.buffer));
    for (QDBusPendingCall* call : {&poke, &adviseStart, &adviseStop, &disconnect}) {
        EXPECT_EQ(ErrorName(*call).toStdString(), kDdeErrorNotConnected);
    }
    DispatchPending();
    EXPECT_EQ(quits.count, 0);

    // Nothing was advised either: a post reaches no one.
    SetStatus(DdeStatus::Ok);
    const std::vector<std::uint8_t> packet(8, 1);
    // A post with wait 0 returns Ok even with no advise link.
    EXPECT_EQ(DdeServerPost(packet.data(), 8, 0), DdeStatus::Ok);
    DispatchPending();
    EXPECT_TRUE(driver.packets.isEmpty());
}

TEST_F(DdeServerTest, PokeWhileNoReceiveRunsIsDroppedWithoutTouchingTheOldBuffer) {
    driver.Open();
    {
        // A receive that ended by time-out; its buffer is then freed.
        auto buffer = std::make_unique<std::uint8_t[]>(kCapacity);
        ASSERT_EQ(DdeServerReceive(buffer.get(), kCapacity, 10), DdeStatus::TimeOut);
    }
    // Clears the time-out the receive left.
    SetStatus(DdeStatus::Ok);
    QDBusPendingReply<uint> late = driver.Poke(Pattern(1500));
    ASSERT_TRUE(Finish(late)); // handled here, outside any receive
    EXPECT_EQ(late.value(), kDdeAck);
    // Dropped, not kept for the next receive.
    const ReceiveOutcome next = Receive(200);
    EXPECT_EQ(next.result, DdeStatus::TimeOut);
    EXPECT_TRUE(Untouched(next.buffer));
}

TEST_F(DdeServerTest, OnlyTheFirstPokeOfAReceiveFillsItsBuffer) {
    driver.Open();
    // Both pokes are queued before the receive. The second one is longer, so any overwrite would
    // show past byte 100.
    QDBusPendingCall first = driver.Poke(Pattern(100));
    QDBusPendingCall second = driver.Poke(QByteArray(3000, 'x'));
    const ReceiveOutcome outcome = Receive(5000);
    EXPECT_EQ(outcome.result, DdeStatus::Ok);
    EXPECT_EQ(outcome.received, 100u);
    // The 3000-byte second poke wrote nothing into this receive's buffer.
    EXPECT_EQ(outcome.buffer[100], kUntouched);
    Finish(first);
    Finish(second);
}

TEST_F(DdeServerTest, PostWithoutWaitReachesEveryAdviseLinkAfterThePacketIsFreed) {
    // Two clients get advise links; "unadvised" only connects.
    BusTestClient other(QStringLiteral("other"));
    BusTestClient unadvised(QStringLiteral("unadvised"));
    driver.Open();
    other.Open();
    QDBusPendingCall connect = unadvised.Connect();
    Finish(connect);
    const QByteArray expected = Pattern(65532);
    {
        const std::vector<std::uint8_t> packet(expected.begin(), expected.end());
        // Wait 0 returns without awaiting any reaction. The packet is destroyed before dispatching
        // delivers the signals, so matching content shows the data was taken during the call.
        EXPECT_EQ(DdeServerPost(packet.data(), static_cast<std::uint32_t>(packet.size()), 0),
                  DdeStatus::Ok);
    } // freed before anything could be fetched later
    ASSERT_TRUE(
        DispatchUntil([&] { return !driver.packets.isEmpty() && !other.packets.isEmpty(); }));
    // Each advised client gets exactly one copy.
    EXPECT_EQ(driver.packets, QList<QByteArray>{expected});
    EXPECT_EQ(other.packets, QList<QByteArray>{expected});
    DispatchPending();
    EXPECT_TRUE(unadvised.packets.isEmpty());

    // A stopped link gets no more.
    QDBusPendingCall stop = other.AdviseStop();
    EXPECT_EQ(ErrorName(stop), QString());
    const std::vector<std::uint8_t> cancel{8, 0, 0, 0, 2, 0, 0, 0};
    EXPECT_EQ(DdeServerPost(cancel.data(), 8, 0), DdeStatus::Ok);
    // The driver still receives the second post while other, whose link was stopped, stays at one
    // packet.
    ASSERT_TRUE(DispatchUntil([&] { return driver.packets.size() == 2; }));
    DispatchPending();
    EXPECT_EQ(other.packets.size(), 1);
}

// The driver's reaction to a post ends its wait: a poke with data (dropped) or
// the disconnect. An empty or 28-byte poke carries nothing and ends nothing.
TEST_F(DdeServerTest, PostWaitEndsOnTheDriversReaction) {
    struct Case {
        const char* name;
        std::function<QDBusPendingCall(BusTestClient&)> react;
        bool endsWait;
        int quits;
    };
    const Case cases[] = {
        {"poke", [](BusTestClient& c) { return c.Poke(Pattern(8)); }, true, 0},
        {"disconnect", [](BusTestClient& c) { return c.Disconnect(); }, true, 1},
        {"empty poke", [](BusTestClient& c) { return c.Poke(QByteArray()); }, false, 0},
        {"28-byte poke", [](BusTestClient& c) { return c.Poke(Pattern(28)); }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BusTestClient client(QStringLiteral("reacting"));
        DeliverOpening(client);
        std::unique_ptr<QDBusPendingCall> reaction;
        // Reacts from inside the signal handler, which runs while the post's wait dispatches
        // events.
        client.onPacket = [&](const QByteArray&) {
            reaction = std::make_unique<QDBusPendingCall>(c.react(client));
        };
        QuitEventCounter quits;
        const std::vector<std::uint8_t> cancel{8, 0, 0, 0, 2, 0, 0, 0};
        QElapsedTimer clock;
        clock.start();
        // Cases that should not end the wait use 700 ms and expect TimeOut.
        EXPECT_EQ(DdeServerPost(cancel.data(), 8, c.endsWait ? 5000 : 700),
                  c.endsWait ? DdeStatus::Ok : DdeStatus::TimeOut);
        if (c.endsWait) {
            EXPECT_LT(clock.elapsed(), 4000);
        }
        // In every case the signal reached the client during the post.
        ASSERT_TRUE(reaction);
        EXPECT_EQ(ErrorName(*reaction), QString());
        DispatchPending();
        // Only the disconnect case expects a quit event.
        EXPECT_EQ(quits.count, c.quits);
        // Each case is a run of its own.
        DdeServerStop();
        DdeServerStart();
    }
}

TEST_F(DdeServerTest, PostAfterTheDriverLeftEndsByTimeOut) {
    DeliverOpening(driver);
    // The driver leaves after the opening packet, so no reaction can end the post's wait.
    driver.Leave();
    DispatchPending();
    const std::vector<std::uint8_t> cancel{8, 0, 0, 0, 2, 0, 0, 0};
    EXPECT_EQ(DdeServerPost(cancel.data(), 8, 100), DdeStatus::TimeOut);
}

// Until a packet has come, a client that leaves may be anyone on the bus, not
// the driver: the receive goes on, and a packet after it is still taken.
TEST_F(DdeServerTest, ClientLeavingBeforeAnyPacketEndsNothing) {
    struct Case {
        const char* name;
        bool leaveBus; // else an explicit Disconnect
    };
    for (const Case c : {Case{"leaves the bus", true}, Case{"calls Disconnect", false}}) {
        SCOPED_TRACE(c.name);
        BusTestClient client(QStringLiteral("leaving"));
        client.Open();
        QuitEventCounter quits;
        // Scheduled so the leave happens while the receive below is dispatching.
        QTimer::singleShot(50, [&] {
            if (c.leaveBus) {
                client.Leave();
            } else {
                client.Disconnect();
            }
        });
        const ReceiveOutcome outcome = Receive(700);
        EXPECT_FALSE(outcome.threw);
        EXPECT_EQ(outcome.result, DdeStatus::TimeOut);
        EXPECT_EQ(outcome.received, 0u);
        EXPECT_TRUE(Untouched(outcome.buffer));
        DispatchPending();
        EXPECT_EQ(quits.count, 0);
        // Clears the time-out before the next case and the final receive.
        SetStatus(DdeStatus::Ok);
    }
    driver.Open();
    QTimer::singleShot(50, [&] {
        // Built and destroyed inside the callback: it connects, advises and leaves while the
        // receive runs.
        BusTestClient passing(QStringLiteral("passing"));
        passing.Open();
    }); // connects and leaves at once
    // The driver pokes after the passing client has left, and the same receive still takes the
    // packet.
    QTimer::singleShot(300, [&] { driver.Poke(Pattern(1500)); });
    const ReceiveOutcome outcome = Receive(5000);
    EXPECT_EQ(outcome.result, DdeStatus::Ok);
    EXPECT_EQ(outcome.received, 1500u);
}

// Only the conversation that delivered the opening packet counts: another
// client on the same bus gets none of the run's packets, its poke is not
// acknowledged, and neither its poke nor its leaving ends a wait or the run.
TEST_F(DdeServerTest, AnotherClientCannotEndTheRunNorReadItsPackets) {
    BusTestClient other(QStringLiteral("other"));
    other.Open();
    DeliverOpening(driver);
    // The server records which connection delivered the opening packet.
    EXPECT_FALSE(DdeServerDriver().isEmpty());

    QDBusPendingReply<uint> otherPoke = other.Poke(Pattern(1500));
    ASSERT_TRUE(Finish(otherPoke));
    // The other client's poke is answered with 0, not kDdeAck.
    EXPECT_EQ(otherPoke.value(), 0u);
    QDBusPendingCall wrongTopic = other.Connect(QStringLiteral("NOT-DDI"));
    EXPECT_EQ(ErrorName(wrongTopic).toStdString(), kDdeErrorFailed);
    EXPECT_EQ(DdeServerStatus(), DdeStatus::Ok); // refused without failing the run

    const std::vector<std::uint8_t> sendNow{15, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0};
    // Wait 0: the post returns at once, and delivery is awaited below.
    EXPECT_EQ(DdeServerPost(sendNow.data(), 15, 0), DdeStatus::Ok);
    ASSERT_TRUE(DispatchUntil([&] { return !driver.packets.isEmpty(); }));

    // A receive still takes only the driver's packet.
    QDBusPendingCall intruding = other.Poke(Pattern(700));
    QTimer::singleShot(200, [&] { driver.Poke(Pattern(900)); });
    const ReceiveOutcome outcome = Receive(5000);
    EXPECT_EQ(outcome.result, DdeStatus::Ok);
    EXPECT_EQ(outcome.received, 900u);
    Finish(intruding);

    QuitEventCounter quits;
    QTimer::singleShot(50, [&] { other.Leave(); });
    const std::vector<std::uint8_t> cancel{8, 0, 0, 0, 2, 0, 0, 0};
    // The other client leaves 50 ms into this wait, which must still run to its time-out.
    EXPECT_EQ(DdeServerPost(cancel.data(), 8, 700),
              DdeStatus::TimeOut); // nothing the other did ended it
    DispatchPending();
    EXPECT_EQ(quits.count, 0);
    // The driver holds two packets, sendNow and cancel; other got neither.
    EXPECT_EQ(driver.packets.size(), 2);
    EXPECT_TRUE(other.packets.isEmpty());
}

TEST_F(DdeServerTest, WaitWorksInsideAnotherEventLoop) {
    driver.Open();
    QEventLoop modal; // the sheet's modal loop
    std::optional<DdeStatus> result;
    std::uint32_t received = 0;
    std::vector<std::uint8_t> buffer(kCapacity);
    std::optional<QDBusPendingCall> poke;
    // The receive runs inside a timer callback of the nested loop, right after the poke is sent.
    QTimer::singleShot(0, [&] {
        poke.emplace(driver.Poke(Pattern(1600)));
        result = DdeServerReceive(buffer.data(), kCapacity, 5000);
        received = DdeServerReceivedBytes();
        modal.quit();
    });
    // Quits the nested loop after 10 s if the callback never did.
    QTimer::singleShot(10000, &modal, &QEventLoop::quit);
    modal.exec();
    EXPECT_EQ(result, DdeStatus::Ok);
    EXPECT_EQ(received, 1600u);
}

TEST_F(DdeServerTest, FailureOutsideAWaitIsKeptAndThrownByTheNextPost) {
    driver.Open();
    // Handled by another loop (the sheet's): the call is refused, the status kept.
    QDBusPendingCall poke = driver.Poke(Pattern(10), QStringLiteral("Other"));
    // The refusal happens while ErrorName dispatches, with no wait running.
    EXPECT_EQ(ErrorName(poke).toStdString(), kDdeErrorFailed);
    EXPECT_EQ(DdeServerStatus(), DdeStatus::WrongItem);
    const std::vector<std::uint8_t> cancel{8, 0, 0, 0, 2, 0, 0, 0};
    try {
        // The kept failure is expected to be thrown by the post.
        DdeServerPost(cancel.data(), 8, 50);
        ADD_FAILURE() << "the kept failure was not thrown";
    } catch (const DdeFailure& failure) {
        EXPECT_EQ(failure.Status(), DdeStatus::WrongItem);
    }
    // A 0 resets it.
    SetStatus(DdeStatus::Ok);
    EXPECT_EQ(DdeServerPost(cancel.data(), 8, 0), DdeStatus::Ok);
}

TEST_F(DdeServerTest, ReceiveWithoutABufferThrows) {
    try {
        // A null buffer throws NoReceiveBuffer.
        DdeServerReceive(nullptr, kCapacity, 10);
        ADD_FAILURE() << "no throw";
    } catch (const DdeFailure& failure) {
        EXPECT_EQ(failure.Status(), DdeStatus::NoReceiveBuffer);
    }
}

TEST_F(DdeServerTest, StopTwiceIsHarmlessAndAStartAfterItTakesTheNameAgain) {
    DdeServerStop();
    EXPECT_EQ(DdeServerStatus(), DdeStatus::Closed);
    // A second stop leaves the status Closed.
    DdeServerStop();
    EXPECT_EQ(DdeServerStatus(), DdeStatus::Closed);
    // Stopping releases the bus name.
    EXPECT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QString::fromLatin1(kDdeBusName)));
    // Closed: receive's missing handles are neither recorded nor thrown.
    EXPECT_EQ(Receive(10).result, DdeStatus::Closed);

    // Restarting takes the name again, and the driver connection made before the stop can hold a
    // conversation.
    DdeServerStart();
    EXPECT_EQ(DdeServerStatus(), DdeStatus::Ok);
    EXPECT_TRUE(QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QString::fromLatin1(kDdeBusName)));
    driver.Open();
    QDBusPendingCall poke = driver.Poke(Pattern(1500));
    EXPECT_EQ(Receive(5000).received, 1500u);
    Finish(poke);
}

TEST_F(DdeServerTest, StartWhileOpenThrowsMissingHandle) {
    try {
        // The server is already open from SetUp; TearDown still stops it.
        DdeServerStart();
        ADD_FAILURE() << "no throw";
    } catch (const DdeFailure& failure) {
        EXPECT_EQ(failure.Status(), DdeStatus::MissingHandle);
    }
}

// Uses no fixture, so this test starts the server itself after another connection already owns the
// name.
TEST(DdeServerStartTest, NameHeldByAnotherRunIsNotThrownAndTheOtherKeepsIt) {
    QDBusConnection other =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("owner"));
    ASSERT_TRUE(other.registerService(QString::fromLatin1(kDdeBusName)));
    DdeServerStart(); // -8 happens while the status is 1: not recorded
    EXPECT_EQ(DdeServerStatus(), DdeStatus::Ok);
    // The receive times out rather than throwing.
    EXPECT_EQ(Receive(100).result, DdeStatus::TimeOut);
    // Ownership of the name stays with the other connection.
    EXPECT_EQ(QDBusConnection::sessionBus()
                  .interface()
                  ->serviceOwner(QString::fromLatin1(kDdeBusName))
                  .value(),
              other.baseService());
    // Cleanup runs in order: stop the server, release the name, then drop and close the
    // connection.
    DdeServerStop();
    other.unregisterService(QString::fromLatin1(kDdeBusName));
    other = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(QStringLiteral("owner"));
}

TEST(DdeStatusRuleTest, OnlyAnOpenStatusRecordsAFailure) {
    struct Step {
        DdeStatus code;
        bool throws;
        DdeStatus status;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    using enum DdeStatus;
    // Each step sets a code and expects whether it throws and the status afterwards. In "open
    // records the first failure", WrongTopic still throws, but both the thrown and the kept status
    // stay WrongItem. In "time-out then failure", the kept TimeOut means WrongTopic neither throws
    // nor replaces it.
    const Case cases[] = {
        {"closed ignores failures", {{InstanceFailed, false, Closed}, {TimeOut, false, Closed}}},
        {"open records the first failure",
         {{Ok, false, Ok}, {WrongItem, true, WrongItem}, {WrongTopic, true, WrongItem}}},
        {"time-out then failure",
         {{Ok, false, Ok}, {TimeOut, false, TimeOut}, {WrongTopic, false, TimeOut}}},
        {"0 resets",
         {{Ok, false, Ok},
          {MissingHandle, true, MissingHandle},
          {Ok, false, Ok},
          {TimeOut, false, TimeOut}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the Closed status a stop leaves.
        DdeServerStop(); // status 1
        for (const Step& step : c.steps) {
            bool threw = false;
            try {
                SetStatus(step.code);
            } catch (const DdeFailure& failure) {
                threw = true;
                EXPECT_EQ(failure.Status(), step.status);
            }
            EXPECT_EQ(threw, step.throws) << static_cast<int>(step.code);
            EXPECT_EQ(DdeServerStatus(), step.status) << static_cast<int>(step.code);
        }
    }
    // Leaves the server stopped after the table has run.
    DdeServerStop();
}

} // namespace
} // namespace orvante
