#pragma once
// A picture decoded ahead of its showing. A page that changes a full-screen
// picture on a timer asks for the next one as soon as it knows it; the file is
// read and decoded away from the interface thread, already at the size of the
// image control that will show it, so that showing it later costs neither
// decoding nor scaling. At most one picture is held ahead: asking for another
// drops the one asked for before.
#include "platform/forms/image.h"
#include "platform/forms/picture.h"

#include <QSize>
#include <QString>
#include <memory>

class QThreadPool;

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

    // The picture of the file for the control: the one prepared when it is
    // for this file and size (waiting for it if it is not done yet), else read
    // now. Fails as LoadPicture does. What was prepared is let go either way.
    Picture take(const QString& name, const Image& target);

    // Whether a picture is held or being read ahead.
    bool holding() const { return job_ != nullptr; }
    // Whether the picture asked for is read and waits to be taken.
    bool ready() const;

    // The pixels a picture takes to fill the control without further scaling.
    static QSize pixelSizeOf(const Image& target);

    struct Job;

private:
    std::unique_ptr<QThreadPool> pool_;
    std::shared_ptr<Job> job_;
};

} // namespace forms
