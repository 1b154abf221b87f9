#include "platform/forms/screen.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <optional>

namespace forms {
namespace {

std::optional<ScreenMetrics> testSetting;
Screen::Pointer currentPointer = Screen::Pointer::Default;

} // namespace

ScreenMetrics Screen::metrics()
{
    if (testSetting)
        return *testSetting;
    ScreenMetrics m;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const qreal dpi = s->logicalDotsPerInchX();
        m.twipsPerPixel = dpi > 0 ? float(1440.0 / dpi) : 15.0f;
        m.widthTwips = float(s->geometry().width()) * m.twipsPerPixel;
        m.heightTwips = float(s->geometry().height()) * m.twipsPerPixel;
    }
    return m;
}

void Screen::setForTest(int widthPixels, int heightPixels, float twipsPerPixel)
{
    testSetting = ScreenMetrics{float(widthPixels) * twipsPerPixel,
                                float(heightPixels) * twipsPerPixel, twipsPerPixel};
}

void Screen::clearTestSetting() { testSetting.reset(); }

void Screen::setMousePointer(Pointer p)
{
    currentPointer = p;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // One setting for the whole program, not a stack: drop every override first.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    if (p == Pointer::Hourglass)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

Screen::Pointer Screen::mousePointer() { return currentPointer; }

QString formatSingle(float value)
{
    // Seven significant digits as single precision holds them; 'g' drops a
    // trailing ".0" so whole values come out without a decimal point.
    return QString::number(double(value), 'g', 7);
}

QString screenSizeText()
{
    const float w = Screen::widthOver15();
    const float h = Screen::height() / 15.0f;
    return formatSingle(w) + QLatin1Char('x') + formatSingle(h);
}

} // namespace forms
