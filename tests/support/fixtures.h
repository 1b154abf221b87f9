#pragma once
// Helpers shared by the tests: a scratch folder that is removed afterwards.
#include <QColor>
#include <QDateTime>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>
#include <vector>

namespace testing_support {

// A fresh empty folder for one test; removed when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    // Writes bytes to a file below the folder (sub-folders are made) and returns its path.
    QString write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
};

// The bytes of a picture file of one colour (format as Qt names it: "BMP", "JPEG", ...).
QByteArray pictureBytes(const QColor& colour, QSize size = QSize(64, 48), const char* format = "BMP");

// The bytes of a picture file of size in bands of colour (a JPEG unless
// another format is named), made in seconds at most however large: for
// pictures of tens of megapixels, made when a test runs.
QByteArray bandedPicture(QSize size, const char* format = "JPEG");

// Gives the file its modification time.
void setModified(const QString& path, const QDateTime& when);

// What may stand in a picture's place in a damaged program folder: JPEGs
// whose frame header claims 30000 x 30000 pixels (baseline and progressive;
// the data are those of a small picture), a FIFO that no one writes, a
// folder, and a link to /dev/zero.
enum class HostilePicture { HugeJpeg, HugeProgressiveJpeg, Fifo, Folder, LinkToDevZero };
const std::vector<HostilePicture>& hostilePictures();
const char* nameOf(HostilePicture kind);
// Puts one at path, replacing what is there (sub-folders are made).
void putHostilePicture(const QString& path, HostilePicture kind);

// The process's peak resident memory in MB since the last call to
// resetPeakMemory (or the start), and its resident memory now; -1 where the
// system does not tell. resetPeakMemory is false when the system does not let
// the peak be reset (it stays above what is held).
bool resetPeakMemory();
qint64 peakMemoryMB();
qint64 residentMemoryMB();

} // namespace testing_support
