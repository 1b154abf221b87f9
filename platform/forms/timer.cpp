#include "platform/forms/timer.h"

#include "platform/forms/page.h"

#include <QTimer>

namespace forms {

Timer::Timer(Page& page, const ControlDesign& d, QObject* owner)
    : Control(page, d), timer_(new QTimer(owner)), interval_(d.interval)
{
    // Ticks on time, not up to a twentieth early as Qt's coarse timers may.
    timer_->setTimerType(Qt::PreciseTimer);
    auto h = handle();
    QObject::connect(timer_, &QTimer::timeout, timer_, [h] {
        if (auto* t = static_cast<Timer*>(*h))
            t->fire(t->Tick);
    });
}

Timer::~Timer() = default;

float Timer::left() const { noSuchProperty("left"); }
float Timer::top() const { noSuchProperty("top"); }
float Timer::width() const { noSuchProperty("width"); }
float Timer::height() const { noSuchProperty("height"); }
void Timer::setLeft(float) { noSuchProperty("left"); }
void Timer::setTop(float) { noSuchProperty("top"); }
void Timer::setWidth(float) { noSuchProperty("width"); }
void Timer::setHeight(float) { noSuchProperty("height"); }
void Timer::setVisible(bool) { noSuchProperty("visible"); }

void Timer::applyDesign() { restart(); }

void Timer::setEnabled(bool e)
{
    if (e == enabled_)
        return;
    enabled_ = e;
    restart();
}

void Timer::setInterval(int ms)
{
    interval_ = ms;
    restart();
}

void Timer::restart()
{
    // A page built ahead of its load starts its timers with the load.
    if (!alive_ || page().preparing())
        return;
    timer_->stop();
    if (enabled_ && interval_ > 0)
        timer_->start(interval_);
}

void Timer::kill()
{
    // An unloaded page's timers stop at once; no pending tick arrives later.
    timer_->stop();
    Control::kill();
}

} // namespace forms
