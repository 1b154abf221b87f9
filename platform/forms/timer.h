#pragma once
// The timer: a control without a widget that raises Tick at its interval.
#include "platform/forms/control.h"

#include <functional>

class QObject;
class QTimer;

namespace forms {

class Timer : public Control {
public:
    Timer(Page& page, const ControlDesign& d, QObject* owner);
    ~Timer() override;
    bool hasFont() const override { return false; }
    float left() const override;
    float top() const override;
    float width() const override;
    float height() const override;
    void setLeft(float) override;
    void setTop(float) override;
    void setWidth(float) override;
    void setHeight(float) override;
    bool visible() const override { return false; }
    void setVisible(bool) override;
    void setEnabled(bool e) override;
    int interval() const { return interval_; }
    void setInterval(int ms);
    void kill() override;
    void applyDesign() override;

    std::function<void()> Tick;

private:
    void restart();
    QTimer* timer_;
    int interval_;
};

} // namespace forms
