// The sheet on a real X display (an Xvfb of the test's own): driven by the keyboard alone,
// through key events the X server delivers, and read by a screen reader's side of AT-SPI.
#include "app/Pages.h"
#include "app/SheetRunner.h"
#include "job/WatermarkDlg.h"
#include "link/DriverUIApp.h"
#include "link/Packets.h"
#include "model/SettingsFile.h"
#include "sheet/DriverPage.h"
#include "sheet/DriverSheet.h"
#include "sheet/UserDialogs.h"
#include "tests/app/XvfbDisplay.h"
#include "tools/driver/DriverStandIn.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtDBus>
#include <QtTest>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <functional>
#include <vector>

namespace orvante {
namespace {

// Calls `act` with the dialog once its modal run has started.
template <typename Dialog> void WhenModalRuns(std::function<void(Dialog&)> act) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            poll->stop();
            act(*dialog);
        }
    });
    poll->start(10);
}

void WhenSheetRuns(std::function<void(CDriverSheet&)> act) {
    WhenModalRuns<CDriverSheet>(std::move(act));
}

// The controls of the sheet that can take the focus now, in the focus chain's order (the
// parts of a control, such as an editable list's text field, are left out).
QList<QWidget*> FocusStops(QWidget& window) {
    QList<QWidget*> stops;
    for (QWidget* widget = window.nextInFocusChain(); widget != &window;
         widget = widget->nextInFocusChain()) {
        const bool part = widget->focusProxy() || qobject_cast<QComboBox*>(widget->parentWidget());
        if (!part && widget->window() == &window && widget->isVisible() && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus)) {
            stops.append(widget);
        }
    }
    return stops;
}

QString Describe(const QList<QWidget*>& widgets) {
    QStringList names;
    for (const QWidget* widget : widgets) {
        names.append(widget ? widget->objectName() : QStringLiteral("<none>"));
    }
    return names.join(QStringLiteral(", "));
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

    // The whole text of the widget's object through the Text interface, as a screen reader
    // reads a list's current item.
    QString TextOf(QWidget* widget) {
        const QDBusMessage reply =
            Call(PathOf(widget), "org.a11y.atspi.Text", "GetText", {QVariant(0), QVariant(-1)});
        return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toString()
                                                          : QStringLiteral("<no text>");
    }

    // The names of the items of a list's drop-down that say they are selected: what a
    // screen reader reads as the list's current item when it walks the list's children.
    QStringList SelectedItemsOf(QWidget* combo) {
        const QString list = ChildPath(PathOf(combo), 0);
        QStringList selected;
        const int count = ReadAt(list, "ChildCount").toInt();
        for (int i = 0; i < count; ++i) {
            const QString item = ChildPath(list, i);
            const QDBusMessage state = Call(item, "org.a11y.atspi.Accessible", "GetState", {});
            const auto words =
                qdbus_cast<QList<uint>>(state.arguments().value(0).value<QDBusArgument>());
            constexpr uint kSelected = 23; // ATSPI_STATE_SELECTED
            if (words.size() == 2 && (words[kSelected / 32] & (1u << (kSelected % 32)))) {
                selected.append(ReadAt(item, "Name"));
            }
        }
        return selected;
    }

private:
    QDBusMessage Call(const QString& path, const char* face, const char* method,
                      const QVariantList& arguments) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            m_program, path, QString::fromLatin1(face), QString::fromLatin1(method));
        message.setArguments(arguments);
        QDBusPendingCall call = m_bus.asyncCall(message);
        if (!QTest::qWaitFor([&] { return call.isFinished(); }, 5000)) {
            return {};
        }
        return call.reply();
    }
    QString ReadAt(const QString& path, const char* property,
                   const char* face = "org.a11y.atspi.Accessible") {
        const QDBusMessage reply = Call(path, "org.freedesktop.DBus.Properties", "Get",
                                        {QString::fromLatin1(face), QString::fromLatin1(property)});
        return reply.arguments().value(0).value<QDBusVariant>().variant().toString();
    }
    // The object path of a child, from its (service, path) reference.
    QString ChildPath(const QString& path, int index) {
        const QDBusMessage reply =
            Call(path, "org.a11y.atspi.Accessible", "GetChildAtIndex", {QVariant(index)});
        const QDBusArgument reference = reply.arguments().value(0).value<QDBusArgument>();
        QString service;
        QDBusObjectPath child;
        reference.beginStructure();
        reference >> service >> child;
        reference.endStructure();
        return child.path();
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
    void Press(const std::vector<KeySym>& keys) {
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

    // Lets the program take the keys pressed so far and act on them; for keys that must do
    // nothing, whose effect cannot be waited for.
    void Settle() {
        XSync(m_x, False);
        QTest::qWait(300);
    }

    // Opens the sheet as OpenSheet does and gives it the keyboard, as a window manager does
    // for a new dialog (Xvfb runs none).
    std::unique_ptr<CDriverSheet> OpenActiveSheet(CDriverUIApp& app, const PageCatalog& catalog) {
        std::unique_ptr<CDriverSheet> sheet = OpenSheet(app, catalog);
        if (!sheet) {
            return nullptr;
        }
        sheet->activateWindow();
        return QTest::qWaitForWindowActive(sheet.get()) ? std::move(sheet) : nullptr;
    }

    // Presses `keys` and waits until the focus has moved off the widget that had it.
    QWidget* PressAndFollowFocus(const std::vector<KeySym>& keys) {
        QWidget* before = QApplication::focusWidget();
        Press(keys);
        (void)QTest::qWaitFor([&] { return QApplication::focusWidget() != before; }, 3000);
        return QApplication::focusWidget();
    }

    // Tab (or Shift+Tab) until `target` has the focus; false when it never gets it.
    bool TabTo(QWidget* target, bool forward = true) {
        for (int i = 0; i < 80 && !target->hasFocus(); ++i) {
            if (forward) {
                PressAndFollowFocus({XK_Tab});
            } else {
                PressAndFollowFocus({XK_Shift_L, XK_Tab});
            }
        }
        return target->hasFocus();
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

    // A drop-down list reads as its label and its current item, and stays current whichever
    // way the item changes: a typed letter, the mouse, the program, Undo.
    void listsReadAsTheirLabelAndTheirCurrentItem() {
        ScreenReaderEnd reader;
        if (!reader.Join() || !QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000)) {
            QSKIP("no accessibility bus on this machine (at-spi2-core)");
        }
        CDriverUIApp app;
        const PageCatalog catalog = MakeDriverPageCatalog();
        std::unique_ptr<CDriverSheet> sheet = OpenActiveSheet(app, catalog);
        QVERIFY(sheet);
        QVERIFY(Handshake(reader));
        sheet->Tabs()->setCurrentIndex(1);
        auto* size = sheet->findChild<QComboBox*>("paperSizeCombo");
        QVERIFY(size);
        const QString received = size->currentText();
        const auto readsAsShown = [&](const char* step) {
            QCOMPARE(reader.Read(size, "Name"), QStringLiteral("Paper Size"));
            QVERIFY2(reader.TextOf(size) == size->currentText(), step);
            QVERIFY2(reader.SelectedItemsOf(size) == QStringList{size->currentText()}, step);
        };

        readsAsShown("as the page shows it");
        if (QTest::currentTestFailed()) {
            return;
        }
        size->setFocus(Qt::TabFocusReason);
        Press({XK_f});
        QTRY_VERIFY_WITH_TIMEOUT(size->currentText().startsWith(QLatin1String("Folio")), 3000);
        readsAsShown("chosen by a typed letter");
        if (QTest::currentTestFailed()) {
            return;
        }

        // The mouse: open the list, click the item below the current one.
        const auto click = [this](QPoint at) {
            XTestFakeMotionEvent(m_x, -1, at.x(), at.y(), CurrentTime);
            XTestFakeButtonEvent(m_x, 1, True, CurrentTime);
            XTestFakeButtonEvent(m_x, 1, False, CurrentTime);
            XFlush(m_x);
        };
        click(size->mapToGlobal(size->rect().center()));
        QTRY_VERIFY_WITH_TIMEOUT(size->view()->isVisible(), 3000);
        const QModelIndex below = size->model()->index(size->currentIndex() + 1, 0);
        const QString belowText = below.data().toString();
        QTest::qWait(200); // the list opens animated on some styles
        click(size->view()->viewport()->mapToGlobal(size->view()->visualRect(below).center()));
        QTRY_COMPARE_WITH_TIMEOUT(size->currentText(), belowText, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!size->view()->isVisible(), 3000);
        readsAsShown("chosen with the mouse");
        if (QTest::currentTestFailed()) {
            return;
        }

        // The program, with the list's signals held as a page holds them while it fills.
        {
            const QSignalBlocker quiet(size);
            size->setCurrentIndex(size->findText(QStringLiteral("A5"), Qt::MatchStartsWith));
        }
        readsAsShown("set by the program");
        if (QTest::currentTestFailed()) {
            return;
        }

        Press({XK_Alt_L, XK_u});
        QTRY_COMPARE_WITH_TIMEOUT(size->currentText(), received, 3000);
        readsAsShown("put back by Undo");
    }

    // Ctrl+Tab and Ctrl+Shift+Tab change the tab from every control of every page, from the
    // tab bar and from OK, Cancel and Help.
    void ctrlTabChangesTheTabFromEveryControl() {
        CDriverUIApp app;
        const PageCatalog catalog = MakeDriverPageCatalog();
        std::unique_ptr<CDriverSheet> sheet = OpenActiveSheet(app, catalog);
        QVERIFY(sheet);
        const int count = sheet->Tabs()->count();
        QStringList stuck;
        for (int page = 0; page < count; ++page) {
            sheet->Tabs()->setCurrentIndex(page);
            for (QWidget* stop : FocusStops(*sheet)) {
                const std::pair<std::vector<KeySym>, int> moves[] = {
                    {{XK_Control_L, XK_Tab}, (page + 1) % count},
                    {{XK_Control_L, XK_Shift_L, XK_Tab}, (page + count - 1) % count},
                };
                for (const auto& [keys, expected] : moves) {
                    sheet->Tabs()->setCurrentIndex(page);
                    stop->setFocus(Qt::OtherFocusReason);
                    Press(keys);
                    if (!QTest::qWaitFor([&] { return sheet->ActiveIndex() == expected; }, 1000)) {
                        stuck.append(QStringLiteral("%1 on %2 (to %3)")
                                         .arg(stop->objectName(), sheet->Tabs()->tabText(page))
                                         .arg(expected));
                    }
                }
            }
        }
        QVERIFY2(stuck.isEmpty(), qPrintable(stuck.join(QStringLiteral("; "))));
    }

    // An Alt+letter that is no mnemonic changes nothing, in a list or in a text field; a
    // mnemonic still goes to its control.
    void anAltLetterThatIsNoMnemonicDoesNothing() {
        CDriverUIApp app;
        const PageCatalog catalog = MakeDriverPageCatalog();
        std::unique_ptr<CDriverSheet> sheet = OpenActiveSheet(app, catalog);
        QVERIFY(sheet);
        const struct {
            const char* control;
            KeySym letter;
        } cases[] = {
            {"colorCombo", XK_g},
            {"watermarkCombo", XK_d},
            {"copiesEdit", XK_z},
        };
        for (const auto& [name, letter] : cases) {
            auto* control = sheet->findChild<QWidget*>(name);
            QVERIFY(control);
            control->setFocus(Qt::TabFocusReason);
            Settle(); // leaving the control before wrote what it shows
            const DriverDevMode received = app.WorkingRecord();
            const QString before = qobject_cast<QComboBox*>(control)
                                       ? qobject_cast<QComboBox*>(control)->currentText()
                                       : qobject_cast<QLineEdit*>(control)->text();
            Press({XK_Alt_L, letter});
            Settle();
            const QString after = qobject_cast<QComboBox*>(control)
                                      ? qobject_cast<QComboBox*>(control)->currentText()
                                      : qobject_cast<QLineEdit*>(control)->text();
            QVERIFY2(after == before, name);
            QVERIFY2(control->hasFocus(), name);
            QVERIFY2(app.WorkingRecord() == received, name);
        }
        auto* landscape = sheet->findChild<QWidget*>("landscapeRadio");
        Press({XK_Alt_L, XK_l});
        QTRY_VERIFY_WITH_TIMEOUT(landscape->hasFocus(), 3000);
        Press({XK_Alt_L, XK_p});
        QTRY_VERIFY_WITH_TIMEOUT(sheet->findChild<QWidget*>("portraitRadio")->hasFocus(), 3000);

        // In Edit Watermark, over the profile name: the name and the profile stay.
        auto* watermarks = sheet->findChild<QComboBox*>("watermarkCombo");
        watermarks->setFocus(Qt::TabFocusReason);
        Press({XK_d}); // a plain letter does choose
        QTRY_COMPARE_WITH_TIMEOUT(watermarks->currentText(), QStringLiteral("DRAFT"), 3000);
        QString nameAfterAltA;
        QString recordAfterAltA;
        WhenModalRuns<CWatermarkDlg>([&](CWatermarkDlg& dialog) {
            auto* name = dialog.findChild<QLineEdit*>("nameEdit");
            if (name && QTest::qWaitFor([&] { return name->hasFocus(); }, 3000)) {
                Press({XK_Alt_L, XK_a});
                Settle();
                nameAfterAltA = name->text();
                recordAfterAltA =
                    QString::fromStdString(app.WorkingRecord().GetText(Field::dmWatermarkName));
            }
            dialog.reject();
        });
        Press({XK_Alt_L, XK_e});
        QTRY_VERIFY_WITH_TIMEOUT(!nameAfterAltA.isEmpty(), 5000);
        QCOMPARE(nameAfterAltA, QStringLiteral("DRAFT"));
        QCOMPARE(recordAfterAltA, QStringLiteral("DRAFT"));
    }

    // Tab runs tab bar, the page's controls, Undo, OK, Cancel, Help and back to the tab bar;
    // Shift+Tab the same way back.
    void tabFollowsTheWindow() {
        CDriverUIApp app;
        const PageCatalog catalog = MakeDriverPageCatalog();
        std::unique_ptr<CDriverSheet> sheet = OpenActiveSheet(app, catalog);
        QVERIFY(sheet);
        QTabBar* bar = sheet->Tabs()->tabBar();
        QTRY_VERIFY_WITH_TIMEOUT(bar->hasFocus(), 3000); // where the sheet opens the focus
        for (int index = 0; index < sheet->Tabs()->count(); ++index) {
            sheet->Tabs()->setCurrentIndex(index);
            CDriverPage* page = sheet->Page(index);
            QVERIFY(page);
            const QString title = sheet->Tabs()->tabText(index);
            bar->setFocus(Qt::TabFocusReason);
            QList<QWidget*> forward;
            for (int i = 0; i < 80; ++i) {
                QWidget* next = PressAndFollowFocus({XK_Tab});
                if (next == bar || !next) {
                    break;
                }
                forward.append(next);
            }
            QList<QWidget*> expected;
            for (QWidget* stop : forward) {
                if (page->isAncestorOf(stop)) {
                    expected.append(stop);
                }
            }
            if (page->UndoButton()) {
                QVERIFY2(!expected.isEmpty() && expected.last() == page->UndoButton(),
                         qPrintable(title + ": " + Describe(forward)));
            }
            expected += {sheet->OkButton(), sheet->CancelButton(), sheet->HelpButton()};
            QVERIFY2(forward == expected, qPrintable(title + ": " + Describe(forward)));

            QList<QWidget*> backward;
            for (int i = 0; i < 80; ++i) {
                QWidget* next = PressAndFollowFocus({XK_Shift_L, XK_Tab});
                if (next == bar || !next) {
                    break;
                }
                backward.prepend(next);
            }
            QVERIFY2(backward == forward, qPrintable(title + " back: " + Describe(backward)));
        }
    }

    // The focus shows on OK (the default button), on an empty list and on a read-only text.
    void everyFocusStopShowsTheFocus() {
        CDriverUIApp app;
        const PageCatalog catalog = MakeDriverPageCatalog();
        std::unique_ptr<CDriverSheet> sheet = OpenActiveSheet(app, catalog);
        QVERIFY(sheet);
        const struct {
            int tab;
            const char* control;
        } cases[] = {
            {0, "okButton"},
            {8, "installedList"},
            {9, "versionText"},
        };
        for (const auto& [tab, name] : cases) {
            sheet->Tabs()->setCurrentIndex(tab);
            auto* control = sheet->findChild<QWidget*>(name);
            QVERIFY2(control, name);
            if (auto* list = qobject_cast<QListWidget*>(control)) {
                QCOMPARE(list->count(), 0);
            }
            // Away on the tab bar, then onto the control, both by the keyboard.
            QVERIFY2(TabTo(sheet->Tabs()->tabBar()), name);
            const QImage away = control->grab().toImage();
            QVERIFY2(TabTo(control), name);
            const QImage focused = control->grab().toImage();
            QVERIFY2(focused != away, name);
        }
    }

    // Undo that disables the focused control leaves the focus on the page, at the nearest
    // control that can take it.
    void undoKeepsTheFocusOnThePage() {
        CDriverUIApp app;
        const PageCatalog catalog = MakeDriverPageCatalog();
        std::unique_ptr<CDriverSheet> sheet = OpenActiveSheet(app, catalog);
        QVERIFY(sheet);
        sheet->Tabs()->setCurrentIndex(4);
        CDriverPage* page = sheet->Page(4);
        auto* nup = sheet->findChild<QCheckBox*>("nupCheck");
        auto* scale = sheet->findChild<QCheckBox*>("scaleToFitCheck");
        QVERIFY(page && nup && scale);
        QVERIFY(!nup->isChecked());
        nup->setFocus(Qt::TabFocusReason);
        Press({XK_space});
        QTRY_VERIFY_WITH_TIMEOUT(scale->isEnabled(), 3000);
        QVERIFY(TabTo(scale));
        Press({XK_Alt_L, XK_u});
        QTRY_VERIFY_WITH_TIMEOUT(!scale->isEnabled(), 3000);
        Settle();
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus && page->isAncestorOf(focus) && focus->isEnabled(),
                 qPrintable(Describe({focus})));
    }

    // Edit Watermark checks the profile name when it is saved, not when the field is left:
    // after New the empty name field can be left by Tab, Shift+Tab and a mnemonic.
    void editWatermarkChecksTheNameOnOkOnly() {
        CDriverUIApp app;
        const PageCatalog catalog = MakeDriverPageCatalog();
        std::unique_ptr<CDriverSheet> sheet = OpenActiveSheet(app, catalog);
        QVERIFY(sheet);
        auto* watermarks = sheet->findChild<QComboBox*>("watermarkCombo");
        watermarks->setFocus(Qt::TabFocusReason);
        Press({XK_d});
        QTRY_COMPARE_WITH_TIMEOUT(watermarks->currentText(), QStringLiteral("DRAFT"), 3000);
        UserDialogs::TakeShownMessages();

        QStringList left;
        QList<UserDialogs::Shown> whileLeaving;
        QList<UserDialogs::Shown> onOk;
        bool nameFocusedAfterOk = false;
        bool emptiedByNew = false;
        bool done = false;
        WhenModalRuns<CWatermarkDlg>([&](CWatermarkDlg& dialog) {
            auto* name = dialog.findChild<QLineEdit*>("nameEdit");
            auto* ok = dialog.findChild<QPushButton*>("okButton");
            if (name && ok && QTest::qWaitFor([&] { return name->hasFocus(); }, 3000)) {
                Press({XK_Alt_L, XK_n});
                emptiedByNew = QTest::qWaitFor(
                    [&] { return name->text().isEmpty() && name->hasFocus(); }, 3000);
                const std::vector<KeySym> ways[] = {
                    {XK_Tab}, {XK_Shift_L, XK_Tab}, {XK_Alt_L, XK_g}};
                for (const auto& keys : ways) {
                    name->setFocus(Qt::TabFocusReason);
                    QWidget* next = PressAndFollowFocus(keys);
                    left.append(next ? next->objectName() : QStringLiteral("<none>"));
                    Settle();
                    if (name->hasFocus()) {
                        left.last() += QStringLiteral(" then back");
                    }
                }
                whileLeaving = UserDialogs::TakeShownMessages();
                ok->setFocus(Qt::TabFocusReason);
                Press({XK_Return});
                Settle();
                onOk = UserDialogs::TakeShownMessages();
                nameFocusedAfterOk = name->hasFocus();
            }
            dialog.reject();
            done = true;
        });
        Press({XK_Alt_L, XK_e});
        QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
        QVERIFY(emptiedByNew);
        QCOMPARE(left.size(), 3);
        for (const QString& way : left) {
            QVERIFY2(!way.endsWith(QLatin1String("then back")) && way != "nameEdit",
                     qPrintable(left.join(", ")));
        }
        QVERIFY2(whileLeaving.isEmpty(), qPrintable(whileLeaving.value(0).text));
        QCOMPARE(onOk.size(), 1);
        QCOMPARE(onOk[0].text, QStringLiteral("Please enter a name for the watermark."));
        QVERIFY(nameFocusedAfterOk);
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
