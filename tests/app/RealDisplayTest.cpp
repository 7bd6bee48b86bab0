// The sheet on a real X display (an Xvfb of the test's own): driven by the keyboard alone,
// through key events the X server delivers, and read by a screen reader's side of AT-SPI.
#include "app/Pages.h"
#include "app/SheetRunner.h"
#include "link/DriverUIApp.h"
#include "link/Packets.h"
#include "model/SettingsFile.h"
#include "sheet/DriverSheet.h"
#include "sheet/UserDialogs.h"
#include "tests/app/XvfbDisplay.h"
#include "tools/driver/DriverStandIn.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtDBus>
#include <QtTest>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <functional>

namespace orvante {
namespace {

// Calls `act` with the sheet once its modal run has started.
void WhenSheetRuns(std::function<void(CDriverSheet&)> act) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (auto* sheet = qobject_cast<CDriverSheet*>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            poll->stop();
            act(*sheet);
        }
    });
    poll->start(10);
}

// The packets of a driver peer's output file, each as {type, bytes}.
QList<std::pair<int, QByteArray>> SplitPackets(const QByteArray& bytes) {
    QList<std::pair<int, QByteArray>> packets;
    qsizetype at = 0;
    while (at + 8 <= bytes.size()) {
        const auto header = ReadPacketHeader(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data() + at), std::size_t(8)));
        if (!header || header->length < 8 || at + header->length > bytes.size()) {
            break;
        }
        packets.append({header->type, bytes.mid(at, header->length)});
        at += header->length;
    }
    return packets;
}

// A screen reader's end of the accessibility bus: the name-change events it hears and the
// properties it reads.
class ScreenReaderEnd : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kConnection = "screen-reader";

    // Joins the accessibility bus the session bus names; false when there is none.
    bool Join() {
        const QDBusMessage reply =
            QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
                "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return false;
        }
        m_bus = QDBusConnection::connectToBus(reply.arguments()[0].toString(), kConnection);
        if (!m_bus.isConnected()) {
            return false;
        }
        m_bus.connect({}, {}, "org.a11y.atspi.Event.Object", "PropertyChange", this,
                      SLOT(Heard(QDBusMessage)));
        QDBusMessage listen =
            QDBusMessage::createMethodCall("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                                           "org.a11y.atspi.Registry", "RegisterEvent");
        listen << QStringLiteral("object:property-change:accessible-name") << QStringList()
               << QString();
        return m_bus.call(listen).type() == QDBusMessage::ReplyMessage;
    }
    ~ScreenReaderEnd() override { QDBusConnection::disconnectFromBus(kConnection); }

    static QString PathOf(QWidget* widget) {
        return QStringLiteral("/org/a11y/atspi/accessible/%1")
            .arg(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(widget)));
    }
    bool HeardNameChangeOf(QWidget* widget) const { return m_changed.contains(PathOf(widget)); }
    void Forget() { m_changed.clear(); }

    // A property of the widget's object as the program answers it on the bus; the answer
    // comes from this thread's own event loop, so it is waited for, not blocked on.
    QString Read(QWidget* widget, const char* property,
                 const char* face = "org.a11y.atspi.Accessible") {
        QDBusMessage get = QDBusMessage::createMethodCall(m_program, PathOf(widget),
                                                          "org.freedesktop.DBus.Properties", "Get");
        get << QString::fromLatin1(face) << QString::fromLatin1(property);
        QDBusPendingCall call = m_bus.asyncCall(get);
        if (!QTest::qWaitFor([&] { return call.isFinished(); }, 5000) || call.isError()) {
            return QStringLiteral("<no answer>");
        }
        return call.reply().arguments().value(0).value<QDBusVariant>().variant().toString();
    }

private slots:
    void Heard(const QDBusMessage& message) {
        if (message.arguments().value(0).toString() == QLatin1String("accessible-name")) {
            m_program = message.service();
            m_changed.insert(message.path());
        }
    }

private:
    QDBusConnection m_bus{QString()};
    QString m_program;
    QSet<QString> m_changed;
};

} // namespace

class RealDisplayTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    Display* m_x = nullptr;

    // Presses the keys in order and lets them go in reverse, as a person holding a modifier
    // does; the X server delivers them to the window with the focus.
    void Press(std::initializer_list<KeySym> keys) {
        for (KeySym key : keys) {
            XTestFakeKeyEvent(m_x, XKeysymToKeycode(m_x, key), True, CurrentTime);
        }
        for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
            XTestFakeKeyEvent(m_x, XKeysymToKeycode(m_x, *key), False, CurrentTime);
        }
        XFlush(m_x);
    }

    // Opens the sheet on its own over the driver defaults, with the page of `tab` in front.
    std::unique_ptr<CDriverSheet> OpenSheet(CDriverUIApp& app, const PageCatalog& catalog) {
        app.AdoptSettings(0, MakeDriverDefaultSettings());
        auto sheet = std::make_unique<CDriverSheet>(app, catalog);
        sheet->show();
        return QTest::qWaitForWindowExposed(sheet.get()) ? std::move(sheet) : nullptr;
    }

    // Waits until the program sends name changes to the screen reader: it learns of a new
    // listener only through the registry, a moment after it registered.
    bool Handshake(ScreenReaderEnd& reader) {
        QLabel probe(QStringLiteral("0"));
        probe.show();
        for (int i = 1; i <= 200 && !reader.HeardNameChangeOf(&probe); ++i) {
            probe.setText(QString::number(i));
            QTest::qWait(50);
        }
        return reader.HeardNameChangeOf(&probe);
    }

private slots:
    void initTestCase() {
        UserDialogs::SetTestMode(true);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        m_x = XOpenDisplay(nullptr);
        QVERIFY(m_x);
        int event = 0, error = 0, major = 0, minor = 0;
        QVERIFY(XTestQueryExtension(m_x, &event, &error, &major, &minor));
    }
    void cleanupTestCase() {
        if (m_x) {
            XCloseDisplay(m_x);
        }
    }

    // Open the sheet, Ctrl+Tab to Paper, Alt+N sends the send now packet, Enter accepts.
    void keyboardOnly() {
        const QString in = m_folder.filePath("in.settings");
        const QString out = m_folder.filePath("out.bin");
        WriteSettingsFile(in.toStdString(), MakeDriverDefaultSettings());
        QProcess peer;
        peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        peer.start(QCoreApplication::applicationDirPath() + "/driver_peer", {"poke", in, out, "0"});
        QVERIFY(peer.waitForStarted());

        int tabAfterCtrlTab = -1;
        bool sentNow = false;
        WhenSheetRuns([&](CDriverSheet& sheet) {
            // What a window manager does for a new dialog: Xvfb runs none.
            sheet.activateWindow();
            if (!QTest::qWaitForWindowActive(&sheet)) {
                return;
            }
            Press({XK_Control_L, XK_Tab});
            const bool onPaper = QTest::qWaitFor([&] { return sheet.ActiveIndex() == 1; }, 5000);
            tabAfterCtrlTab = sheet.ActiveIndex();
            if (!onPaper) {
                return;
            }
            Press({XK_Alt_L, XK_n});
            sentNow = QTest::qWaitFor(
                [&] {
                    QFile file(out);
                    return file.open(QIODevice::ReadOnly) && !SplitPackets(file.readAll()).empty();
                },
                5000);
            Press({XK_Return});
        });
        CDriverUIApp app;
        const PageCatalog catalog = MakeDriverPageCatalog();
        QTimer safety; // a sheet the keys never reached is closed as cancelled
        safety.setSingleShot(true);
        connect(&safety, &QTimer::timeout, this, [] {
            if (QWidget* sheet = QApplication::activeModalWidget()) {
                sheet->close();
            }
        });
        safety.start(20000);
        app.InitInstance([&](CDriverUIApp& self) { return RunDriverSheet(self, catalog); });
        app.ExitInstance();
        if (!peer.waitForFinished(10000)) {
            peer.kill();
            peer.waitForFinished();
        }
        QCOMPARE(tabAfterCtrlTab, 1);
        QVERIFY(sentNow);
        QCOMPARE(app.SheetResult(), CDriverUIApp::kSheetOk);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto packets = SplitPackets(file.readAll());
        QCOMPARE(packets.size(), 2);
        QCOMPARE(packets[0].first, int(PacketType::SendNow));
        QCOMPARE(packets[1].first, int(PacketType::Settings));
    }

    // The Settings page's status line is read as its text, with what it is as its
    // description, and each change of its text reaches the screen reader.
    void theStatusLineIsReadAsItsTextAndItsChangesReachAtSpi() {
        ScreenReaderEnd reader;
        // Joining starts the bus's launcher, which the program then sees and joins too.
        if (!reader.Join() || !QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000)) {
            QSKIP("no accessibility bus on this machine (at-spi2-core)");
        }
        CDriverUIApp app;
        const PageCatalog catalog = MakeDriverPageCatalog();
        std::unique_ptr<CDriverSheet> sheet = OpenSheet(app, catalog);
        QVERIFY(sheet);
        QVERIFY(Handshake(reader));

        sheet->Tabs()->setCurrentIndex(8);
        auto* status = sheet->findChild<QLabel*>("statusText");
        QVERIFY(status);
        QVERIFY(!status->text().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(reader.HeardNameChangeOf(status), 5000);
        QCOMPARE(reader.Read(status, "Name"), status->text());
        QCOMPARE(reader.Read(status, "Description"),
                 QStringLiteral("Bi-directional printer communication status"));
    }

    // Names as a screen reader gets them: a button by its text with the longer words as its
    // description, the three special-page source lists by their check boxes, a gauge by what
    // it measures, with its level as its value.
    void controlsAreReadAsTheyShowAndToldApart() {
        ScreenReaderEnd reader;
        // Joining starts the bus's launcher, which the program then sees and joins too.
        if (!reader.Join() || !QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000)) {
            QSKIP("no accessibility bus on this machine (at-spi2-core)");
        }
        CDriverUIApp app;
        const PageCatalog catalog = MakeDriverPageCatalog();
        std::unique_ptr<CDriverSheet> sheet = OpenSheet(app, catalog);
        QVERIFY(sheet);
        QVERIFY(Handshake(reader));
        sheet->Tabs()->setCurrentIndex(1);

        auto* sendNow = sheet->findChild<QPushButton*>("sendNowButton");
        QVERIFY(sendNow);
        QCOMPARE(reader.Read(sendNow, "Name"), QStringLiteral("Send Now"));
        QCOMPARE(reader.Read(sendNow, "Description"),
                 QStringLiteral("Send the internal header now"));
        const std::pair<const char*, const char*> sources[] = {
            {"headerPageSourceCombo", "Header Page source"},
            {"firstPageSourceCombo", "First Page source"},
            {"trailerPagesSourceCombo", "Trailer Pages source"},
        };
        for (const auto& [object, name] : sources) {
            auto* list = sheet->findChild<QComboBox*>(object);
            QVERIFY(list);
            QCOMPARE(reader.Read(list, "Name"), QString::fromLatin1(name));
        }

        // A gauge reads what it measures, which way it fills, and its level.
        sheet->Tabs()->setCurrentIndex(6);
        auto* cyan = sheet->findChild<QProgressBar*>("cyanGauge");
        QVERIFY(cyan);
        QCOMPARE(reader.Read(cyan, "Name"), QStringLiteral("Cyan"));
        QCOMPARE(reader.Read(cyan, "Description"), QStringLiteral("Empty to Full"));
        QCOMPARE(reader.Read(cyan, "CurrentValue", "org.a11y.atspi.Value").toDouble(),
                 double(cyan->value()));
        QCOMPARE(reader.Read(cyan, "MaximumValue", "org.a11y.atspi.Value").toDouble(),
                 double(cyan->maximum()));
    }
};

} // namespace orvante

int main(int argc, char** argv) {
    // Qt speaks to the accessibility bus only when a screen reader is said to be on, or
    // when told to always.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    return orvante::RunOnOwnDisplay(
        [](int count, char** arguments) {
            QApplication application(count, arguments);
            orvante::RealDisplayTest test;
            return QTest::qExec(&test, count, arguments);
        },
        argc, argv);
}

#include "RealDisplayTest.moc"
