#include "platform/forms/picture.h"

#include "platform/forms/errors.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

namespace forms {

Picture LoadPicture(const QString& name)
{
    if (name.isEmpty())
        return {};
    const QString path = platform::resolvePath(name);
    if (!QFileInfo(path).isFile())
        throw FormsError(FileNotFound, QStringLiteral("File not found: ") + name);
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        throw FormsError(InvalidPicture, QStringLiteral("Invalid picture: ") + name);
    return Picture(std::move(image));
}

void SavePicture(const Picture& picture, const QString& path)
{
    // Written beside the old file and renamed over it, so a failed write never
    // leaves half a bitmap where the old one was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || !picture.image().convertToFormat(QImage::Format_RGB888).save(&file, "BMP")
        || !file.commit())
        throw FormsError(PathNotFound, QStringLiteral("Cannot write ") + path);
}

} // namespace forms
