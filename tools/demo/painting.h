#pragma once
// Drawing steps shared by the artwork and the plant pictures: the desert
// landscape, the stone texture, the fonts and the lettering.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace demo {

struct LandscapeStyle {
    QColor skyTop, skyHorizon;      // the sky's gradient
    QColor farRidge, nearRidge;     // the two lines of mesas and hills
    QColor groundTop, groundBottom; // the desert floor
    double horizon = 0.62;          // where the ground begins, as a share of the height
};

// Evening over the desert: dark teal sky, earth-toned ground.
LandscapeStyle eveningStyle();
// Midday: a pale sky for the pages that put text over the picture.
LandscapeStyle daylightStyle();
// One of a few times of day, for the plant pictures.
LandscapeStyle plantStyle(quint32 seed);

// Sky, ridges and ground over the whole of rect; the ridges follow the seed.
void paintLandscape(QPainter& p, const QRectF& rect, const LandscapeStyle& style, quint32 seed);

// A stone surface: smooth value noise with speckles, around base.
QImage stoneTexture(QSize size, QColor base, quint32 seed);

// "Times New Roman" (or its metric twin) at a pixel size.
QFont serif(double pixels, bool bold = true, bool italic = false);
QFont sans(double pixels, bool bold = true);

// Text with a soft dark shadow, for lettering over pictures.
void drawShadowedText(QPainter& p, const QRectF& rect, int flags, const QString& text,
                      QColor colour, QColor shadow = QColor(0, 0, 0, 170));

// Largest font of the family no bigger than maxPixels in which text fits width.
QFont fittedFont(const QFont& font, const QString& text, double width, double maxPixels);

} // namespace demo
