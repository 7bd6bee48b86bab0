// `orvante-driver edit` and the server in separate processes on a private
// bus, with the settings program played by link_fake_sheet.
#include "link/DdeServer.h"
#include "model/SettingsFile.h"
#include "tests/link/BusTestClient.h"
#include "tools/driver/DriverClient.h"
#include "tools/driver/DriverStandIn.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvante {
namespace {

struct ToolRun {
    // Stays -1 when the process did not finish or did not exit normally.
    int exitCode = -1;
    std::string out;
    std::string err;
};

QString Sibling(const char* name) {
    // The helper programs are expected in the test binary's own folder.
    return QCoreApplication::applicationDirPath() + '/' + name;
}

QProcessEnvironment Environment(const QString& mode) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The mode reaches the fake sheet through the environment the started tool passes on.
    environment.insert(QStringLiteral("ORVANTE_FAKE_SHEET"), mode);
    return environment;
}

ToolRun Execute(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ToolRun run;
    // After 60 s the process is killed and reaped, and "did not finish" is reported with exit code
    // -1.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.err = "did not finish";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

ToolRun Edit(const QString& mode, QStringList arguments = {}) {
    // The arguments become "edit", the caller's arguments, then --program and the fake sheet's
    // path.
    arguments.prepend(QStringLiteral("edit"));
    arguments << QStringLiteral("--program") << Sibling("link_fake_sheet");
    return Execute(Sibling("orvante-driver"), arguments, Environment(mode));
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(DriverEditTest, AnswersOfTheProgramDecideOutputAndStatus) {
    struct Case {
        const char* mode;
        int exitCode;
        std::vector<std::string> out; // in this order
        std::string err;
    };
    // Each mode of the fake sheet maps to an exit code, output parts in order and an error text.
    // Exit code 2 marks failures, and those report only on stderr.
    const Case cases[] = {
        {"ok",
         0,
         {"settings:\n", "  dmCopies: 1 -> 2\n", "font mappings:\n", "-> \"Courier\"\n"},
         ""},
        {"cancel", 1, {"cancelled\n"}, ""},
        {"sendnow",
         0,
         {"send now: param 0, colour mode 2, destination \"ORVANTE_NET:printer1\"\n", "settings:\n",
          "  dmCopies: 1 -> 2\n"},
         ""},
        {"vanish", 2, {}, "left the conversation without answering"},
        {"early", 2, {}, "exited with status 3 before taking the bus name org.orvante.KAL95SRV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const ToolRun run = Edit(QString::fromLatin1(c.mode));
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        // Each part must appear after the previous match. On a miss the position stays put, so the
        // later parts are still searched.
        std::size_t at = 0;
        for (const std::string& part : c.out) {
            const std::size_t found = run.out.find(part, at);
            EXPECT_NE(found, std::string::npos) << part << "\nin:\n" << run.out;
            at = found == std::string::npos ? at : found + part.size();
        }
        // An empty expected error is always contained, so for exit codes other than 2 the next
        // check requires stderr to be empty.
        EXPECT_TRUE(Contains(run.err, c.err)) << run.err;
        if (c.exitCode != 2) {
            EXPECT_EQ(run.err, "");
        }
    }
}

TEST(DriverEditTest, ReturnedSettingsAreSavedFromTheGivenFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string input = folder.filePath(QStringLiteral("in.settings")).toStdString();
    const std::string output = folder.filePath(QStringLiteral("out.settings")).toStdString();
    DriverSettings settings = MakeDriverDefaultSettings();
    // Copies of 5 make the edit show as 5 -> 6, which distinguishes it from the defaults' 1 -> 2.
    settings.devMode.SetInt(Field::dmCopies, 5);
    WriteSettingsFile(input, settings);

    const ToolRun run =
        Edit(QStringLiteral("ok"), {QString::fromStdString(input), QStringLiteral("--save"),
                                    QString::fromStdString(output)});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(Contains(run.out, "dmCopies: 5 -> 6\n")) << run.out;
    EXPECT_TRUE(Contains(run.out, "saved to " + output)) << run.out;

    // The saved file must equal the input with copies 6 and the first font entry mapped to
    // "Courier".
    DriverSettings expected = settings;
    expected.devMode.SetInt(Field::dmCopies, 6);
    expected.fontTable.Entry(0).SetDeviceFont("Courier");
    EXPECT_EQ(ReadSettingsFile(output), expected);
}

TEST(DriverEditTest, BadInputIsAClearError) {
    struct Case {
        const char* name;
        QStringList arguments;
        std::string err;
    };
    const Case cases[] = {
        {"missing program",
         {QStringLiteral("edit"), QStringLiteral("--program"),
          QStringLiteral("/nonexistent/dorived")},
         "cannot start /nonexistent/dorived"},
        {"missing settings file",
         {QStringLiteral("edit"), QStringLiteral("/nonexistent.settings"),
          QStringLiteral("--program"), Sibling("link_fake_sheet")},
         "/nonexistent.settings"},
        {"two settings files",
         {QStringLiteral("edit"), QStringLiteral("a"), QStringLiteral("b")},
         "usage:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case is expected to fail before the mode matters.
        const ToolRun run = Execute(Sibling("orvante-driver"), c.arguments, Environment("ok"));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(Contains(run.err, c.err)) << run.err;
    }
}

TEST(DriverEditTest, NameHeldByAnotherRunIsNotMistakenForTheStartedProgram) {
    QDBusConnection other =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("owner"));
    // This process holds the name, so the tool must not take the holder for the program it
    // started, and it names this process's pid.
    ASSERT_TRUE(other.registerService(QString::fromLatin1(kDdeBusName)));
    const ToolRun run = Edit(QStringLiteral("ok"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(Contains(run.err, "did not take the bus name org.orvante.KAL95SRV within 10 s; "
                                  "another process (pid " +
                                      std::to_string(QCoreApplication::applicationPid()) +
                                      ") holds it"))
        << run.err;
    other.unregisterService(QString::fromLatin1(kDdeBusName));
    other = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(QStringLiteral("owner"));
}

TEST(DriverClientTest, RefusedCallsThrowTheBusErrorAndTheServerLeavingEndsTheWait) {
    QProcess server;
    server.setProcessEnvironment(Environment(QStringLiteral("ok")));
    server.start(Sibling("link_fake_sheet"), {});
    ASSERT_TRUE(server.waitForStarted());
    // Waits up to 10 s for the server started by pid, giving up early if the process is no longer
    // running.
    DriverClient client(QDBusConnection::sessionBus());
    ASSERT_TRUE(client.WaitForServer(server.processId(), 10000,
                                     [&] { return server.state() != QProcess::NotRunning; }));
    // A packet of 1404 zero bytes.
    const std::vector<std::uint8_t> packet(1404, 0);
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string error;
    };
    const Case cases[] = {
        {"poke before connect", [&] { client.Poke(packet); },
         "Poke refused: org.orvante.DDE.Error.NotConnected: no conversation: call Connect first"},
        {"wrong topic", [&] { client.Connect(QStringLiteral("KAL95SRV"), QStringLiteral("XYZ")); },
         "Connect refused: org.orvante.DDE.Error.Failed: -9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "no throw";
        } catch (const DriverClientError& error) {
            EXPECT_EQ(error.what(), c.error);
        }
    }
    // The refusal was thrown to the server's receive, which ends its run.
    EXPECT_FALSE(client.NextPacket(10000));
    EXPECT_TRUE(client.ServerGone());
    ASSERT_TRUE(server.waitForFinished(10000));
    // The fake sheet prints the status its run ended with.
    EXPECT_TRUE(Contains(server.readAllStandardOutput().toStdString(), "fake sheet: status -9"));
}

TEST(ServerProcessTest, UnreachableBusSurfacesAsMissingHandleOnReceive) {
    QProcessEnvironment environment = Environment(QStringLiteral("report"));
    // Points the server at a bus that does not exist.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=/nonexistent/bus"));
    const ToolRun run = Execute(Sibling("link_fake_sheet"), {}, environment);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "receive: threw -1\n")) << run.out;
}

// Before a packet has come, the one leaving may be any client of the bus: the
// server's receive runs to its time-out and no quit event follows.
TEST(ServerProcessTest, ClientLeavingMidReceiveEndsNothingInTheServer) {
    QProcess server;
    server.setProcessEnvironment(Environment(QStringLiteral("report")));
    server.start(Sibling("link_fake_sheet"), {});
    ASSERT_TRUE(server.waitForStarted());
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    // The client connects only after the server has registered its name.
    ASSERT_TRUE(DispatchUntil(
        [&] { return bus->isServiceRegistered(QString::fromLatin1(kDdeBusName)).value(); }));
    {
        // Leave runs explicitly, and the destructor at block end finds nothing left to close.
        BusTestClient driver(QStringLiteral("driver"));
        driver.Open();
        driver.Leave();
    }
    ASSERT_TRUE(server.waitForFinished(10000));
    const std::string out = server.readAllStandardOutput().toStdString();
    // The receive ended by time-out with nothing copied.
    EXPECT_TRUE(Contains(out, "receive: result 2, 0 bytes\n")) << out;
    EXPECT_TRUE(Contains(out, "quit events: 0\n")) << out;
}

} // namespace
} // namespace orvante
