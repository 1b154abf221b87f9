#include "common/wallpaper.h"

#include "platform/desktop.h"
#include "platform/forms/controls.h"
#include "platform/paths.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString programFolderWallpaper()
{
    return QDir(platform::programFolder()).filePath(QStringLiteral("wallpaper.bmp"));
}

QString userDataWallpaper()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("wallpaper.bmp"));
}

} // namespace

QString WallpaperPath() { return programFolderWallpaper(); }

void SetDesktopWallpaper(forms::Image& picture)
{
    // A control without a picture has nothing to write; the desktop is left alone.
    if (picture.picture().isEmpty())
        return;
    // The picture itself, whatever size the page decoded it at to show it.
    const forms::Picture& shown = picture.picture();
    QString path = programFolderWallpaper();
    try {
        forms::SavePictureAtOwnSize(shown, path);
    } catch (const forms::FormsError&) {
        path = userDataWallpaper();
        try {
            forms::SavePictureAtOwnSize(shown, path);
        } catch (const forms::FormsError&) {
            return;
        }
    }
    platform::desktop().setWallpaper(path);
}
