#pragma once
// The maintenance tools the video page offers. This system has no disk
// defragmenter, no ScanDisk and no display-settings applet; each task starts
// the nearest tool the desktop has, where one is installed, and otherwise
// nothing happens:
//  - defragmenting a drive and checking the drives open the desktop's disk
//    utility, which changes nothing by itself (no tool that writes to a
//    mounted disk is ever started);
//  - the screen-saver settings open the desktop's screen-saver or power
//    settings.
// Tools start through the desktop (platform/desktop.h) as a program and an
// argument list, never through a shell, and the program does not wait.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform {

enum class MaintenanceTask { Defragment, CheckDisks, ScreenSaverSettings };

struct ToolCommand {
    QString program;
    QStringList arguments;
    bool operator==(const ToolCommand&) const = default;
};

// The tool for the task: the first installed of those meant for one of the
// desktops named (as in XDG_CURRENT_DESKTOP, "ubuntu:GNOME"), else the first
// installed of the others, else none.
std::optional<ToolCommand> nearestTool(MaintenanceTask task, const QString& desktopNames,
                                       const std::function<bool(const QString& program)>& installed);

// Starts the nearest tool of this machine for the task; false when there is
// none or it could not be started.
bool startMaintenanceTool(MaintenanceTask task);

// The defragmenter on the drive a drive list shows ("e: [LABEL]"): only a
// drive of the program's drive letters counts (platform/drives.h), and the
// drive itself goes into no command. False when the drive is not one of them
// or no tool started.
bool startDefragmenter(const QString& driveText);

} // namespace platform
