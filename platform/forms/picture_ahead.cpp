#include "platform/forms/picture_ahead.h"

#include "platform/forms/errors.h"
#include "platform/paths.h"
#include "platform/reader_pool.h"

#include <QCoreApplication>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <cmath>
#include <future>

namespace forms {

namespace {

// How long the interface thread waits for a picture taken: a frame or two.
constexpr std::chrono::milliseconds framesToWait{30};

// Reads the file at its place on this machine and scales it to size (if
// valid) while decoding, in the format an image control draws fastest. A file
// that cannot be read gives an empty picture.
Picture decode(const QString& name, const QString& path, QSize size)
{
    const bool sized = size.isValid() && !size.isEmpty();
    Picture picture;
    try {
        picture = DecodePictureFile(path, sized ? size : QSize(), name);
    } catch (const FormsError&) {
        return {};
    }
    QImage image = picture.image();
    if (sized && image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage::Format fast = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                        : QImage::Format_RGB32;
    if (image.format() != fast)
        image = image.convertToFormat(fast);
    const bool reduced = picture.reduced() || image.size() != picture.pixelSize();
    return Picture(std::move(image), path, reduced);
}

} // namespace

struct PictureAhead::Job {
    QString name;
    QString path;
    QSize size;
    std::atomic<bool> wanted{true};
    std::promise<Picture> promise;
    std::shared_future<Picture> result = promise.get_future().share();
    std::function<void(const Picture&)> show;     // set while the job is awaited
};

// One reader: pictures are asked for one at a time, and one asked for again
// replaces the one before.
PictureAhead::PictureAhead()
    : reader_(std::make_unique<platform::ReaderPool>(1)), self_(std::make_shared<PictureAhead*>(this))
{
}

// Nobody wants what is being read: the reader finishes it unseen, and its
// report finds this object gone.
PictureAhead::~PictureAhead()
{
    if (job_)
        job_->wanted = false;
    if (awaited_)
        awaited_->wanted = false;
    self_.reset();
    platform::ReaderPool::letFinish(std::move(reader_));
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

std::shared_ptr<PictureAhead::Job> PictureAhead::start(const QString& name, const QString& path, QSize size)
{
    auto job = std::make_shared<Job>();
    job->name = name;
    job->path = path;
    job->size = size;
    const bool started = reader_->start([job, self = std::weak_ptr<PictureAhead*>(self_)] {
        Picture picture;
        try {
            if (job->wanted)
                picture = decode(job->name, job->path, job->size);
        } catch (...) {
            // (No memory for the file, say.) Shown as a file that cannot be
            // read: the one who waits gets an empty picture.
        }
        job->promise.set_value(std::move(picture));
        // Reported on the interface thread, where it is dropped if this object went.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [job, self] {
                if (const std::shared_ptr<PictureAhead*> owner = self.lock())
                    (*owner)->finished(job);
            },
            Qt::QueuedConnection);
    });
    if (!started)               // the program is ending: nothing is read any more
        job->promise.set_value(Picture());
    return job;
}

void PictureAhead::finished(const std::shared_ptr<Job>& job)
{
    if (job != awaited_)
        return;
    awaited_.reset();
    const auto show = std::move(job->show);
    show(job->result.get());
}

void PictureAhead::prepare(const QString& name, const Image& target)
{
    const QSize size = pixelSizeOf(target);
    if (job_ && job_->name == name && job_->size == size)
        return;
    if (job_)
        job_->wanted = false;
    job_ = start(name, platform::resolvePath(name), size);
}

void PictureAhead::take(const QString& name, const Image& target, std::function<void(const Picture&)> show)
{
    const QSize size = pixelSizeOf(target);
    std::shared_ptr<Job> job = std::move(job_);
    job_.reset();
    if (!job || job->name != name || job->size != size) {
        if (job)
            job->wanted = false;
        job = start(name, platform::resolvePath(name), size);
    }
    if (awaited_)
        awaited_->wanted = false;
    awaited_.reset();
    if (job->result.wait_for(framesToWait) == std::future_status::ready) {
        show(job->result.get());
        return;
    }
    job->show = std::move(show);
    awaited_ = job;
}

} // namespace forms
