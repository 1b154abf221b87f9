/*
 * Draws the parts shared by the demo pictures: a seeded desert landscape (sky gradient, sun glow,
 * two random ridge lines, graded ground and pebbles), a value-noise stone texture with a bevel,
 * serif and sans fonts at pixel sizes, shadowed lettering, and a font shrunk until a text fits a
 * width. Each routine builds its own QRandomGenerator from the seed it is given, so the same seed
 * and size give the same picture again. In paintLandscape the sun, far ridge, near ridge and
 * pebbles draw from one generator in that order, so reordering the steps changes every later
 * shape.
 */
#include "painting.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <vector>

namespace demo {

LandscapeStyle eveningStyle()
{
    // The horizon of 0.64 here overrides the struct's default of 0.62, so the ground starts lower
    // than a default-built style would put it.
    return {QColor(18, 52, 56), QColor(214, 140, 72), QColor(58, 70, 52), QColor(36, 48, 30),
            QColor(112, 84, 52), QColor(58, 40, 24), 0.64};
}

LandscapeStyle daylightStyle()
{
    return {QColor(150, 190, 205), QColor(236, 226, 196), QColor(150, 150, 126), QColor(118, 124, 92),
            QColor(214, 190, 148), QColor(176, 142, 98), 0.64};
}

LandscapeStyle plantStyle(quint32 seed)
{
    // Only seed modulo 4 matters: a seed of 6 gives case 2, the warm lavender-sky palette, and a
    // seed of 8 gives the daylight style.
    switch (seed % 4) {
    case 0: return daylightStyle();
    case 1: return {QColor(70, 120, 170), QColor(200, 214, 210), QColor(120, 110, 110),
                    QColor(96, 100, 70), QColor(196, 160, 116), QColor(150, 112, 74), 0.6};
    case 2: return {QColor(96, 110, 150), QColor(240, 190, 140), QColor(130, 96, 90),
                    QColor(92, 80, 60), QColor(186, 140, 96), QColor(128, 88, 60), 0.62};
    default: return {QColor(120, 170, 190), QColor(226, 232, 214), QColor(140, 140, 120),
                     QColor(104, 116, 82), QColor(206, 182, 140), QColor(160, 130, 90), 0.66};
    }
}

namespace {

// A ridge line across rect: flat-topped mesas and rounded hills from a random walk.
QPainterPath ridge(const QRectF& rect, double base, double height, QRandomGenerator& random)
{
    // The path starts at the bottom-left corner and closes along the bottom edge, so when it is
    // filled it covers everything below the ridge line.
    QPainterPath path;
    path.moveTo(rect.left(), rect.bottom());
    double y = base - height * random.bounded(1.0);
    path.lineTo(rect.left(), y);
    const int steps = 24;
    const double dx = rect.width() / steps;
    // Makes 24 steps across the width: a width of 800 gives dx of about 33.3, and a mesa at i = 3
    // has its level top from x ≈ 73.3 to 93.3 before the point at 100.
    for (int i = 1; i <= steps; ++i) {
        // About one step in six becomes a mesa. Afterwards y is set to 0.2 × height below the mesa
        // top, which stays between base − 0.8 × height and base − 0.4 × height, so the walk goes
        // on from inside its range.
        if (random.bounded(6) == 0) {   // a mesa: a steep rise and a level top
            const double top = base - height * (0.6 + 0.4 * random.bounded(1.0));
            path.lineTo(rect.left() + (i - 0.8) * dx, top);
            path.lineTo(rect.left() + (i - 0.2) * dx, top);
            y = top + height * 0.2;
        } else {
            // Each ordinary step moves y by at most a quarter of height either way, clamped so the
            // ridge never goes above base − height or below base.
            y = std::clamp(y + height * (random.bounded(1.0) - 0.5) * 0.5, base - height, base);
        }
        path.lineTo(rect.left() + i * dx, y);
    }
    path.lineTo(rect.right(), rect.bottom());
    path.closeSubpath();
    return path;
}

} // namespace

void paintLandscape(QPainter& p, const QRectF& rect, const LandscapeStyle& style, quint32 seed)
{
    QRandomGenerator random(seed);
    // For example, a rect 480 high with a horizon of 0.64 puts the horizon 307.2 below the top.
    const double horizon = rect.top() + rect.height() * style.horizon;

    QLinearGradient sky(rect.topLeft(), QPointF(rect.left(), horizon));
    sky.setColorAt(0, style.skyTop);
    sky.setColorAt(1, style.skyHorizon);
    p.fillRect(rect, sky);

    // The sun's glow low over the ridges.
    const QPointF sun(rect.left() + rect.width() * (0.2 + 0.6 * random.bounded(1.0)), horizon - rect.height() * 0.08);
    QRadialGradient glow(sun, rect.width() * 0.35);
    glow.setColorAt(0, QColor(255, 240, 200, 120));
    glow.setColorAt(1, QColor(255, 240, 200, 0));
    p.fillRect(rect, glow);

    p.setPen(Qt::NoPen);
    p.setBrush(style.farRidge);
    // The far ridge is drawn first and is twice as tall, so the lower near ridge, based 3 % of the
    // height further down, overlaps it.
    p.drawPath(ridge(rect, horizon, rect.height() * 0.16, random));
    p.setBrush(style.nearRidge);
    p.drawPath(ridge(rect, horizon + rect.height() * 0.03, rect.height() * 0.08, random));

    // The ground begins at the near ridge's base line, so it covers the lower part of both ridge
    // fills.
    QLinearGradient ground(QPointF(rect.left(), horizon + rect.height() * 0.03), rect.bottomLeft());
    ground.setColorAt(0, style.groundTop);
    ground.setColorAt(1, style.groundBottom);
    p.fillRect(QRectF(rect.left(), horizon + rect.height() * 0.03, rect.width(),
                      rect.bottom() - horizon - rect.height() * 0.03), ground);

    // Pebbles and low scrub dots on the desert floor.
    for (int i = 0; i < 60; ++i) {
        // t ties depth to size: pebbles lower in the picture are larger. On a 640-wide rect the
        // radius runs from 0.8 px at t = 0 to 3.2 px at t = 1. Every third pebble (i % 3 == 0)
        // takes the near-ridge colour.
        const double x = rect.left() + rect.width() * random.bounded(1.0);
        const double t = random.bounded(1.0);
        const double y = horizon + rect.height() * 0.05 + (rect.bottom() - horizon) * t * 0.9;
        const double r = (1 + 3 * t) * rect.width() / 800.0;
        p.setBrush(i % 3 ? style.groundBottom.darker(115) : style.nearRidge);
        p.drawEllipse(QPointF(x, y), r * 1.6, r);
    }
}

QImage stoneTexture(QSize size, QColor base, quint32 seed)
{
    // Value noise on a coarse grid, smoothly interpolated, two octaves.
    QRandomGenerator random(seed);
    const int cell = 8;
    // The grid has two spare cells on each axis, so sampling at x / 8 and reading the next cell
    // stays in range. The fine grid is twice as wide and twice as tall, giving four times as many
    // values.
    const int gw = size.width() / cell + 2, gh = size.height() / cell + 2;
    std::vector<double> coarse(size_t(gw * gh)), fine(size_t(gw * gh * 4));
    for (double& v : coarse) v = random.bounded(1.0);
    for (double& v : fine) v = random.bounded(1.0);
    const auto sample = [](const std::vector<double>& grid, int w, double x, double y) {
        const int x0 = int(x), y0 = int(y);
        const double fx = x - x0, fy = y - y0;
        // Smoothstep (3f² − 2f³) hides the grid's creases. For example, f = 0.25 gives 0.156 and f
        // = 0.5 gives 0.5.
        const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        const auto at = [&](int i, int j) { return grid[size_t(j * w + i)]; };
        const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
        const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
        return top + (bottom - top) * sy;
    };
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // The weights sum to 1, so v starts in [0, 1]. A grain lowers it to as little as
            // −0.35, so k runs from about 0.63 to 1.2. The clamps are needed because k above 1 can
            // pass 255: a base red of 230 × 1.2 would be 276.
            double v = 0.65 * sample(coarse, gw, double(x) / cell, double(y) / cell)
                       + 0.35 * sample(fine, gw * 2, double(x) * 2 / cell, double(y) * 2 / cell);
            // The grains come from the same generator after both grids are filled, so their
            // positions also follow the seed. About one pixel in 40 is darkened.
            if (random.bounded(40) == 0) v -= 0.35;   // dark grains
            const double k = 0.78 + 0.42 * v;
            line[x] = qRgb(std::clamp(int(base.red() * k), 0, 255), std::clamp(int(base.green() * k), 0, 255),
                           std::clamp(int(base.blue() * k), 0, 255));
        }
    }
    // A faint bevel so that the face reads as a raised slab.
    QPainter p(&image);
    // A light line along the top and left edges and a dark line along the bottom and right edges
    // make the light seem to come from the upper left.
    p.setPen(QPen(QColor(255, 255, 255, 70), 2));
    p.drawLine(1, 1, size.width() - 2, 1);
    p.drawLine(1, 1, 1, size.height() - 2);
    p.setPen(QPen(QColor(0, 0, 0, 80), 2));
    p.drawLine(1, size.height() - 1, size.width() - 1, size.height() - 1);
    p.drawLine(size.width() - 1, 1, size.width() - 1, size.height() - 1);
    return image;
}

QFont serif(double pixels, bool bold, bool italic)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    // The size is rounded and kept at least 1 px, so 0.4 still gives a 1-pixel font.
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont sans(double pixels, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

void drawShadowedText(QPainter& p, const QRectF& rect, int flags, const QString& text, QColor colour,
                      QColor shadow)
{
    // The shadow's offset is one-fourteenth of the font's pixel size, at least 1: a 42 px font
    // gives a 3 px offset.
    const double offset = std::max(1.0, p.font().pixelSize() / 14.0);
    p.setPen(shadow);
    p.drawText(rect.translated(offset, offset), flags, text);
    p.setPen(colour);
    p.drawText(rect, flags, text);
}

QFont fittedFont(const QFont& font, const QString& text, double width, double maxPixels)
{
    QFont fitted = font;
    double pixels = maxPixels;
    // Tries sizes shrinking by 8 % from maxPixels, truncated to whole pixels (40, 36, 33, 31 and
    // so on), until the text fits. If nothing fits before the size drops to 6 or less, the last
    // size tried is kept. If maxPixels is 6 or less, the font comes back with its own size.
    for (; pixels > 6; pixels *= 0.92) {
        fitted.setPixelSize(int(pixels));
        if (QFontMetricsF(fitted).horizontalAdvance(text) <= width)
            break;
    }
    return fitted;
}

} // namespace demo
