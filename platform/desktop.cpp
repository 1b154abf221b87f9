#include "platform/desktop.h"

#include "platform/wallpaper_portal.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {
namespace {

// How long setting the wallpaper may hold the page: the portal's answer and
// what the desktop's own setting needs to know after it, together.
constexpr int wallpaperTimeMs = 1000;
// What the portal may take of it.
constexpr int portalTimeMs = 700;

// Runs a short desktop command with an argument list (no shell); false when
// it is not installed, fails or does not finish before the deadline.
bool run(const QString& program, const QStringList& arguments, QDeadlineTimer deadline,
         QByteArray* output = nullptr)
{
    if (deadline.hasExpired() || QStandardPaths::findExecutable(program).isEmpty())
        return false;
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(int(std::max<qint64>(1, deadline.remainingTime())))) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    if (output)
        *output = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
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

// The desktop's own settings are made by commands that go on by themselves:
// however slow the machine, they do not hold the page.
bool setForGnome(const QString& path)
{
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (gsettings.isEmpty())
        return false;
    const QString uri = QUrl::fromLocalFile(path).toString();
    const QString schema = QStringLiteral("org.gnome.desktop.background");
    const bool ok = startQuietly(gsettings, {"set", schema, "picture-uri", uri});
    // Newer desktops show a second picture in their dark style.
    startQuietly(gsettings, {"set", schema, "picture-uri-dark", uri});
    return ok;
}

bool setForXfce(const QString& path, QDeadlineTimer deadline)
{
    // Which monitors and workspaces keep a picture: asked, within the time left.
    QByteArray listing;
    if (!run(QStringLiteral("xfconf-query"), {"-c", "xfce4-desktop", "-l"}, deadline, &listing))
        return false;
    const QString xfconf = QStandardPaths::findExecutable(QStringLiteral("xfconf-query"));
    bool any = false;
    for (const QByteArray& line : listing.split('\n')) {
        const QString property = QString::fromUtf8(line.trimmed());
        if (property.endsWith(QLatin1String("/last-image")))
            any |= startQuietly(xfconf, {"-c", "xfce4-desktop", "-p", property, "-s", path});
    }
    return any;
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
        const QDeadlineTimer deadline(wallpaperTimeMs);
        // Done only when the portal's Response says so; otherwise the desktop's own setting.
        if (setWallpaperThroughPortal(bitmapPath, QDeadlineTimer(std::min<qint64>(portalTimeMs, deadline.remainingTime()))))
            return true;
        const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toUpper();
        if (desktop.contains(QLatin1String("XFCE")))
            return setForXfce(bitmapPath, deadline);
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
