#pragma once
// A picture decoded ahead of its showing. A page that changes a full-screen
// picture on a timer asks for the next one as soon as it knows it; the file is
// read and decoded away from the interface thread, already at the size of the
// image control that will show it, so that showing it later costs neither
// decoding nor scaling. At most one picture is held ahead: asking for another
// drops the one asked for before. The interface thread never waits for the
// reader longer than a frame or two: a picture not ready by then is put on
// its control when it is. Nor does it wait when the PictureAhead goes: a
// decode still under way then finishes unseen (see platform::ReaderPool).
#include "platform/forms/image.h"
#include "platform/forms/picture.h"

#include <QSize>
#include <QString>
#include <functional>
#include <memory>

namespace platform { class ReaderPool; }

namespace forms {

class PictureAhead {
public:
    PictureAhead();
    ~PictureAhead();
    PictureAhead(const PictureAhead&) = delete;
    PictureAhead& operator=(const PictureAhead&) = delete;

    // Starts reading the file (named as LoadPicture takes names) for the
    // control's present size. Asking again for the same file and size keeps
    // the work already done.
    void prepare(const QString& name, const Image& target);

    // Hands the picture of the file for the control to show: the one
    // prepared when it is for this file and size, else one the reader reads
    // now. When it is ready within a frame or two, show runs before take
    // returns; else it runs on this thread when the picture is ready, unless
    // another take came first. A file that cannot be read (see LoadPicture),
    // or not in the memory at hand, gives an empty picture. What was prepared is let go either way.
    void take(const QString& name, const Image& target, std::function<void(const Picture&)> show);

    // Whether a picture is held or being read ahead.
    bool holding() const { return job_ != nullptr; }
    // Whether the picture asked for is read and waits to be taken.
    bool ready() const;
    // Whether a picture taken is still being read, its showing to come.
    bool awaiting() const { return awaited_ != nullptr; }

    // The pixels a picture takes to fill the control without further scaling.
    static QSize pixelSizeOf(const Image& target);

    struct Job;

private:
    std::shared_ptr<Job> start(const QString& name, const QString& path, QSize size);
    void finished(const std::shared_ptr<Job>& job);

    std::unique_ptr<platform::ReaderPool> reader_;
    // Lives as long as this object: a report that comes later finds it gone.
    std::shared_ptr<PictureAhead*> self_;
    std::shared_ptr<Job> job_;
    std::shared_ptr<Job> awaited_;
};

} // namespace forms
