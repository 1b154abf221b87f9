#pragma once
// What a widget shows, read back as pixels, for tests of how controls look.
#include <QImage>
#include <QRect>
#include <QTest>
#include <QWidget>

namespace testing_support {

// The widget as it paints now (pending paint events handled first).
inline QImage shot(QWidget* w)
{
    QTest::qWait(1);
    return w->grab().toImage();
}

// The box around the dark pixels (text) inside the widget's one-pixel edge.
inline QRect ink(const QImage& img)
{
    QRect r;
    for (int y = 1; y < img.height() - 1; ++y)
        for (int x = 1; x < img.width() - 1; ++x)
            if (qGray(img.pixel(x, y)) < 80)
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace testing_support
