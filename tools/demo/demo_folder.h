#pragma once
// Makes a complete program folder for the demo: the plant database, every
// plant's pictures and documents, the slide-show pictures under PICS, the
// page artwork and documents, and the tutorial videos. The output is the same,
// byte for byte, on every run; a folder that is already complete is left
// alone.
#include <QString>
#include <QStringList>

namespace demo {

struct FolderOptions {
    bool videos = true;   // make the tutorial videos (needs ffmpeg)
    int threads = 0;      // worker threads; 0: one per core
};

struct FolderResult {
    bool ok = false;
    bool upToDate = false;     // nothing was done: the folder was complete
    int filesWritten = 0;
    QStringList messages;      // warnings and failures, one a line
};

// The file written last, holding the content version: its presence with the
// current version, and every file in place, mean the folder is complete.
inline constexpr char stampFileName[] = "demo-data.stamp";

FolderResult makeDemoFolder(const QString& folder, const FolderOptions& options = {});

// Every file the folder holds when complete, relative to it, '/' separated
// (videos only when asked for).
QStringList demoFolderFiles(bool withVideos);

// The path under PICS of a slide-show entry ("387AB\A1.JPG" -> "PICS/387AB/A1.JPG").
QString slidePicturePath(const char* entry);

} // namespace demo
