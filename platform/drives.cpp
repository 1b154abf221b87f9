/*
 * Turns the machine's mounted media into the drive letters D: to Z:. volumes() gathers the mount
 * points under /media, /run/media and /mnt, in that order and then by folder, and appends the
 * program folder unless it is already among them; a test list replaces all of this. mapDrives()
 * gives those volumes the letters, sets or clears every letter's root in the path resolver, and
 * keeps the result in the mapped() list. mappedDrive() looks only at that kept list, so it finds
 * nothing before mapDrives() has run.
 */
#include "platform/drives.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace platform {
namespace {

// Empty optional means the machine's volumes; any list set here, even an empty one, is returned as
// it stands.
std::optional<std::vector<Volume>>& testVolumes()
{
    static std::optional<std::vector<Volume>> volumes;
    return volumes;
}

// The drives of the last mapDrives() call; empty before the first.
std::vector<Drive>& mapped()
{
    static std::vector<Drive> drives;
    return drives;
}

// The place of a mount point among the folders where media are mounted, or -1.
int mediaFolderRank(const QString& mountPoint)
{
    // The trailing slash keeps the base folder itself (the mount point "/mnt") and look-alikes
    // such as "/mediafiles" out.
    static const QStringList bases = {QStringLiteral("/media/"), QStringLiteral("/run/media/"),
                                      QStringLiteral("/mnt/")};
    for (int i = 0; i < bases.size(); ++i)
        if (mountPoint.startsWith(bases[i]))
            return i;
    return -1;
}

bool holds(const QString& folder, const QString& path)
{
    // Matches on whole folder names: "/media/usb" holds "/media/usb/a" but not "/media/usb2/a". A
    // folder that already ends in '/' (the root) is not given a second one.
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

} // namespace

QString Drive::listText() const
{
    const QString name = QString(letter.toLower()) + u':';
    return label.isEmpty() ? name : name + QStringLiteral(" [") + label + u']';
}

std::vector<Volume> volumes()
{
    if (testVolumes())
        return *testVolumes();
    std::vector<std::pair<int, Volume>> media;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        const QString root = storage.rootPath();
        const int rank = mediaFolderRank(root);
        if (rank < 0 || !storage.isValid() || !storage.isReady())
            continue;
        QString label = storage.name();
        // With no volume name, the last part of the mount point stands in: "/run/media/ann/STICK"
        // gives "STICK".
        if (label.isEmpty())
            label = QFileInfo(root).fileName();
        media.push_back({rank, Volume{root, label}});
    }
    std::stable_sort(media.begin(), media.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.folder < b.second.folder;
    });
    std::vector<Volume> result;
    for (auto& m : media)
        result.push_back(std::move(m.second));
    const QString program = QDir(programFolder()).absolutePath();
    if (std::none_of(result.begin(), result.end(), [&](const Volume& v) { return v.folder == program; }))
        result.push_back(Volume{program, QFileInfo(program).fileName()});
    return result;
}

void setVolumesForTest(std::optional<std::vector<Volume>> volumes) { testVolumes() = std::move(volumes); }

std::vector<Drive> mapDrives()
{
    std::vector<Volume> list = volumes();
    // D to Z: 23 letters.
    constexpr size_t letters = 'Z' - 'D' + 1;
    // With 25 volumes, the first 22 keep D: to Y:, and the 25th, the last one, takes Z: in place
    // of the 23rd.
    if (list.size() > letters) {
        // The last volume (the program folder) keeps the last letter.
        Volume last = list.back();
        list.resize(letters);
        list.back() = std::move(last);
    }
    std::vector<Drive> drives;
    // Every letter is either set or cleared, so a letter mapped before but now without a volume
    // names no folder.
    for (char letter = 'D'; letter <= 'Z'; ++letter) {
        const size_t i = size_t(letter - 'D');
        if (i < list.size()) {
            drives.push_back(Drive{QChar(letter), list[i].folder, list[i].label});
            setDriveRoot(QChar(letter), list[i].folder);
        } else {
            clearDriveRoot(QChar(letter));
        }
    }
    mapped() = drives;
    return drives;
}

std::optional<Drive> mappedDrive(const QString& driveText)
{
    // "e: [LABEL]" gives "e:"; the letter is compared in upper case, as the drives store it.
    const QString name = driveText.left(2);
    if (name.size() != 2 || name[1] != u':')
        return std::nullopt;
    for (const Drive& d : mapped())
        if (d.letter == name[0].toUpper())
            return d;
    return std::nullopt;
}

int currentDriveIndex(const std::vector<Drive>& drives)
{
    const QString current = QDir::currentPath();
    int best = 0;
    // Starting below any length, so the first drive that holds the current folder is taken even
    // when its folder is short.
    qsizetype deepest = -1;
    for (size_t i = 0; i < drives.size(); ++i) {
        const QString folder = QDir(drives[i].folder).absolutePath();
        // Strictly longer only: between two drives with folders of the same length, the earlier
        // one stays.
        if (holds(folder, current) && folder.size() > deepest) {
            deepest = folder.size();
            best = int(i);
        }
    }
    return best;
}

} // namespace platform
