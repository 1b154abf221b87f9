/*
 * Builds the demo program folder as a list of independent jobs, one per file, and runs them on a
 * pool of threads. makeDemoFolder first checks the stamp and the full file list from
 * demoFolderFiles, and returns at once when both are in place. Otherwise it removes the stamp,
 * runs the jobs and writes the stamp again only when no job failed. The folder is therefore
 * complete exactly when the stamp and every listed file are present. Each job returns an empty
 * string on success or a message, which runJobs gathers in job order.
 */
#include "demo_folder.h"

#include "artwork.h"
#include "folder_files.h"
#include "image_files.h"
#include "pictures/slide_show_list.h"
#include "plant_database.h"
#include "plant_pictures.h"
#include "plant_records.h"
#include "rtf_documents.h"
#include "tutorial_videos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace demo {

namespace {

// Raise it whenever the generated content changes, so that old folders are made again.
constexpr char stampText[] = "KALVERA demo data, content version 4\n";

QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    // Parent folders are made first, because paths such as plant disk paths may lie in subfolders
    // that do not yet exist.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Fails when the file cannot be opened or when fewer bytes are written than asked.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The slide's number is the ID of the plant it shows.
const DemoPlant* slidePlant(const char* entry) { return plantById(QString::fromLatin1(entry, 3).toInt()); }

using Job = std::function<QString()>;   // returns what went wrong, or nothing

// Runs the jobs on a few threads; the messages of failed jobs, in job order.
QStringList runJobs(const std::vector<Job>& jobs, int threads)
{
    // Each job writes only its own slot, so no lock is needed and the messages keep job order
    // whatever thread ran them.
    std::vector<QString> failures(jobs.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        // The atomic increment hands each index to exactly one thread; a thread stops once its
        // index passes the end.
        for (size_t i = next++; i < jobs.size(); i = next++)
            failures[i] = jobs[i]();
    };
    std::vector<std::thread> pool;
    // Starts threads - 1 workers, and the calling thread works too: 4 gives three spawned threads
    // plus the caller, while 1 or less runs every job on the caller.
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (auto& thread : pool)
        thread.join();
    QStringList messages;
    for (const QString& failure : failures)
        if (!failure.isEmpty())
            messages << failure;
    return messages;
}

std::vector<Job> folderJobs(const QDir& dir, const FolderOptions& options, QStringList& notes)
{
    std::vector<Job> jobs;
    // ffmpeg is searched for only when videos are wanted; when it is not found, the note goes to
    // the result's messages without counting as a failure.
    const QString ffmpeg = options.videos ? findFfmpeg() : QString();
    if (options.videos && ffmpeg.isEmpty())
        notes << QStringLiteral("ffmpeg is not installed: the tutorial videos are left out");

    // The slow single jobs first, so that they overlap the pictures.
    for (const FolderFile& file : folderFiles()) {
        // file is captured by reference into the table that folderFiles returns, which outlives
        // the jobs.
        if (file.kind == FileKind::Video && !ffmpeg.isEmpty())
            jobs.push_back([&file, ffmpeg, folder = dir.path()] {
                QString why;
                return makeTutorialVideo(ffmpeg, file, folder, &why) ? QString() : text(file.name) + ": " + why;
            });
    }
    jobs.push_back([path = dir.filePath(databaseFileName)] {
        QString why;
        return writePlantDatabase(path, &why) ? QString() : QStringLiteral("%1: %2").arg(databaseFileName, why);
    });
    for (const FolderFile& file : folderFiles()) {
        const QString path = dir.filePath(text(file.name));
        // Video entries are skipped here, having been queued above. A failed picture or document
        // reports just its path.
        if (file.kind == FileKind::Picture)
            jobs.push_back([&file, path] { return writePicture(drawArtwork(file), path) ? QString() : path; });
        else if (file.kind == FileKind::Document)
            jobs.push_back([&file, path] { return writeBytes(path, pageDocument(file)) ? QString() : path; });
    }
    for (const DemoPlant& plant : demoPlants()) {
        for (const PlantFile& file : plant.files) {
            const QString path = dir.filePath(file.diskPath);
            jobs.push_back([&plant, &file, path] {
                bool written = false;
                // The Information and References views are documents; every other view is a drawn
                // picture.
                if (file.view == PlantView::Information)
                    written = writeBytes(path, plantInformationDocument(plant));
                else if (file.view == PlantView::References)
                    written = writeBytes(path, plantReferencesDocument(plant));
                else
                    written = writePicture(drawPlantPicture(plant, file.view), path);
                return written ? QString() : path;
            });
        }
    }
    for (int i = 0; i < pictures::slideShowPictureCount; ++i) {
        const char* entry = pictures::slideShowFiles[size_t(i)];
        const QString path = dir.filePath(slidePicturePath(entry));
        jobs.push_back([entry, path] {
            const DemoPlant* plant = slidePlant(entry);
            // A slide whose number matches no plant counts as a failed job, reported by its path.
            return plant && writePicture(drawSlidePicture(*plant), path) ? QString() : path;
        });
    }
    return jobs;
}

bool isComplete(const QDir& dir, bool withVideos)
{
    QFile stamp(dir.filePath(stampFileName));
    // The stamp must match the current content text exactly, so a folder from an older content
    // version is made again.
    if (!stamp.open(QIODevice::ReadOnly) || stamp.readAll() != stampText)
        return false;
    const QStringList files = demoFolderFiles(withVideos);
    // Only the presence of each file is checked, not its contents.
    return std::all_of(files.begin(), files.end(), [&](const QString& f) { return QFileInfo::exists(dir.filePath(f)); });
}

} // namespace

QString slidePicturePath(const char* entry)
{
    return QStringLiteral("PICS/") + QString::fromLatin1(entry).replace(u'\\', u'/');
}

QStringList demoFolderFiles(bool withVideos)
{
    // The same files the jobs write, minus the videos unless withVideos is set, which lets
    // isComplete check a folder made without ffmpeg.
    QStringList files{QString::fromLatin1(databaseFileName)};
    for (const FolderFile& file : folderFiles())
        if (file.kind != FileKind::Video || withVideos)
            files << text(file.name);
    for (const DemoPlant& plant : demoPlants())
        for (const PlantFile& file : plant.files)
            files << file.diskPath;
    for (int i = 0; i < pictures::slideShowPictureCount; ++i)
        files << slidePicturePath(pictures::slideShowFiles[size_t(i)]);
    return files;
}

FolderResult makeDemoFolder(const QString& folder, const FolderOptions& options)
{
    FolderResult result;
    const QDir dir(folder);
    // Videos count as wanted only when ffmpeg is present, so a machine without it can still find
    // its folder complete.
    const bool videos = options.videos && !findFfmpeg().isEmpty();
    if (isComplete(dir, videos)) {
        result.ok = result.upToDate = true;
        return result;
    }
    if (!QDir().mkpath(folder)) {
        result.messages << QStringLiteral("cannot make the folder ") + folder;
        return result;
    }
    QFile::remove(dir.filePath(stampFileName));   // an interrupted run must not look complete

    const std::vector<Job> jobs = folderJobs(dir, options, result.messages);
    // With threads at 0, one thread per core is used, and at least one when the core count is
    // reported as 0.
    const int threads = options.threads > 0 ? options.threads : int(std::max(1u, std::thread::hardware_concurrency()));
    const QStringList failures = runJobs(jobs, threads);
    result.messages << failures;
    // For example, 300 jobs with 2 failures count 298 files written.
    result.filesWritten = int(jobs.size() - size_t(failures.size()));
    // The stamp is written last and only after every job succeeded; the ffmpeg note alone does not
    // stop ok.
    result.ok = failures.isEmpty() && writeBytes(dir.filePath(stampFileName), stampText);
    return result;
}

} // namespace demo
