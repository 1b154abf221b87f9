/*
 * Calls the desktop portal's SetWallpaperURI over the session bus, then blocks in a local event
 * loop until one of three things happens: the request's Response arrives, an error reply comes
 * back, or the deadline passes. RequestResponse subscribes to the Response signal of one request
 * path at a time and records the answer. setWallpaperThroughPortal points it at the path it
 * predicts before sending the call, and re-points it if the reply names another path. The loop,
 * the listener, the call watcher and the timer all live on the stack of that one call.
 */
#include "platform/wallpaper_portal.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEventLoop>
#include <QObject>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

namespace platform {
namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

// Waits for the Response of one request object.
class RequestResponse : public QObject {
    Q_OBJECT
public:
    RequestResponse(QDBusConnection bus, QEventLoop& loop) : bus_(std::move(bus)), loop_(loop) {}
    // Disconnects from the bus before the object goes away, so no Response reaches a destroyed
    // receiver.
    ~RequestResponse() override { listen(QString()); }

    // Listens to the request at this path (none: stops listening).
    void listen(const QString& path)
    {
        // This also makes re-pointing to the path already listened to a no-op, so the signal is
        // never connected twice.
        if (path == path_)
            return;
        if (!path_.isEmpty())
            bus_.disconnect(portalService, path_, requestInterface, QStringLiteral("Response"), this,
                            SLOT(response(uint, QVariantMap)));
        path_ = path;
        if (!path_.isEmpty())
            bus_.connect(portalService, path_, requestInterface, QStringLiteral("Response"), this,
                         SLOT(response(uint, QVariantMap)));
    }

    bool answered = false;
    // Stays non-zero until a Response arrives, so an unanswered request never counts as success.
    uint code = 2;

public Q_SLOTS:
    void response(uint c, const QVariantMap&)
    {
        answered = true;
        code = c;
        // Ends the exec in setWallpaperThroughPortal.
        loop_.quit();
    }

private:
    QDBusConnection bus_;
    QEventLoop& loop_;
    QString path_;
};

} // namespace

bool setWallpaperThroughPortal(const QString& picturePath, QDeadlineTimer deadline)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(portalService))
        return false;

    // The request object's path is known before the call (the sender's name
    // and a token of ours), so its Response cannot come before we listen.
    const QString token = QStringLiteral("kalvera%1").arg(QRandomGenerator::global()->generate());
    // The unique bus name without its leading colon, with dots turned into underscores: ':1.42'
    // becomes '1_42'.
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    const QString expected = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);

    QEventLoop loop;
    RequestResponse request(bus, loop);
    request.listen(expected);

    QDBusMessage call = QDBusMessage::createMethodCall(portalService, QStringLiteral("/org/freedesktop/portal/desktop"),
                                                       QStringLiteral("org.freedesktop.portal.Wallpaper"),
                                                       QStringLiteral("SetWallpaperURI"));
    QVariantMap options;
    options.insert(QStringLiteral("handle_token"), token);
    options.insert(QStringLiteral("show-preview"), false);
    options.insert(QStringLiteral("set-on"), QStringLiteral("both"));
    // The arguments are an empty parent-window identifier, the picture as a file URL, and the
    // options.
    call << QString() << QUrl::fromLocalFile(picturePath).toString() << options;

    bool refused = false;
    QDBusPendingCallWatcher watcher(bus.asyncCall(call, int(std::max<qint64>(1, deadline.remainingTime()))));
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, [&] {
        const QDBusPendingReply<QDBusObjectPath> reply = watcher;
        // An error reply ends the wait at once. Success only means the request was accepted, so
        // the loop keeps running until the Response.
        if (reply.isError()) {
            refused = true;
            loop.quit();
        } else {
            // An older portal names a request object of its own.
            request.listen(reply.value().path());
        }
    });
    QTimer timeUp;
    timeUp.setSingleShot(true);
    QObject::connect(&timeUp, &QTimer::timeout, &loop, &QEventLoop::quit);
    // A negative remaining time is clamped to 0.
    timeUp.start(int(std::max<qint64>(0, deadline.remainingTime())));
    // A quit() made before exec() would not stop a later exec, so an outcome that is already
    // settled skips the loop.
    if (!request.answered && !refused)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // A refusal or a timeout leaves answered false, and a Response with any non-zero code counts
    // as not set.
    return request.answered && request.code == 0;
}

} // namespace platform

#include "wallpaper_portal.moc"
