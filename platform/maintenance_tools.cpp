/*
 * Picks a maintenance tool for a task and starts it. Each task has an ordered list of candidate
 * commands, each tagged with the desktops it suits. nearestTool makes two passes over that list:
 * first the entries for the current desktops, then all the others. startMaintenanceTool supplies
 * the real desktop names and a PATH lookup.
 */
#include "platform/maintenance_tools.h"

#include "platform/desktop.h"
#include "platform/drives.h"

#include <QStandardPaths>
#include <vector>

namespace platform {
namespace {

// A list's order is its priority: within each pass, the earlier installed entry wins.
struct Candidate {
    QStringList desktops;       // upper case; empty: meant for none in particular
    ToolCommand command;
};

const std::vector<Candidate>& candidates(MaintenanceTask task)
{
    static const std::vector<Candidate> diskUtility = {
        {{"GNOME", "UNITY", "BUDGIE", "CINNAMON", "MATE", "XFCE", "LXDE", "LXQT", "PANTHEON"},
         {"gnome-disks", {}}},
        {{"KDE"}, {"partitionmanager", {}}},
    };
    static const std::vector<Candidate> screenSaver = {
        {{"GNOME", "UNITY", "BUDGIE"}, {"gnome-control-center", {"power"}}},
        {{"CINNAMON"}, {"cinnamon-settings", {"screensaver"}}},
        {{"MATE"}, {"mate-screensaver-preferences", {}}},
        {{"XFCE"}, {"xfce4-screensaver-preferences", {}}},
        {{"XFCE"}, {"xfce4-power-manager-settings", {}}},
        {{"KDE"}, {"kcmshell6", {"kcm_screenlocker"}}},
        {{"KDE"}, {"kcmshell5", {"kcm_screenlocker"}}},
        {{"LXQT"}, {"lxqt-config-powermanagement", {}}},
        {{}, {"xscreensaver-settings", {}}},
        {{}, {"xscreensaver-demo", {}}},
    };
    // Defragment and CheckDisks both fall through to the disk-utility list.
    return task == MaintenanceTask::ScreenSaverSettings ? screenSaver : diskUtility;
}

bool installedOnThisMachine(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

} // namespace

std::optional<ToolCommand> nearestTool(MaintenanceTask task, const QString& desktopNames,
                                       const std::function<bool(const QString&)>& installed)
{
    // "ubuntu:GNOME" becomes {"UBUNTU", "GNOME"}. An empty variable gives no names, so only the
    // second pass can match.
    const QStringList desktops = desktopNames.toUpper().split(u':', Qt::SkipEmptyParts);
    const auto forThisDesktop = [&](const Candidate& c) {
        for (const QString& d : desktops)
            if (c.desktops.contains(d.trimmed()))
                return true;
        return false;
    };
    // On XFCE without xfce4-screensaver-preferences, xfce4-power-manager-settings is taken before
    // any xscreensaver entry.
    for (bool ownDesktop : {true, false})
        for (const Candidate& c : candidates(task))
            if (forThisDesktop(c) == ownDesktop && installed(c.command.program))
                return c.command;
    return std::nullopt;
}

bool startMaintenanceTool(MaintenanceTask task)
{
    const auto tool = nearestTool(task, qEnvironmentVariable("XDG_CURRENT_DESKTOP"), installedOnThisMachine);
    // When no tool is found, the desktop is never asked to start anything.
    return tool && desktop().startProgram(tool->program, tool->arguments);
}

bool startDefragmenter(const QString& driveText)
{
    // The drive text only decides whether to go on; it never reaches the command.
    if (!mappedDrive(driveText))
        return false;
    return startMaintenanceTool(MaintenanceTask::Defragment);
}

} // namespace platform
