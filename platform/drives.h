#pragma once
// The drive letters of the program's data. The program looks for its disc on
// the letters D: to Z:; here those letters stand, in order, for the volumes a
// user of this machine would put a disc or a stick in: the removable media and
// mount points under /media, /run/media and /mnt, then the program folder
// itself (which is where the demo data's VIDEOS folder lies). Each mapped
// letter is known to the path resolver, so "E:\VIDEOS\intro.mpg" names a
// file below the volume that E: stands for. Tests replace the list.
#include <QChar>
#include <QString>
#include <optional>
#include <vector>

namespace platform {

struct Volume {
    QString folder;     // where the volume is mounted
    QString label;      // its name, or empty
};

struct Drive {
    QChar letter;       // 'D' to 'Z'
    QString folder;
    QString label;
    // As a drive list shows it: "e: [LABEL]", or "e:" without a label.
    QString listText() const;
};

// The volumes in the order the letters go to them.
std::vector<Volume> volumes();
// Tests: these volumes instead of the machine's (nullopt: the machine's again).
void setVolumesForTest(std::optional<std::vector<Volume>> volumes);

// Reads the volumes as they are mounted now, gives them the letters D: onward
// (volumes past Z: get none, but the program folder always keeps one), tells
// the path resolver and returns the drives. Letters without a volume name no
// folder afterwards.
std::vector<Drive> mapDrives();

// The mapped drive that a drive list's text ("e: [LABEL]", "E:", ...) names
// by its first two characters, or none.
std::optional<Drive> mappedDrive(const QString& driveText);

// Of the drives, the index of the one that holds the current folder (the
// deepest one where several do), or 0.
int currentDriveIndex(const std::vector<Drive>& drives);

} // namespace platform
