#include "videos/stop_picture.h"

#include <QFont>
#include <QPainter>
#include <QPolygonF>
#include <cmath>

forms::Picture StopPicture()
{
    constexpr int size = 49;
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter p(&image);
    // The raised edge: light above and left, dark below and right.
    p.setPen(Qt::white);
    p.drawLine(0, 0, size - 1, 0);
    p.drawLine(0, 0, 0, size - 1);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(1, size - 2, size - 2, size - 2);
    p.drawLine(size - 2, 1, size - 2, size - 2);
    p.setPen(Qt::black);
    p.drawLine(0, size - 1, size - 1, size - 1);
    p.drawLine(size - 1, 0, size - 1, size - 1);

    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF octagon;
    const double centre = (size - 1) / 2.0, radius = 20.5;
    for (int i = 0; i < 8; ++i) {
        const double angle = M_PI / 8 + i * M_PI / 4;
        octagon << QPointF(centre + radius * std::cos(angle), centre + radius * std::sin(angle));
    }
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(204, 0, 0));
    p.drawPolygon(octagon);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QStringLiteral("STOP"));
    p.end();
    return forms::Picture(std::move(image));
}
