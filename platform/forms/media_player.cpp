#include "platform/forms/media_player.h"

#include "platform/forms/page.h"
#include "platform/media_engine.h"
#include "platform/paths.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace forms {

// Draws the current picture on black: fitted (keeping its proportions) or at
// its own size in the middle. The full-screen form also takes Escape and
// clicks, which end it.
class VideoView : public QWidget {
public:
    explicit VideoView(QWidget* parent, Qt::WindowFlags flags = {}) : QWidget(parent, flags)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    QImage picture;
    bool fitted = true;
    std::function<void()> leave;       // full-screen form only

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        if (picture.isNull())
            return;
        QSize size = picture.size();
        if (fitted)
            size.scale(this->size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, picture);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (leave && e->key() == Qt::Key_Escape)
            leave();
        else
            QWidget::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        if (leave) {
            e->ignore();        // the window manager's close ends the full screen too
            leave();
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (leave)
            leave();
        else
            QWidget::mousePressEvent(e);
    }
};

MediaPlayer::MediaPlayer(Page& page, const ControlDesign& d, QWidget* parent)
    : Control(page, d), engine_(platform::makeMediaEngine()), view_(new VideoView(parent))
{
    view_->fitted = displaySize_ == 4;
    setWidget(view_);
    auto h = handle();
    engine_->picture = [h](const QImage& image) {
        if (auto* c = static_cast<MediaPlayer*>(*h))
            c->showPicture(image);
    };
    engine_->ended = [h] {
        if (auto* c = static_cast<MediaPlayer*>(*h)) {
            c->playing_ = false;
            c->fire([c] {
                if (c->EndOfStream)
                    c->EndOfStream(0);
            });
        }
    };
    engine_->failed = [h] {
        if (auto* c = static_cast<MediaPlayer*>(*h))
            c->playing_ = false;
    };
}

MediaPlayer::~MediaPlayer()
{
    engine_.reset();
    delete fullScreen_.data();
}

void MediaPlayer::setFileName(const QString& name)
{
    fileName_ = name;
    // Anything but a regular file plays as a missing one. The engine may say
    // during the call that the file does not play.
    const QString path = platform::resolvePath(name);
    const bool regular = platform::isRegularFile(path);
    playing_ = regular;
    engine_->play(regular ? path : QString());
}

void MediaPlayer::setDisplaySize(int size)
{
    const int before = displaySize_;
    displaySize_ = size;
    if (size == 3) {
        if (before != 3)
            sizeBeforeFullScreen_ = before;
        if (!fullScreen_) {
            fullScreen_ = new VideoView(nullptr, Qt::Window | Qt::FramelessWindowHint);
            fullScreen_->setWindowTitle(page().design().caption);
            fullScreen_->setFocusPolicy(Qt::StrongFocus);
            fullScreen_->leave = [this] { leaveFullScreen(); };
            fullScreen_->picture = currentPicture();
            if (QScreen* screen = QGuiApplication::primaryScreen())
                fullScreen_->setGeometry(screen->geometry());
            fullScreen_->showFullScreen();
            // The headless platform of the tests cannot raise windows and says so.
            if (QGuiApplication::platformName() != QLatin1String("offscreen"))
                fullScreen_->raise();
            fullScreen_->activateWindow();
            fullScreen_->setFocus();
        }
    } else {
        delete fullScreen_.data();
    }
    if (view_) {
        view_->fitted = size == 4;
        view_->update();
    }
}

void MediaPlayer::leaveFullScreen()
{
    // Deleting the window from inside its own event: later.
    if (fullScreen_) {
        fullScreen_->hide();
        fullScreen_->deleteLater();
        fullScreen_ = nullptr;
    }
    displaySize_ = sizeBeforeFullScreen_;
    if (view_) {
        view_->fitted = displaySize_ == 4;
        view_->update();
    }
}

// A stop leaves the player black, also after the end of a video, whose last
// picture the player keeps until then.
void MediaPlayer::Stop()
{
    playing_ = false;
    engine_->stop();
    showPicture(QImage());
}

QWidget* MediaPlayer::fullScreenWindow() const { return fullScreen_.data(); }
QImage MediaPlayer::currentPicture() const { return view_ ? view_->picture : QImage(); }

void MediaPlayer::showPicture(const QImage& image)
{
    if (view_) {
        view_->picture = image;
        view_->update();
    }
    if (fullScreen_) {
        fullScreen_->picture = image;
        fullScreen_->update();
    }
}

void MediaPlayer::kill()
{
    Control::kill();
    // The page is going: the video stops with it.
    playing_ = false;
    engine_->stop();
    delete fullScreen_.data();
}

} // namespace forms
