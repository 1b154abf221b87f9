// The wallpaper through the desktop portal, on a private session bus with a
// stand-in portal: only the request's Response with code 0 counts as done;
// otherwise the desktop's own setting is made (here a stand-in gsettings on
// the path), and the whole step holds the caller for about a second at most.
#include "platform/desktop.h"
#include "support/fixtures.h"

#include <QDBusConnection>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QVariantMap>
#include <gtest/gtest.h>

namespace {

// How the stand-in portal answers SetWallpaperURI.
enum class Answer { Done, Cancelled, NoResponse, Refused, LateDone };

class StandInPortal : public QDBusVirtualObject {
public:
    explicit StandInPortal(QDBusConnection bus) : bus_(std::move(bus)) {}
    Answer answer = Answer::Done;
    QStringList uris;
    QString token;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& m, const QDBusConnection&) override
    {
        if (m.member() != QLatin1String("SetWallpaperURI"))
            return false;
        uris << m.arguments().value(1).toString();
        const QVariantMap options = qdbus_cast<QVariantMap>(m.arguments().value(2));
        token = options.value(QStringLiteral("handle_token")).toString();
        if (answer == Answer::Refused) {
            bus_.send(m.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.Failed"), "no"));
            return true;
        }
        QString sender = m.service().mid(1);
        sender.replace(u'.', u'_');
        const QString handle = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
        bus_.send(m.createReply(QVariant::fromValue(QDBusObjectPath(handle))));
        if (answer == Answer::NoResponse)
            return true;
        const uint code = answer == Answer::Cancelled ? 1 : 0;
        QTimer::singleShot(answer == Answer::LateDone ? 10000 : 20, [bus = bus_, handle, code] {
            QDBusMessage signal = QDBusMessage::createSignal(handle, QStringLiteral("org.freedesktop.portal.Request"),
                                                             QStringLiteral("Response"));
            signal << code << QVariantMap();
            QDBusConnection(bus).send(signal);
        });
        return true;
    }

private:
    QDBusConnection bus_;
};

class WallpaperPortal : public ::testing::Test {
protected:
    // One private bus for the whole executable: the program's session bus
    // connection is made once.
    static void SetUpTestSuite()
    {
        busFolder_ = new testing_support::ScratchFolder;
        const QString config = busFolder_->write("bus.conf", QStringLiteral(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
            "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">"
            "<busconfig><type>session</type><listen>unix:dir=%1</listen><auth>EXTERNAL</auth>"
            "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
            "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>").arg(busFolder_->path()).toUtf8());
        daemon_ = new QProcess;
        daemon_->start(QStringLiteral("dbus-daemon"), {"--config-file=" + config, "--nofork", "--print-address=1"});
        ASSERT_TRUE(daemon_->waitForReadyRead(5000)) << "dbus-daemon did not start (tools/install-deps)";
        const QByteArray address = daemon_->readLine().trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        portalBus_ = new QDBusConnection(QDBusConnection::connectToBus(QString::fromUtf8(address), "stand-in portal"));
        ASSERT_TRUE(portalBus_->isConnected());
        portal_ = new StandInPortal(*portalBus_);
        ASSERT_TRUE(portalBus_->registerVirtualObject("/org/freedesktop/portal/desktop", portal_));
    }
    static void TearDownTestSuite()
    {
        QDBusConnection::disconnectFromBus("stand-in portal");
        delete portal_;
        delete portalBus_;
        daemon_->kill();
        daemon_->waitForFinished();
        delete daemon_;
        delete busFolder_;
    }
    void SetUp() override
    {
        // The desktop's own setting: a gsettings of ours that writes down its calls.
        record_ = bin_.file("gsettings-calls");
        const QString script = bin_.write("gsettings", "#!/bin/sh\necho \"$@\" >> '" + record_.toUtf8() + "'\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        oldPath_ = qgetenv("PATH");
        oldDesktop_ = qgetenv("XDG_CURRENT_DESKTOP");
        qputenv("PATH", bin_.path().toLocal8Bit() + ":/usr/bin:/bin");
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
        portal_->uris.clear();
    }
    void TearDown() override
    {
        qputenv("PATH", oldPath_);
        qputenv("XDG_CURRENT_DESKTOP", oldDesktop_);
        portalBus_->unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }
    void portalAnswers(Answer a)
    {
        portal_->answer = a;
        ASSERT_TRUE(portalBus_->registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    }
    QByteArray desktopSettingCalls() const
    {
        QFile f(record_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Whether the stand-in gsettings was called so, waiting a while for it.
    bool settingMade(const QByteArray& call) const
    {
        for (int i = 0; i < 500 && !desktopSettingCalls().contains(call); ++i)
            QTest::qWait(20);
        return desktopSettingCalls().contains(call);
    }
    // Sets the wallpaper and says how long the caller was held.
    // The page is held about a second at most; a loaded machine (CI runs every
    // test at once, some under the sanitizers) can stretch that by seconds, so
    // the tests look for what a wait on the desktop would take: the bus's own
    // 25 s time-out, or no end at all.
    static constexpr qint64 heldAtMost = 6000;

    qint64 setWallpaper(bool* ok)
    {
        QElapsedTimer t;
        t.start();
        *ok = platform::desktop().setWallpaper(QStringLiteral("/program folder/wallpaper.bmp"));
        return t.elapsed();
    }

    testing_support::ScratchFolder bin_;
    QString record_;
    QByteArray oldPath_, oldDesktop_;
    static testing_support::ScratchFolder* busFolder_;
    static QProcess* daemon_;
    static QDBusConnection* portalBus_;
    static StandInPortal* portal_;
};

testing_support::ScratchFolder* WallpaperPortal::busFolder_ = nullptr;
QProcess* WallpaperPortal::daemon_ = nullptr;
QDBusConnection* WallpaperPortal::portalBus_ = nullptr;
StandInPortal* WallpaperPortal::portal_ = nullptr;

TEST_F(WallpaperPortal, DoneOnlyWhenTheResponseSaysSo)
{
    portalAnswers(Answer::Done);
    bool ok = false;
    EXPECT_LT(setWallpaper(&ok), heldAtMost);
    EXPECT_TRUE(ok);
    EXPECT_EQ(portal_->uris, QStringList{"file:///program folder/wallpaper.bmp"});
    EXPECT_FALSE(portal_->token.isEmpty());
    QTest::qWait(300);
    EXPECT_EQ(desktopSettingCalls(), QByteArray());     // nothing more to do
}

TEST_F(WallpaperPortal, OtherwiseTheDesktopsOwnSettingWithinAboutASecond)
{
    const struct { Answer answer; const char* what; } cases[] = {
        {Answer::Cancelled, "a Response that is not 0"},
        {Answer::NoResponse, "a request taken but never answered"},
        {Answer::LateDone, "a Response after the time allowed"},
        {Answer::Refused, "an error for the call"},
    };
    for (const auto& c : cases) {
        QFile::remove(record_);
        portalAnswers(c.answer);
        bool ok = false;
        const qint64 held = setWallpaper(&ok);
        EXPECT_LT(held, heldAtMost) << c.what;
        EXPECT_TRUE(ok) << c.what;
        EXPECT_EQ(portal_->uris.size(), 1) << c.what;
        // The setting's command goes on by itself after the page is free again.
        EXPECT_TRUE(settingMade("set org.gnome.desktop.background picture-uri file:///program folder/wallpaper.bmp\n"))
            << c.what;
        portalBus_->unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        portal_->uris.clear();
    }
}

TEST_F(WallpaperPortal, NoPortalGoesStraightToTheDesktopsOwnSetting)
{
    bool ok = false;
    EXPECT_LT(setWallpaper(&ok), heldAtMost);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(portal_->uris.isEmpty());
    EXPECT_TRUE(settingMade("picture-uri file:///program folder/wallpaper.bmp\n"));
}

} // namespace
