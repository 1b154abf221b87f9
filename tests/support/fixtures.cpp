#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testing_support {

ScratchFolder::ScratchFolder() = default;

QString ScratchFolder::write(const QString& name, const QByteArray& bytes) const
{
    const QString path = file(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

} // namespace testing_support
