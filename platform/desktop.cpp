#include "platform/desktop.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QVariantMap>

namespace platform {
namespace {

// Runs a short desktop command with an argument list (no shell); false when
// it is not installed, fails or does not finish in time.
bool run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return false;
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    if (output)
        *output = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The desktop portal's wallpaper interface, where a portal answers.
bool setThroughPortal(const QString& path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()
        || !bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.portal.Desktop")))
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Wallpaper"), QStringLiteral("SetWallpaperURI"));
    QVariantMap options;
    options.insert(QStringLiteral("show-preview"), false);
    options.insert(QStringLiteral("set-on"), QStringLiteral("both"));
    call << QString() << QUrl::fromLocalFile(path).toString() << options;
    const QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool setForGnome(const QString& path)
{
    const QString uri = QUrl::fromLocalFile(path).toString();
    const QString schema = QStringLiteral("org.gnome.desktop.background");
    bool ok = run(QStringLiteral("gsettings"), {"set", schema, "picture-uri", uri});
    // Newer desktops show a second picture in their dark style.
    run(QStringLiteral("gsettings"), {"set", schema, "picture-uri-dark", uri});
    return ok;
}

bool setForXfce(const QString& path)
{
    QByteArray listing;
    if (!run(QStringLiteral("xfconf-query"), {"-c", "xfce4-desktop", "-l"}, &listing))
        return false;
    bool any = false;
    for (const QByteArray& line : listing.split('\n')) {
        const QString property = QString::fromUtf8(line.trimmed());
        if (property.endsWith(QLatin1String("/last-image")))
            any |= run(QStringLiteral("xfconf-query"), {"-c", "xfce4-desktop", "-p", property, "-s", path});
    }
    return any;
}

// Starts a program that goes on by itself, its output and errors to nowhere.
bool startQuietly(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.setProgram(program);
    p.setArguments(arguments);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    return p.startDetached();
}

class SystemDesktop : public Desktop {
public:
    bool openUrl(const QString& address) override
    {
        // The desktop's opener, else the system's browser; quietly, since
        // the program says nothing on standard error, nor lets them.
        for (const char* opener : {"xdg-open", "x-www-browser", "sensible-browser"}) {
            const QString program = QStandardPaths::findExecutable(QString::fromLatin1(opener));
            if (!program.isEmpty() && startQuietly(program, {address}))
                return true;
        }
        return false;
    }

    bool setWallpaper(const QString& bitmapPath) override
    {
        if (setThroughPortal(bitmapPath))
            return true;
        const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toUpper();
        if (desktop.contains(QLatin1String("XFCE")))
            return setForXfce(bitmapPath);
        if (desktop.contains(QLatin1String("GNOME")) || desktop.contains(QLatin1String("UNITY"))
            || desktop.contains(QLatin1String("BUDGIE")))
            return setForGnome(bitmapPath);
        return false;       // no desktop that keeps a wallpaper: nothing more happens
    }

    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        return startQuietly(program, arguments);
    }
};

Desktop* testDesktop = nullptr;

} // namespace

Desktop& desktop()
{
    static SystemDesktop system;
    return testDesktop ? *testDesktop : system;
}

void setDesktopForTest(Desktop* d) { testDesktop = d; }

} // namespace platform
