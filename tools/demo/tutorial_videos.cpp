#include "tutorial_videos.h"

#include "artwork.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace demo {

QString findFfmpeg() { return QStandardPaths::findExecutable(QStringLiteral("ffmpeg")); }

bool makeTutorialVideo(const QString& ffmpeg, const FolderFile& file, const QString& folder, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QTemporaryDir work;
    const QString card = work.filePath(QStringLiteral("card.png"));
    if (!work.isValid() || !drawVideoTitleCard(file).save(card, "PNG"))
        return fail(QStringLiteral("cannot write the title card"));

    const QString target = QDir(folder).filePath(QString::fromUtf8(file.name.data(), qsizetype(file.name.size())));
    QDir().mkpath(QFileInfo(target).absolutePath());
    // Three seconds of the still card, fading in from black and ending on the
    // card at full light (so that its last picture, which the player keeps
    // after the end, shows the card), and a sound track: a quiet low
    // voice-like hum that rises and falls four times a second, as syllables
    // do, and fades out. Bit-exact flags and one thread so that every run
    // writes the same bytes.
    const QStringList arguments = {
        "-hide_banner", "-loglevel", "error", "-y", "-loop", "1", "-framerate", "25", "-i", card,
        "-f", "lavfi", "-i", "sine=frequency=180:sample_rate=44100:duration=3",
        "-map", "0:v", "-map", "1:a", "-t", "3",
        "-vf", "fade=t=in:st=0:d=0.5,format=yuv420p",
        "-af", "tremolo=f=4:d=0.9,volume=0.2,afade=t=in:d=0.3,afade=t=out:st=2.7:d=0.3",
        "-c:v", "mpeg1video", "-b:v", "800k", "-c:a", "mp2", "-b:a", "64k", "-ac", "1",
        "-threads", "1", "-map_metadata", "-1",
        "-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact", "-f", "mpeg", target,
    };
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(ffmpeg, arguments);
    if (!process.waitForFinished(60'000))
        return fail(QStringLiteral("ffmpeg did not finish: ") + process.errorString());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return fail(QStringLiteral("ffmpeg failed: ") + QString::fromLocal8Bit(process.readAll()).trimmed());
    return true;
}

} // namespace demo
