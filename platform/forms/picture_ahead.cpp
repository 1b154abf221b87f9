#include "platform/forms/picture_ahead.h"

#include "platform/forms/errors.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <QImageReader>
#include <QThreadPool>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <cmath>
#include <future>

namespace forms {

namespace {

struct Outcome {
    QImage image;
    int error = 0;      // an ErrorNumber, or 0
};

// Reads the file at its place on this machine and scales it to size (if
// valid) while decoding, in the format an image control draws fastest.
Outcome decode(const QString& path, QSize size)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {{}, FileNotFound};
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (size.isValid() && !size.isEmpty())
        reader.setScaledSize(size);
    QImage image = reader.read();
    if (image.isNull())
        return {{}, InvalidPicture};
    if (size.isValid() && !size.isEmpty() && image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage::Format fast = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                        : QImage::Format_RGB32;
    if (image.format() != fast)
        image = image.convertToFormat(fast);
    return {std::move(image), 0};
}

Picture pictureOf(Outcome outcome, const QString& name)
{
    switch (outcome.error) {
    case 0: return Picture(std::move(outcome.image));
    case FileNotFound: throw FormsError(FileNotFound, QStringLiteral("File not found: ") + name);
    default: throw FormsError(InvalidPicture, QStringLiteral("Invalid picture: ") + name);
    }
}

} // namespace

struct PictureAhead::Job {
    QString name;
    QString path;
    QSize size;
    std::atomic<bool> wanted{true};
    std::promise<Outcome> promise;
    std::shared_future<Outcome> result = promise.get_future().share();
};

PictureAhead::PictureAhead() : pool_(std::make_unique<QThreadPool>())
{
    // One reader: pictures are asked for one at a time, and one asked for
    // again replaces the one before.
    pool_->setMaxThreadCount(1);
}

PictureAhead::~PictureAhead()
{
    if (job_)
        job_->wanted = false;
    pool_->waitForDone();
}

QSize PictureAhead::pixelSizeOf(const Image& target)
{
    if (const QWidget* w = target.widget())
        return w->size();
    const float tpp = target.twipsPerPixel();
    return {int(std::lround(target.width() / tpp)), int(std::lround(target.height() / tpp))};
}

bool PictureAhead::ready() const
{
    return job_ && job_->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void PictureAhead::prepare(const QString& name, const Image& target)
{
    const QSize size = pixelSizeOf(target);
    if (job_ && job_->name == name && job_->size == size)
        return;
    if (job_)
        job_->wanted = false;
    auto job = std::make_shared<Job>();
    job->name = name;
    // Names are resolved here: the file-name rules read settings of the
    // interface thread.
    job->path = platform::resolvePath(name);
    job->size = size;
    job_ = job;
    pool_->start([job] {
        job->promise.set_value(job->wanted ? decode(job->path, job->size) : Outcome{});
    });
}

Picture PictureAhead::take(const QString& name, const Image& target)
{
    const QSize size = pixelSizeOf(target);
    std::shared_ptr<Job> job = std::move(job_);
    job_.reset();
    if (job && job->name == name && job->size == size)
        return pictureOf(job->result.get(), name);
    if (job)
        job->wanted = false;
    return pictureOf(decode(platform::resolvePath(name), size), name);
}

} // namespace forms
