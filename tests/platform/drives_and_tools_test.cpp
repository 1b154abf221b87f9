// The drive letters D: to Z: over the volumes of the machine, and the choice
// of the maintenance tool for each task on each desktop.
#include "platform/drives.h"
#include "platform/maintenance_tools.h"
#include "platform/paths.h"
#include "support/fixtures.h"
#include "support/page_fixture.h"

#include <QDir>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using platform::MaintenanceTask;
using platform::ToolCommand;

class Drives : public testing_support::PageTest {
protected:
    // Each test gets a scratch folder whose subfolders stand in as volumes. A volume's folder need
    // not exist to get a letter, as the unwritten "program" folder shows.
    testing_support::ScratchFolder folder_;
};

// Letters go to the volumes in the order given, starting at D. A non-empty label shows in brackets
// after the lower-case letter; an empty label leaves the bare letter, as with "f:".
TEST_F(Drives, LettersGoInOrderToTheVolumesAndNameTheirFiles)
{
    folder_.write("disc/VIDEOS/intro.mpg", "MPEG");
    folder_.write("stick/notes.txt", "x");
    platform::setVolumesForTest(std::vector<platform::Volume>{
        {folder_.file("stick"), "STICK"}, {folder_.file("disc"), "KALVERA"}, {folder_.file("program"), ""}});
    const auto drives = platform::mapDrives();
    ASSERT_EQ(drives.size(), 3u);
    EXPECT_EQ(drives[0].listText(), "d: [STICK]");
    EXPECT_EQ(drives[1].listText(), "e: [KALVERA]");
    EXPECT_EQ(drives[2].listText(), "f:");
    // The letter and the rest of the path are matched without regard to case. Both spellings reach
    // disc/VIDEOS/intro.mpg through E:.
    EXPECT_TRUE(platform::fileExists("E:\\VIDEOS\\intro.mpg"));
    EXPECT_TRUE(platform::fileExists("e:\\videos\\INTRO.MPG"));
    // D: is the stick, which lacks the file; G: has no volume, so the path names nothing.
    EXPECT_FALSE(platform::fileExists("D:\\VIDEOS\\intro.mpg"));
    EXPECT_FALSE(platform::fileExists("G:\\VIDEOS\\intro.mpg"));
    // The drive is looked up by its list text as shown. C: lies below D and so is never mapped.
    EXPECT_EQ(platform::mappedDrive("e: [KALVERA]")->folder, folder_.file("disc"));
    EXPECT_FALSE(platform::mappedDrive("g:").has_value());
    EXPECT_FALSE(platform::mappedDrive("c: [system]").has_value());

    // A volume taken away takes its letter along.
    platform::setVolumesForTest(std::vector<platform::Volume>{{folder_.file("disc"), "KALVERA"}});
    // Mapping again reassigns the letters from D, so the disc moves from E: to D:.
    platform::mapDrives();
    EXPECT_TRUE(platform::fileExists("D:\\VIDEOS\\intro.mpg"));
    EXPECT_FALSE(platform::fileExists("E:\\VIDEOS\\intro.mpg"));
}

// D to Z gives 23 letters for 31 volumes. The first 22 unnamed folders take D to Y, the other 8
// get no letter, and the program folder, listed last, still takes Z.
TEST_F(Drives, TheProgramFolderKeepsTheLastLetterWhenThereAreMoreVolumesThanLetters)
{
    std::vector<platform::Volume> many;
    for (int i = 0; i < 30; ++i)
        many.push_back({folder_.file(QString::number(i)), {}});
    many.push_back({folder_.file("program"), "program"});
    platform::setVolumesForTest(many);
    const auto drives = platform::mapDrives();
    ASSERT_EQ(drives.size(), 23u);
    EXPECT_EQ(drives.front().letter, u'D');
    EXPECT_EQ(drives.back().letter, u'Z');
    EXPECT_EQ(drives.back().folder, folder_.file("program"));
}

TEST_F(Drives, TheMachinesVolumesEndWithTheProgramFolder)
{
    platform::setProgramFolderForTest(folder_.path());
    // These are the machine's real volumes. Every one but the last must lie under one of the usual
    // mount roots.
    const auto volumes = platform::volumes();
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes.back().folder, QDir(folder_.path()).absolutePath());
    for (size_t i = 0; i + 1 < volumes.size(); ++i) {
        const QString& f = volumes[i].folder;
        EXPECT_TRUE(f.startsWith("/media/") || f.startsWith("/run/media/") || f.startsWith("/mnt/"))
            << f.toStdString();
    }
}

TEST_F(Drives, TheStartingDriveHoldsTheCurrentFolder)
{
    const QString old = QDir::currentPath();
    QDir().mkpath(folder_.file("a/b"));
    QDir::setCurrent(folder_.file("a/b"));
    // E (the scratch folder) and F (its "a") both hold a/b; the deeper F is chosen, index 2. G
    // ("ab") shares only a string prefix with "a/b" and must not match.
    const std::vector<platform::Drive> drives = {
        {u'D', "/nowhere", {}}, {u'E', folder_.path(), {}}, {u'F', folder_.file("a"), {}}, {u'G', folder_.file("ab"), {}}};
    EXPECT_EQ(platform::currentDriveIndex(drives), 2);
    QDir::setCurrent(old);
    // When no drive holds the current folder, the first drive, index 0, is the answer.
    EXPECT_EQ(platform::currentDriveIndex({{u'D', "/nowhere", {}}}), 0);
}

TEST(MaintenanceTools, TheNearestInstalledToolForTheDesktop)
{
    // Each case gives a task, the desktop as a colon-separated list such as "ubuntu:GNOME", and
    // the programs taken as installed. The desktop's own tool is preferred, another desktop's
    // installed tool is the fallback, and no tool at all gives nullopt.
    struct Case {
        MaintenanceTask task;
        const char* desktop;
        QSet<QString> installed;
        std::optional<ToolCommand> expected;
    };
    const ToolCommand disks{"gnome-disks", {}};
    const ToolCommand kdeDisks{"partitionmanager", {}};
    const Case cases[] = {
        {MaintenanceTask::Defragment, "GNOME", {"gnome-disks", "partitionmanager"}, disks},
        {MaintenanceTask::Defragment, "KDE", {"gnome-disks", "partitionmanager"}, kdeDisks},
        {MaintenanceTask::CheckDisks, "KDE", {"gnome-disks"}, disks},          // another desktop's tool
        {MaintenanceTask::CheckDisks, "", {}, std::nullopt},
        {MaintenanceTask::ScreenSaverSettings, "ubuntu:GNOME", {"gnome-control-center"},
         ToolCommand{"gnome-control-center", {"power"}}},
        {MaintenanceTask::ScreenSaverSettings, "KDE", {"kcmshell5", "gnome-control-center"},
         ToolCommand{"kcmshell5", {"kcm_screenlocker"}}},
        {MaintenanceTask::ScreenSaverSettings, "XFCE", {"xfce4-power-manager-settings"},
         ToolCommand{"xfce4-power-manager-settings", {}}},
        {MaintenanceTask::ScreenSaverSettings, "X-Cinnamon", {"xscreensaver-settings"},
         ToolCommand{"xscreensaver-settings", {}}},
        {MaintenanceTask::ScreenSaverSettings, "GNOME", {"gnome-disks"}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto tool = platform::nearestTool(c.task, c.desktop,
                                                [&](const QString& p) { return c.installed.contains(p); });
        EXPECT_EQ(tool, c.expected) << c.desktop << " " << int(c.task);
    }
}

} // namespace
