#pragma once
// The tutorial videos: short MPEG-1 clips made with ffmpeg, when this machine
// has it. Each shows its title over a landscape, fading in and out, with a
// quiet voice-like sound track.
#include "folder_files.h"

#include <QString>

namespace demo {

// The ffmpeg on the search path, or an empty text.
QString findFfmpeg();

// Makes the video file.name under folder. False, with the reason, on failure.
bool makeTutorialVideo(const QString& ffmpeg, const FolderFile& file, const QString& folder, QString* error);

} // namespace demo
