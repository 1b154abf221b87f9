#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>

namespace platform {
namespace {

QString& programFolderSetting()
{
    static QString folder;
    return folder;
}

std::map<QChar, QString>& driveRoots()
{
    static std::map<QChar, QString> roots;
    return roots;
}

bool hasDriveLetter(const QString& name)
{
    return name.size() >= 2 && name[1] == u':' && name[0].isLetter();
}

// The entry of folder whose name equals component without regard to case.
std::optional<QString> matchComponent(const QString& folder, const QString& component)
{
    QDir dir(folder);
    if (dir.exists(component))
        return component;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(component, Qt::CaseInsensitive) == 0)
            return entry;
    return std::nullopt;
}

} // namespace

QString programFolder()
{
    if (!programFolderSetting().isEmpty())
        return programFolderSetting();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolderForTest(const QString& folder) { programFolderSetting() = folder; }

void setDriveRoot(QChar letter, const QString& folder) { driveRoots()[letter.toUpper()] = folder; }
void clearDriveRoot(QChar letter) { driveRoots().erase(letter.toUpper()); }
void clearDriveRoots() { driveRoots().clear(); }

std::optional<QString> driveRoot(QChar letter)
{
    auto it = driveRoots().find(letter.toUpper());
    if (it == driveRoots().end())
        return std::nullopt;
    return it->second;
}

QString resolvePath(const QString& name)
{
    if (name.isEmpty())
        return {};
    QString rest = name;
    rest.replace(u'\\', u'/');
    QString base;
    if (hasDriveLetter(rest)) {
        const auto root = driveRoot(rest[0]);
        // An unknown drive: a path under a folder that cannot exist.
        base = root ? *root : QStringLiteral("/nonexistent-drive-") + rest[0].toUpper();
        rest = rest.mid(2);
    } else if (rest.startsWith(u'/')) {
        base = QStringLiteral("/");
    } else {
        base = QDir::currentPath();
    }
    QString path = base;
    const QStringList components = rest.split(u'/', Qt::SkipEmptyParts);
    for (const QString& component : components) {
        if (component == u"." )
            continue;
        if (component == u"..") {
            path = QFileInfo(path).path();
            continue;
        }
        const auto match = matchComponent(path, component);
        path = QDir(path).filePath(match ? *match : component);
    }
    return path;
}

bool fileExists(const QString& name)
{
    const QString path = resolvePath(name);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

std::optional<QByteArray> readWholeFile(const QString& name)
{
    QFile f(resolvePath(name));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

} // namespace platform
