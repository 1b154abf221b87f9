/*
 * Draws each piece of page artwork as a QImage from its FolderFile entry. drawArtwork switches on
 * the entry's content and hands it to one private painter per kind. Most painters lay down a
 * landscape from painting.h with their own constant last argument, add saguaro silhouettes and fit
 * a shadowed title into a rectangle. Every coordinate and font size is a fraction of the image
 * rectangle, so the same painter serves the 800 x 600 and 1024 x 768 entries. drawVideoTitleCard
 * instead passes nameSeed of the file name, so each video card differs from the others yet is the
 * same on every run.
 */
#include "artwork.h"

#include "painting.h"
#include "plant_table.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRandomGenerator>

namespace demo {

namespace {

QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// A seed from a file name (FNV-1a), the same in every run.
quint32 nameSeed(std::string_view name)
{
    quint32 h = 2166136261u;
    for (const char c : name)
        h = (h ^ quint8(c)) * 16777619u;
    return h;
}

// A saguaro's silhouette: a trunk with two arms that bend upward, standing on base.
void saguaroSilhouette(QPainter& p, QPointF base, double height, QColor colour)
{
    // The trunk's stroke is 12% of the height, so a 200-pixel cactus has a trunk 24 pixels wide.
    const double w = height * 0.12;
    p.setPen(QPen(colour, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // A round cap reaches half a stroke past each end, so pulling both ends in by w / 2 makes the
    // drawn trunk run exactly from base to height above it.
    p.drawLine(base - QPointF(0, w / 2), base - QPointF(0, height - w / 2));
    p.setPen(QPen(colour, w * 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // side is +1 for the right arm and -1 for the left; from is where the arm leaves the trunk,
    // and up is how far it climbs above the elbow, both as fractions of height. The path runs out
    // level to half a stroke short of the elbow, curves through it and then goes straight up.
    const auto arm = [&](double side, double from, double up) {
        const QPointF start = base - QPointF(0, height * from);
        const QPointF elbow = start + QPointF(side * w * 1.4, 0);
        QPainterPath path(start);
        path.lineTo(elbow - QPointF(side * w * 0.5, 0));
        path.quadTo(elbow, elbow - QPointF(0, w * 0.5));
        path.lineTo(elbow - QPointF(0, height * up));
        p.drawPath(path);
    };
    // With height 200, the right arm leaves at 90 pixels and climbs 76; the left leaves higher, at
    // 110, and climbs only 60.
    arm(1, 0.45, 0.38);
    arm(-1, 0.55, 0.3);
}

// fittedFont is given the rectangle's width and the wanted pixel size; the words are then centred,
// and wrapped if needed, inside rect with a shadow.
void title(QPainter& p, const QRectF& rect, const QString& words, double pixels, QColor colour)
{
    p.setFont(fittedFont(serif(pixels), words, rect.width(), pixels));
    drawShadowedText(p, rect, Qt::AlignCenter | Qt::TextWordWrap, words, colour);
}

QImage splash(const FolderFile& f)
{
    QImage image(f.size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = image.rect();
    paintLandscape(p, r, eveningStyle(), 7);
    // A tall, darker cactus near the right and a smaller, paler one at the left give the scene
    // depth.
    saguaroSilhouette(p, {r.width() * 0.72, r.height() * 0.9}, r.height() * 0.45, QColor(20, 30, 18));
    saguaroSilhouette(p, {r.width() * 0.2, r.height() * 0.86}, r.height() * 0.22, QColor(30, 40, 26));
    title(p, QRectF(0, r.height() * 0.08, r.width(), r.height() * 0.16), text(f.title), r.height() * 0.13,
          QColor(250, 214, 140));
    p.setFont(serif(r.height() * 0.05, true, true));
    drawShadowedText(p, QRectF(0, r.height() * 0.24, r.width(), r.height() * 0.08), Qt::AlignCenter,
                     QStringLiteral("Wild Plants of the Region"), QColor(240, 232, 210));
    return image;
}

// A thin wrapper, so that drawArtwork's switch can pass each stone kind its own base colour and
// seed.
QImage stone(const FolderFile& f, QColor base, quint32 seed)
{
    return stoneTexture(f.size, base, seed);
}

QImage contents(const FolderFile& f)
{
    QImage image(f.size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = image.rect();
    paintLandscape(p, r, eveningStyle(), 11);
    saguaroSilhouette(p, {r.width() * 0.86, r.height() * 0.92}, r.height() * 0.42, QColor(22, 32, 20));
    // The buttons stand in a column at the left: a darker strip keeps them readable.
    p.fillRect(QRectF(0, 0, r.width() * 0.285, r.height()), QColor(10, 24, 18, 120));
    // The title starts at 32% across, just right of the 28.5% strip, so it never sits under the
    // buttons.
    title(p, QRectF(r.width() * 0.32, r.height() * 0.28, r.width() * 0.62, r.height() * 0.2), text(f.title),
          r.height() * 0.085, QColor(250, 218, 150));
    const QString subtitle = QStringLiteral("cacti, agaves, yuccas, shrubs, trees, wildflowers, grasses and ferns");
    p.setFont(fittedFont(serif(r.height() * 0.035, false, true), subtitle, r.width() * 0.6, r.height() * 0.035));
    drawShadowedText(p, QRectF(r.width() * 0.32, r.height() * 0.47, r.width() * 0.62, r.height() * 0.06),
                     Qt::AlignCenter, subtitle, QColor(236, 228, 206));
    return image;
}

QImage selectionWords(const FolderFile& f)
{
    QImage image(f.size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = image.rect();
    QLinearGradient sand(r.topLeft(), r.bottomRight());
    sand.setColorAt(0, QColor(232, 220, 190));
    sand.setColorAt(1, QColor(196, 176, 136));
    p.fillRect(r, sand);
    // Faint rows of the words the searches use, as a watermark.
    p.setFont(serif(r.height() / 30.0, true, true));
    p.setPen(QColor(150, 124, 84, 48));
    QString words;
    // The watermark text holds every plant family and then every kind, each followed by two
    // spaces.
    for (const auto family : plantFamilies())
        words += text(family) + QStringLiteral("  ");
    for (const auto kind : plantKinds())
        words += text(kind) + QStringLiteral("  ");
    const QFontMetricsF metrics(p.font());
    double y = metrics.ascent();
    int line = 0;
    // Rows go down the image 1.4 line heights apart. The offset at carries over from row to row,
    // so the rows show different words rather than repeating.
    for (qsizetype at = 0; y < r.height(); ++line, y += metrics.height() * 1.4) {
        QString row;
        while (metrics.horizontalAdvance(row) < r.width() + 200) {
            // 40 characters are taken at a time, and the wrap keeps at inside the string: with 100
            // characters and at = 80, mid gives the last 20 and at becomes 20. Rows grow until
            // they are 200 pixels wider than the image, which covers the shift below.
            row += words.mid(at, 40);
            at = (at + 40) % words.size();
        }
        // Each row is shifted left by 0, 37, 74 or 111 pixels in a cycle of four, so the words do
        // not line up in columns.
        p.drawText(QPointF(-(line % 4) * 37.0, y), row);
    }
    // The border is inset 4 pixels, with a pen 1/200 of the width: 4 pixels at 800 wide.
    p.setPen(QPen(QColor(110, 80, 44), r.width() / 200.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(4, 4, -4, -4));
    return image;
}

QImage getReady(const FolderFile& f)
{
    QImage image(f.size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = image.rect();
    paintLandscape(p, r, eveningStyle(), 23);
    // There are five saguaros from 50% to 94% across, with bases alternating between 90% and 87%
    // down. (i * 3) % 4 gives 0, 3, 2, 1, 0, so the heights are 0.30, 0.45, 0.40, 0.35 and 0.30 of
    // the image.
    for (int i = 0; i < 5; ++i)
        saguaroSilhouette(p, {r.width() * (0.5 + 0.11 * i), r.height() * (0.9 - 0.03 * (i % 2))},
                          r.height() * (0.3 + 0.05 * ((i * 3) % 4)), QColor(18, 28, 16));
    title(p, QRectF(r.width() * 0.5, r.height() * 0.08, r.width() * 0.46, r.height() * 0.12), text(f.title),
          r.height() * 0.07, QColor(250, 220, 160));
    return image;
}

QImage information(const FolderFile& f)
{
    QImage image(f.size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = image.rect();
    LandscapeStyle style = daylightStyle();
    // The daylight style's horizon is overridden to 0.7 for these pages before painting.
    style.horizon = 0.7;
    paintLandscape(p, r, style, 31);
    // A soft wash where the document lies, so the landscape does not fight the text.
    p.fillRect(QRectF(r.width() * 0.16, r.height() * 0.15, r.width() * 0.68, r.height() * 0.82),
               QColor(255, 252, 240, 90));
    return image;
}

QImage recognitions(const FolderFile& f)
{
    // Starts from the finished information background, wash included, and draws the thanks over
    // it.
    QImage image = information(f);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = image.rect();
    title(p, QRectF(r.width() * 0.1, r.height() * 0.08, r.width() * 0.6, r.height() * 0.1), text(f.title),
          r.height() * 0.075, QColor(128, 64, 0));
    static const char* const thanks[] = {
        "THE KALVERA FIELD NATURALISTS, FOR TEN SEASONS OF SURVEYS",
        "THE HERBARIUM OF THE ZAROVI VALLEY COLLEGE, FOR CHECKING EVERY NAME",
        "THE RANGERS OF VALERIAN MESA, FOR THE TRAILS AND THE WATER",
        "THE PHOTOGRAPHERS OF THE SPRING BLOOM WALKS",
        "OUR FAMILIES, FOR THEIR PATIENCE ON THE LONG DRIVES",
    };
    p.setFont(serif(r.height() * 0.03));
    double y = r.height() * 0.26;
    // Each line is centred and wrapped in a band 8% of the height tall. Bands start 10% apart from
    // 26% down, so the five lines reach 74%.
    for (const char* line : thanks) {
        drawShadowedText(p, QRectF(r.width() * 0.12, y, r.width() * 0.76, r.height() * 0.08),
                         Qt::AlignCenter | Qt::TextWordWrap, QString::fromLatin1(line), QColor(60, 36, 10),
                         QColor(255, 255, 255, 120));
        y += r.height() * 0.1;
    }
    return image;
}

QImage videoPage(const FolderFile& f)
{
    QImage image(f.size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = image.rect();
    paintLandscape(p, r, eveningStyle(), 43);
    // A film strip across the top right, under the title.
    const QRectF strip(r.width() * 0.45, r.height() * 0.05, r.width() * 0.5, r.height() * 0.12);
    p.fillRect(strip, QColor(20, 16, 12));
    p.setBrush(QColor(230, 220, 190));
    p.setPen(Qt::NoPen);
    // The sprocket holes step by a 1/18 of the strip's width and are 1/40 of it wide: at 800
    // pixels the strip is 400 wide, a step is about 22 pixels and a hole 10. Each hole sits 4
    // pixels in from the top or bottom edge.
    for (double x = strip.left() + 6; x < strip.right() - 10; x += strip.width() / 18) {
        p.drawRect(QRectF(x, strip.top() + 4, strip.width() / 40, strip.height() * 0.12));
        p.drawRect(QRectF(x, strip.bottom() - 4 - strip.height() * 0.12, strip.width() / 40, strip.height() * 0.12));
    }
    title(p, strip.adjusted(10, strip.height() * 0.2, -10, -strip.height() * 0.2), text(f.title),
          strip.height() * 0.5, QColor(250, 222, 160));
    // Darkens the left 43% for the page's buttons; the strip begins at 45%, so the title stays
    // clear of it.
    p.fillRect(QRectF(0, 0, r.width() * 0.43, r.height()), QColor(10, 20, 16, 110));
    return image;
}

} // namespace

QImage drawArtwork(const FolderFile& file)
{
    // Document and video entries fall to the default and give a null image.
    switch (file.content) {
    case Content::Splash: return splash(file);
    // The two stones differ only in base colour and seed.
    case Content::Stone: return stone(file, QColor(168, 164, 154), 2);
    case Content::DarkStone: return stone(file, QColor(128, 132, 136), 3);
    case Content::Contents: return contents(file);
    case Content::SelectionWords: return selectionWords(file);
    case Content::GetReady: return getReady(file);
    case Content::Information: return information(file);
    case Content::Recognitions: return recognitions(file);
    case Content::VideoPage: return videoPage(file);
    default: return {};
    }
}

QImage drawVideoTitleCard(const FolderFile& file)
{
    QImage image(file.size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = image.rect();
    // The introduction at midday, the tutorials in the evening: a look at the
    // player tells which of them it shows.
    const bool welcome = file.content == Content::VideoWelcome;
    // nameSeed gives a different landscape for each video file but the same one on every run.
    paintLandscape(p, r, welcome ? daylightStyle() : eveningStyle(), nameSeed(file.name));
    saguaroSilhouette(p, {r.width() * 0.82, r.height() * 0.95}, r.height() * 0.5, QColor(18, 28, 16));
    title(p, QRectF(r.width() * 0.06, r.height() * 0.12, r.width() * 0.7, r.height() * 0.4), text(file.title),
          r.height() * 0.11, welcome ? QColor(70, 46, 24) : QColor(250, 222, 160));
    return image;
}

} // namespace demo
