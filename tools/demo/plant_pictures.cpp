/*
 * Draws the demo plant pictures. Each view paints a background, gives a box to a PlantArtist,
 * which draws the plant according to its kind, and then letters the names on a dark band. A
 * PlantArtist seeds its generator from the plant id alone, and its shapes are measured relative to
 * the box, so every view that calls draw shows the same plant shape. Cactus, tree and flowerless
 * plants branch again on genus or family names. Flower-colour names map to lists of colours; an
 * empty list means flower() draws nothing.
 */
#include "plant_pictures.h"

#include "painting.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>
#include <vector>

namespace demo {

namespace {

// The colours a flower colour stands for; several for the mixed ones.
std::vector<QColor> flowerColours(std::string_view name)
{
    // The lookup is an exact, case-sensitive match, tried in table order. "NO FLOWERS" gives an
    // empty list. Mixed colours list several entries, which are used in turn by flower index. Any
    // name not in the table gets a single near-white.
    static const std::pair<std::string_view, std::vector<QColor>> table[] = {
        {"APRICOT", {QColor(251, 176, 120)}},
        {"BLUE", {QColor(52, 88, 200)}},
        {"BROWN", {QColor(120, 72, 36)}},
        {"BROWN CONES", {QColor(130, 86, 46)}},
        {"CREAM", {QColor(246, 236, 200)}},
        {"GOLDEN", {QColor(240, 180, 20)}},
        {"GOLDEN-ORANGE", {QColor(250, 150, 20)}},
        {"GOLDEN-YELLOW", {QColor(252, 200, 30)}},
        {"GREEN", {QColor(150, 190, 90)}},
        {"LAVENDER", {QColor(186, 150, 220)}},
        {"LIGHT BLUE", {QColor(120, 170, 236)}},
        {"NO FLOWERS", {}},
        {"ORANGE", {QColor(244, 120, 24)}},
        {"ORCHID", {QColor(218, 112, 214)}},
        {"PALE BLUE", {QColor(170, 200, 240)}},
        {"PALE YELLOW", {QColor(250, 240, 150)}},
        {"PINK", {QColor(248, 150, 190)}},
        {"PINK-PURPLE", {QColor(206, 90, 170)}},
        {"PURPLE", {QColor(120, 50, 160)}},
        {"PURPLE AND WHITE", {QColor(130, 60, 170), QColor(250, 250, 250)}},
        {"PURPLE-RED", {QColor(170, 30, 90)}},
        {"RED", {QColor(220, 30, 30)}},
        {"RED-ORANGE", {QColor(240, 70, 30)}},
        {"ROSE", {QColor(236, 90, 130)}},
        {"ROSE RED", {QColor(200, 30, 70)}},
        {"TOO SMALL", {QColor(214, 214, 170)}},
        {"VARIED", {QColor(240, 200, 40), QColor(230, 60, 40), QColor(240, 130, 190)}},
        {"VIOLET", {QColor(140, 80, 220)}},
        {"WHITE", {QColor(252, 252, 248)}},
        {"YELLOW", {QColor(250, 220, 40)}},
        {"YELLOW-ORANGE", {QColor(252, 176, 40)}},
    };
    for (const auto& [key, colours] : table)
        if (key == name)
            return colours;
    return {QColor(250, 250, 250)};
}

// Matches only a whole first word: "OPUNTIA" matches "OPUNTIA BASILARIS" but not a bare "OPUNTIA"
// or "OPUNTIAX …", because the genus must be followed by a space.
bool genusIs(const PlantEntry& entry, std::initializer_list<std::string_view> genera)
{
    for (const auto genus : genera)
        if (entry.scientificName.starts_with(genus) && entry.scientificName.size() > genus.size()
            && entry.scientificName[genus.size()] == ' ')
            return true;
    return false;
}

// Draws one plant standing on the bottom edge of its box.
class PlantArtist {
public:
    // The seed depends only on the id, so a new artist for the same plant replays the same random
    // sequence. The number of petals is 5 to 8, from id % 4: id 10 gives 7.
    PlantArtist(QPainter& p, const DemoPlant& plant)
        : p_(p), entry_(*plant.entry), random_(0x9E37u * quint32(plant.id) + 1),
          flowers_(flowerColours(plant.entry->flowerColor)), petals_(5 + plant.id % 4)
    {
        // These are the first draws from the generator: a hue of 80–129, a saturation of 110–189
        // and a value of 110–169. dark_ is that green darkened to two-thirds.
        const int hue = 80 + random_.bounded(50);
        green_ = QColor::fromHsv(hue, 110 + random_.bounded(80), 110 + random_.bounded(60));
        dark_ = green_.darker(150);
    }

    void draw(const QRectF& box)
    {
        // Saving and restoring keeps the antialiasing, pens, brushes and transforms used here away
        // from the caller's painter, which later letters the banner with it.
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing);
        // A kind not listed here draws nothing.
        switch (entry_.kind) {
        case PlantKind::Cactus: cactus(box); break;
        case PlantKind::Agave: agave(box); break;
        case PlantKind::Yucca: yucca(box); break;
        case PlantKind::YuccaLike: rosetteWithPlume(box); break;
        case PlantKind::Tree: tree(box); break;
        case PlantKind::WoodyBush: woodyBush(box); break;
        case PlantKind::BushLike: mound(box); break;
        case PlantKind::SoftStem: wildflower(box); break;
        case PlantKind::Grass: grass(box); break;
        case PlantKind::Thistle: thistle(box); break;
        case PlantKind::Vine: vine(box); break;
        case PlantKind::NoFlowers: noFlowers(box); break;
        }
        p_.restore();
    }

    // One large flower (or what stands for it) filling the box.
    void drawBloom(const QRectF& box)
    {
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing);
        const QPointF c = box.center();
        // r is 42 % of the box's shorter side.
        const double r = std::min(box.width(), box.height()) * 0.42;
        const std::string_view colour = entry_.flowerColor;
        if (entry_.kind == PlantKind::NoFlowers) {
            noFlowers(box);
        } else if (colour == "BROWN CONES") {
            cone(c, r * 0.5, r);
        } else if (colour == "TOO SMALL" || entry_.kind == PlantKind::Grass) {
            // Tiny or grass flowers: 60 small flowers, each 0.08 r in size, scattered over a
            // square of side 2r around the centre.
            for (int i = 0; i < 60; ++i)
                flower(c + QPointF(r * (random_.bounded(2.0) - 1), r * (random_.bounded(2.0) - 1)),
                       r * 0.08, i);
        } else {
            flower(c, r, 0);
            // Three smaller flowers sit at 2.1, 4.2 and 6.3 radians around the main one, on an
            // ellipse 1.3 r wide and 0.9 r tall.
            for (int i = 1; i < 4; ++i)
                flower(c + QPointF(std::cos(i * 2.1) * r * 1.3, std::sin(i * 2.1) * r * 0.9), r * 0.3, i);
        }
        p_.restore();
    }

private:
    // Colours are used in turn: with three colours, index 4 takes the second. With none, the
    // foliage green is used.
    QColor flowerColour(int i) const { return flowers_.empty() ? green_ : flowers_[size_t(i) % flowers_.size()]; }
    bool hasFlowers() const { return !flowers_.empty(); }
    // Returns a value from low up to, but not including, high.
    double rnd(double low, double high) { return low + random_.bounded(high - low); }

    void flower(QPointF c, double r, int i)
    {
        if (!hasFlowers())
            return;
        const QColor colour = flowerColour(i);
        const int petals = petals_;
        p_.setPen(QPen(colour.darker(140), std::max(0.5, r / 14)));
        p_.setBrush(colour);
        for (int k = 0; k < petals; ++k) {
            p_.save();
            p_.translate(c);
            p_.rotate(360.0 * k / petals + i * 17);
            // Each petal is an ellipse 0.44 r wide and r long, reaching out from the centre. The
            // extra i × 17° turns neighbouring flowers so their petals don't line up: with 5
            // petals and i = 2, the petals sit at 34°, 106° and so on.
            p_.drawEllipse(QRectF(-r * 0.22, -r, r * 0.44, r));
            p_.restore();
        }
        // For mixed colours the centre takes the second colour, so "PURPLE AND WHITE" has white
        // centres. Otherwise it is gold, darkened by a tenth only when the petals are very light
        // (darker(100) leaves it as it is).
        p_.setBrush(flowers_.size() > 1 ? flowers_[1] : QColor(250, 200, 40).darker(colour.lightness() > 200 ? 110 : 100));
        p_.drawEllipse(c, r * 0.2, r * 0.2);
    }

    void cone(QPointF c, double w, double h)
    {
        p_.setPen(QPen(QColor(70, 44, 20), std::max(0.5, w / 12)));
        for (int row = 0; row < 7; ++row)
            for (int k = -1; k <= 1; ++k) {
                const double y = c.y() - h / 2 + row * h / 7;
                // Seven rows of three scales each. The scale width follows a sine, so the middle
                // row (row 3: sin(3.5π / 7) = 1) is widest. Lower rows are browner and darker.
                const double half = w * std::sin(M_PI * (row + 0.5) / 7) / 2;
                p_.setBrush(QColor(140 - row * 6, 90 - row * 4, 46));
                p_.drawEllipse(QRectF(c.x() + k * half * 0.7 - half * 0.5, y, half, h / 6));
            }
    }

    void spines(const QRectF& r, int count)
    {
        p_.setPen(QPen(QColor(236, 226, 190), std::max(0.4, r.width() / 90)));
        for (int i = 0; i < count; ++i) {
            // Each spine is a short stroke from a random point, reaching at most a twentieth of
            // the width on each axis.
            const QPointF a(rnd(r.left(), r.right()), rnd(r.top(), r.bottom()));
            p_.drawLine(a, a + QPointF(rnd(-1, 1) * r.width() / 20, rnd(-1, 1) * r.width() / 20));
        }
    }

    void cactus(const QRectF& box)
    {
        // The genera are checked in turn; any cactus not matched is drawn as a barrel.
        if (genusIs(entry_, {"OPUNTIA"})) return pads(box);
        if (genusIs(entry_, {"CYLINDROPUNTIA", "GRUSONIA"})) return cholla(box);
        if (genusIs(entry_, {"CARNEGIEA", "PACHYCEREUS", "STENOCEREUS", "PENIOCEREUS", "BERGEROCACTUS"}))
            return columns(box);
        if (genusIs(entry_, {"ECHINOCEREUS"})) return cluster(box);
        return barrel(box);
    }

    void column(const QRectF& r)
    {
        QLinearGradient shade(r.topLeft(), r.topRight());
        shade.setColorAt(0, green_.lighter(120));
        shade.setColorAt(1, dark_);
        p_.setPen(QPen(dark_.darker(130), r.width() / 30));
        p_.setBrush(shade);
        // A corner radius of half the width gives the column a domed top. The three rib lines
        // start below the dome, at the quarter points.
        p_.drawRoundedRect(r, r.width() / 2, r.width() / 2);
        p_.setPen(QPen(dark_.darker(120), r.width() / 40));
        for (int k = 1; k < 4; ++k)
            p_.drawLine(QPointF(r.left() + r.width() * k / 4, r.top() + r.width() / 2),
                        QPointF(r.left() + r.width() * k / 4, r.bottom()));
        // The number of spines grows with the height (one per 6 px), and one flower crowns the
        // top.
        spines(r, int(r.height() / 6));
        flower(QPointF(r.center().x(), r.top() + r.width() * 0.15), r.width() * 0.45, 0);
    }

    void columns(const QRectF& box)
    {
        const double w = box.width() * 0.16;
        const double h = box.height() * rnd(0.8, 1.0);
        // CARNEGIEA gets one tall column with two arms; the other columnar genera get five columns
        // of random heights, placed from −2 to +2 around the centre.
        const int count = entry_.scientificName.starts_with("CARNEGIEA") ? 1 : 5;
        for (int i = 0; i < count; ++i) {
            const double x = box.center().x() + (i - count / 2) * w * 0.9;
            // A single column uses h unchanged, so no random draw is used for its height.
            const double ch = count == 1 ? h : h * rnd(0.6, 0.95);
            column(QRectF(x - w / 2, box.bottom() - ch, w, ch));
        }
        if (count == 1) {   // arms
            for (int side : {-1, 1}) {
                const double y = box.bottom() - h * rnd(0.35, 0.6);
                const double ax = box.center().x() + side * w * 1.3;
                p_.setPen(Qt::NoPen);
                p_.setBrush(green_);
                // Each arm is a horizontal bar from the trunk's centre out to ax, topped by a
                // shorter upright column. With a box 358 wide, w ≈ 57 and the arms stand about 74
                // px either side.
                p_.drawRoundedRect(QRectF(std::min(ax, box.center().x()) - w * 0.1, y - w * 0.35,
                                          std::abs(ax - box.center().x()) + w * 0.2, w * 0.7), w * 0.3, w * 0.3);
                column(QRectF(ax - w * 0.4, y - h * 0.35, w * 0.8, h * 0.35));
            }
        }
    }

    void barrel(const QRectF& box)
    {
        const double w = box.width() * rnd(0.5, 0.7);
        // The height is capped at 90 % of the box: a width of 200 with a factor of 1.4 would be
        // 280, which a 288-high box cuts to 259.
        const double h = std::min(box.height() * 0.9, w * rnd(0.8, 1.4));
        const QRectF r(box.center().x() - w / 2, box.bottom() - h, w, h);
        QRadialGradient shade(r.center() - QPointF(w * 0.2, h * 0.2), w);
        shade.setColorAt(0, green_.lighter(130));
        shade.setColorAt(1, dark_);
        p_.setPen(QPen(dark_.darker(130), w / 60));
        p_.setBrush(shade);
        p_.drawRoundedRect(r, w * 0.45, h * 0.3);
        p_.setBrush(Qt::NoBrush);
        // Seven ribs run from the top centre to points along the bottom, each bowed outward by 40
        // % of its distance from the centre.
        for (int k = 1; k < 8; ++k) {   // ribs
            QPainterPath rib;
            const double x = r.left() + w * k / 8;
            rib.moveTo(r.center().x(), r.top());
            rib.quadTo(QPointF(x + (x - r.center().x()) * 0.4, r.center().y()), QPointF(x, r.bottom()));
            p_.drawPath(rib);
        }
        spines(r, int(w / 2));
        // Six small flowers are spread across the crown, at −2.5 to +2.5 eighths of the width from
        // the centre.
        for (int i = 0; i < 6; ++i)
            flower(QPointF(r.center().x() + (i - 2.5) * w / 8, r.top() + w * 0.05), w * 0.12, i);
    }

    void pad(QPointF base, double w, double angle, int depth)
    {
        const double h = w * 1.3;
        p_.save();
        // Each pad draws in its own rotated frame with its base at the origin, and save/restore
        // nests the frames so each child pad builds on its parent's.
        p_.translate(base);
        p_.rotate(angle);
        QRadialGradient shade(QPointF(-w * 0.2, -h * 0.6), w);
        shade.setColorAt(0, green_.lighter(125));
        shade.setColorAt(1, dark_);
        p_.setPen(QPen(dark_.darker(140), w / 40));
        p_.setBrush(shade);
        p_.drawEllipse(QRectF(-w / 2, -h, w, h));
        spines(QRectF(-w / 3, -h * 0.9, w * 2 / 3, h * 0.8), 14);
        // End pads carry two flowers; the others sprout two pads 0.8 times as wide, tilted left
        // and right. pads() at depths 2 and 1 gives 7 + 3 = 10 pads and 6 end pads, so 12 flowers.
        if (depth == 0) {
            flower(QPointF(-w * 0.25, -h * 0.95), w * 0.22, 0);
            flower(QPointF(w * 0.22, -h * 0.9), w * 0.2, 1);
        } else {
            pad(QPointF(-w * 0.25, -h * 0.9), w * 0.8, rnd(-40, -10), depth - 1);
            pad(QPointF(w * 0.25, -h * 0.9), w * 0.8, rnd(10, 40), depth - 1);
        }
        p_.restore();
    }

    void pads(const QRectF& box)
    {
        const double w = box.height() * 0.28;
        pad(QPointF(box.center().x() - w * 0.4, box.bottom()), w, -10, 2);
        pad(QPointF(box.center().x() + w * 0.5, box.bottom()), w * 0.9, 15, 1);
    }

    void joint(QPointF base, double len, double angle, int depth)
    {
        const double w = len * 0.32;
        p_.save();
        p_.translate(base);
        p_.rotate(angle);
        p_.setPen(QPen(dark_.darker(120), w / 20));
        p_.setBrush(green_.lighter(110));
        p_.drawRoundedRect(QRectF(-w / 2, -len, w, len), w / 2, w / 2);
        p_.setPen(QPen(QColor(240, 230, 200, 200), std::max(0.4, w / 18)));   // the woolly spines
        for (int i = 0; i < 16; ++i) {
            const QPointF a(rnd(-w / 2, w / 2), rnd(-len, 0));
            p_.drawLine(a, a + QPointF(rnd(-w / 3, w / 3), rnd(-w / 3, w / 3)));
        }
        // A depth of 3 gives 15 joints, each level 0.85 times as long, and 8 tips with a flower
        // each. At a tip depth is 0, so every cholla flower uses colour index 0.
        if (depth > 0) {
            joint(QPointF(0, -len), len * 0.85, rnd(-45, -15), depth - 1);
            joint(QPointF(0, -len), len * 0.85, rnd(15, 45), depth - 1);
        } else {
            flower(QPointF(0, -len), w * 0.6, depth);
        }
        p_.restore();
    }

    void cholla(const QRectF& box)
    {
        const double len = box.height() * 0.24;
        joint(QPointF(box.center().x(), box.bottom()), len, 0, 3);
    }

    void cluster(const QRectF& box)
    {
        const double w = box.width() * 0.1;
        for (int i = 0; i < 7; ++i) {
            const double h = box.height() * rnd(0.25, 0.45);
            // Seven thin columns spaced 0.85 of their width apart, so neighbours overlap.
            column(QRectF(box.center().x() + (i - 3) * w * 0.85 - w / 2, box.bottom() - h, w, h));
        }
    }

    void leaf(QPointF base, double len, double width, double angle, QColor colour, bool teeth)
    {
        p_.save();
        p_.translate(base);
        p_.rotate(angle);
        QPainterPath path;
        // The leaf is built pointing up (−y) from its base and then rotated by angle.
        path.moveTo(-width / 2, 0);
        path.quadTo(-width / 2, -len * 0.6, 0, -len);
        path.quadTo(width / 2, -len * 0.6, width / 2, 0);
        path.closeSubpath();
        p_.setPen(QPen(colour.darker(150), std::max(0.5, width / 16)));
        p_.setBrush(colour);
        p_.drawPath(path);
        if (teeth) {
            p_.setPen(QPen(QColor(90, 50, 30), std::max(0.5, width / 14)));
            // Teeth are placed at t = 0.1, 0.22, …, 0.82, giving seven pairs along the edges. They
            // point outward and toward the tip.
            for (double t = 0.1; t < 0.9; t += 0.12)
                for (int side : {-1, 1}) {
                    const QPointF edge(side * width / 2 * (1 - t), -len * t);
                    p_.drawLine(edge, edge + QPointF(side * width * 0.12, -width * 0.08));
                }
        }
        p_.restore();
    }

    void stalk(QPointF base, double height, QColor colour, int clusters)
    {
        p_.setPen(QPen(QColor(110, 90, 50), std::max(1.0, height / 70)));
        p_.drawLine(base, base - QPointF(0, height));
        for (int i = 0; i < clusters; ++i) {
            // Clusters are spread from 55 % to the full height of the stalk: 4 clusters sit at
            // 0.55, 0.70, 0.85 and 1.0. max(1, …) avoids dividing by zero when there is only one
            // cluster.
            const double y = base.y() - height * (0.55 + 0.45 * i / std::max(1, clusters - 1));
            const double side = (i % 2 ? 1 : -1) * height * 0.08;
            p_.drawLine(QPointF(base.x(), y), QPointF(base.x() + side, y - height * 0.04));
            p_.setPen(Qt::NoPen);
            p_.setBrush(colour);
            p_.drawEllipse(QPointF(base.x() + side, y - height * 0.05), height * 0.05, height * 0.035);
            // The pen is set again because drawing the ellipse needed NoPen, and the next stem
            // line needs the brown pen.
            p_.setPen(QPen(QColor(110, 90, 50), std::max(1.0, height / 70)));
        }
    }

    void agave(const QRectF& box)
    {
        // Agaves differ in the number, length and colour of their leaves and in
        // whether they are in flower.
        const QPointF base(box.center().x(), box.bottom());
        const double len = box.height() * rnd(0.32, 0.55);
        const double width = len * rnd(0.14, 0.3);
        const int leaves = 9 + random_.bounded(10);
        const double spread = rnd(60, 85);
        const QColor colour = QColor::fromHsv(90 + random_.bounded(110), 40 + random_.bounded(80), 120 + random_.bounded(60));
        // Three agaves in four get a flower stalk. It is drawn before the leaves, so the leaves
        // cover its base.
        if (random_.bounded(4) != 0)
            stalk(base, box.height() * rnd(0.75, 1.0), flowerColour(0), 4 + random_.bounded(5));
        for (int i = 0; i < leaves; ++i) {
            // Leaves are fanned evenly across ±spread with ±4° of jitter. Tilted leaves are
            // shorter: at 85° a leaf is 1 − 85/220 ≈ 0.61 of its full length. With at least 9
            // leaves, leaves − 1 is never zero.
            const double angle = -spread + 2 * spread * i / (leaves - 1) + rnd(-4, 4);
            leaf(base, len * (1 - std::abs(angle) / 220), width, angle, colour, true);
        }
    }

    void yucca(const QRectF& box)
    {
        // Only these four exact full names get a trunk; any other yucca's rosette sits on the
        // ground.
        const bool trunk = entry_.scientificName == "YUCCA BREVIFOLIA" || entry_.scientificName == "YUCCA ELATA"
                           || entry_.scientificName == "YUCCA FAXONIANA" || entry_.scientificName == "YUCCA ROSTRATA";
        const double trunkHeight = trunk ? box.height() * 0.45 : 0;
        const QPointF top(box.center().x(), box.bottom() - trunkHeight);
        if (trunk) {
            p_.setPen(QPen(QColor(80, 60, 40), box.width() * 0.01));
            p_.setBrush(QColor(120, 96, 70));
            p_.drawRect(QRectF(top.x() - box.width() * 0.03, top.y(), box.width() * 0.06, trunkHeight));
        }
        stalk(top, box.height() * 0.5, flowerColour(0), 9);
        // The 22 leaves fan evenly from −85° to +85° over the stalk's base.
        for (int i = 0; i < 22; ++i)
            leaf(top, box.height() * 0.28, box.height() * 0.03, -85 + 170.0 * i / 21, green_.darker(110), false);
    }

    void rosetteWithPlume(const QRectF& box)
    {
        const QPointF base(box.center().x(), box.bottom());
        // The plume's stalk is the full height of the box, with 12 clusters, and 40 narrow leaves
        // fan beneath it.
        stalk(base, box.height(), flowerColour(0), 12);
        for (int i = 0; i < 40; ++i)
            leaf(base, box.height() * rnd(0.3, 0.45), box.height() * 0.015, -85 + 170.0 * i / 39, green_, false);
    }

    void branch(QPointF from, double len, double angle, int depth, double width)
    {
        // angle is measured from straight up, clockwise, because screen y grows downward: 0°
        // points up and 90° points right.
        const QPointF to = from + QPointF(std::sin(qDegreesToRadians(angle)) * len,
                                          -std::cos(qDegreesToRadians(angle)) * len);
        p_.setPen(QPen(QColor(96, 70, 46), width, Qt::SolidLine, Qt::RoundCap));
        p_.drawLine(from, to);
        // At a tip, five leaf blobs and a flower are drawn. The flower's colour index comes from
        // the tip's x position, so neighbouring tips can differ.
        if (depth == 0) {
            p_.setPen(Qt::NoPen);
            for (int i = 0; i < 5; ++i) {
                p_.setBrush(i % 2 ? green_ : green_.lighter(115));
                p_.drawEllipse(to + QPointF(rnd(-len, len) * 0.4, rnd(-len, len) * 0.4), len * 0.14, len * 0.09);
            }
            flower(to, len * 0.18, depth + int(to.x()) % 3);
            return;
        }
        // Each level splits in two, at 0.75 of the length and 0.7 of the width, turning 15–35°
        // each way.
        branch(to, len * 0.75, angle + rnd(-35, -15), depth - 1, width * 0.7);
        branch(to, len * 0.75, angle + rnd(15, 35), depth - 1, width * 0.7);
    }

    void woodyBush(const QRectF& box)
    {
        // Four stems start at −30°, −10°, 10° and 30°. Each splits three times, so the bush has 32
        // tips.
        for (int i = 0; i < 4; ++i)
            branch(QPointF(box.center().x() + (i - 1.5) * box.width() * 0.04, box.bottom()), box.height() * 0.3,
                   -30 + 20.0 * i, 3, box.height() * 0.018);
    }

    void tree(const QRectF& box)
    {
        const QPointF base(box.center().x(), box.bottom());
        // Conifers are drawn as a stubby trunk and five stacked triangles, narrowing from 0.6 to
        // 0.2 of the box width. The tiers alternate dark and lighter.
        if (entry_.family == "PINACEAE" || entry_.family == "CUPRESSACEAE") {
            p_.setPen(Qt::NoPen);
            p_.setBrush(QColor(100, 70, 44));
            p_.drawRect(QRectF(base.x() - box.width() * 0.025, base.y() - box.height() * 0.25, box.width() * 0.05,
                               box.height() * 0.25));
            for (int i = 0; i < 5; ++i) {
                const double y = base.y() - box.height() * (0.15 + 0.17 * i);
                const double w = box.width() * (0.6 - 0.1 * i);
                QPolygonF tier({QPointF(base.x() - w / 2, y), QPointF(base.x() + w / 2, y),
                                QPointF(base.x(), y - box.height() * 0.3)});
                p_.setBrush(i % 2 ? dark_ : dark_.lighter(115));
                p_.drawPolygon(tier);
            }
            if (entry_.flowerColor == "BROWN CONES")
                for (int i = 0; i < 5; ++i)
                    cone(QPointF(base.x() + rnd(-0.2, 0.2) * box.width(), base.y() - box.height() * rnd(0.3, 0.7)),
                         box.width() * 0.04, box.height() * 0.06);
            return;
        }
        // Palms are drawn as a trunk of 70 % of the height with 14 fronds fanned from −150° to
        // +150° at its top.
        if (entry_.family == "PALMACEAE") {
            p_.setPen(QPen(QColor(120, 100, 70), box.width() * 0.06));
            p_.drawLine(base, base - QPointF(0, box.height() * 0.7));
            for (int i = 0; i < 14; ++i)
                leaf(base - QPointF(0, box.height() * 0.7), box.height() * 0.3, box.height() * 0.08,
                     -150 + 300.0 * i / 13, green_, false);
            return;
        }
        // Any other tree gets a trunk of 40 % of the height, two branches of depth 2, 14 canopy
        // blobs (every third dark, the rest partly transparent) and 10 small flowers.
        p_.setPen(QPen(QColor(96, 72, 50), box.width() * 0.05, Qt::SolidLine, Qt::RoundCap));
        p_.drawLine(base, base - QPointF(0, box.height() * 0.4));
        branch(base - QPointF(0, box.height() * 0.4), box.height() * 0.22, -25, 2, box.width() * 0.025);
        branch(base - QPointF(0, box.height() * 0.4), box.height() * 0.22, 25, 2, box.width() * 0.025);
        p_.setPen(Qt::NoPen);
        for (int i = 0; i < 14; ++i) {
            const QPointF c(base.x() + rnd(-0.3, 0.3) * box.width(), base.y() - box.height() * rnd(0.55, 0.85));
            p_.setBrush(i % 3 ? QColor(green_.red(), green_.green(), green_.blue(), 190) : dark_);
            p_.drawEllipse(c, box.width() * rnd(0.08, 0.15), box.height() * rnd(0.06, 0.1));
        }
        for (int i = 0; i < 10; ++i)
            flower(QPointF(base.x() + rnd(-0.3, 0.3) * box.width(), base.y() - box.height() * rnd(0.55, 0.9)),
                   box.width() * 0.025, i);
    }

    void mound(const QRectF& box)
    {
        p_.setPen(Qt::NoPen);
        for (int i = 0; i < 30; ++i) {
            // Angles from 0 to π keep the blobs in the upper half-ellipse above the base.
            const double a = rnd(0, M_PI);
            const QPointF c(box.center().x() + std::cos(a) * box.width() * rnd(0, 0.35),
                            box.bottom() - std::sin(a) * box.height() * rnd(0, 0.45));
            p_.setBrush(i % 2 ? green_ : green_.lighter(112));
            p_.drawEllipse(c, box.width() * 0.1, box.height() * 0.08);
        }
        for (int i = 0; i < 14; ++i) {
            // The flowers sit on the mound's rim, 0.38 of the width and 0.5 of the height out,
            // leaving 0.2 radians clear at each end near the ground.
            const double a = rnd(0.2, M_PI - 0.2);
            flower(QPointF(box.center().x() + std::cos(a) * box.width() * 0.38,
                           box.bottom() - std::sin(a) * box.height() * 0.5),
                   box.width() * 0.035, i);
        }
    }

    void wildflower(const QRectF& box)
    {
        const int stems = 3 + random_.bounded(4);
        for (int i = 0; i < stems; ++i) {
            // The bases are close together (0.04 of the width apart) while the tips are three
            // times wider apart, so the stems fan out. There are 3 to 6 stems.
            const QPointF base(box.center().x() + (i - stems / 2.0) * box.width() * 0.04, box.bottom());
            const QPointF tip(box.center().x() + (i - stems / 2.0) * box.width() * 0.12,
                              box.bottom() - box.height() * rnd(0.55, 0.95));
            QPainterPath stem;
            stem.moveTo(base);
            stem.quadTo(QPointF(base.x(), (base.y() + tip.y()) / 2), tip);
            p_.setPen(QPen(green_.darker(120), box.width() * 0.008));
            p_.setBrush(Qt::NoBrush);
            p_.drawPath(stem);
            // Leaves are placed at 30 %, 50 % and 70 % along the stem, all on one side per stem,
            // alternating from stem to stem.
            for (double t = 0.3; t < 0.8; t += 0.2)
                leaf(stem.pointAtPercent(t), box.height() * 0.1, box.height() * 0.035, (i % 2 ? 50 : -50), green_, false);
            flower(tip, box.width() * 0.06, i);
        }
    }

    void grass(const QRectF& box)
    {
        p_.setBrush(Qt::NoBrush);
        for (int i = 0; i < 50; ++i) {
            const QPointF base(box.center().x() + rnd(-0.08, 0.08) * box.width(), box.bottom());
            const QPointF tip(box.center().x() + rnd(-0.45, 0.45) * box.width(), box.bottom() - box.height() * rnd(0.4, 0.95));
            QPainterPath blade;
            blade.moveTo(base);
            blade.quadTo(QPointF(base.x(), tip.y()), tip);
            p_.setPen(QPen(i % 3 ? green_ : green_.lighter(140), box.width() * 0.006));
            p_.drawPath(blade);
            // Every fourth blade gets a seed head in the flower colour, or straw when the plant
            // has no flower colours.
            if (i % 4 == 0) {
                p_.setPen(Qt::NoPen);
                p_.setBrush(hasFlowers() ? flowerColour(i) : QColor(210, 190, 140));
                p_.drawEllipse(tip, box.width() * 0.012, box.height() * 0.04);
                p_.setBrush(Qt::NoBrush);
            }
        }
    }

    void thistle(const QRectF& box)
    {
        const QPointF base(box.center().x(), box.bottom());
        p_.setPen(QPen(green_.darker(130), box.width() * 0.015));
        p_.drawLine(base, base - QPointF(0, box.height() * 0.75));
        for (int i = 0; i < 6; ++i)
            leaf(base - QPointF(0, box.height() * (0.1 + 0.1 * i)), box.height() * 0.2, box.height() * 0.06,
                 i % 2 ? 70 : -70, green_.lighter(110), true);
        for (int h = 0; h < 3; ++h) {
            // Three heads: the middle one is higher (0.9 of the height against 0.8). Each head has
            // 24 pale radiating spines, a green base and a tuft in the flower colour.
            const QPointF c = base - QPointF((h - 1) * box.width() * 0.12, box.height() * (0.8 + (h == 1) * 0.1));
            p_.setPen(QPen(green_.darker(120), box.width() * 0.01));
            p_.drawLine(base - QPointF(0, box.height() * 0.7), c);
            p_.setPen(QPen(QColor(230, 220, 160), box.width() * 0.004));
            for (int s = 0; s < 24; ++s) {
                const double a = 2 * M_PI * s / 24;
                p_.drawLine(c, c + QPointF(std::cos(a), std::sin(a)) * box.width() * 0.07);
            }
            p_.setPen(Qt::NoPen);
            p_.setBrush(green_);
            p_.drawEllipse(c + QPointF(0, box.width() * 0.02), box.width() * 0.05, box.width() * 0.045);
            p_.setBrush(flowerColour(h));
            p_.drawEllipse(c - QPointF(0, box.width() * 0.02), box.width() * 0.05, box.width() * 0.04);
        }
    }

    void vine(const QRectF& box)
    {
        // A rock with the vine sprawling over it.
        p_.setPen(Qt::NoPen);
        p_.setBrush(QColor(150, 124, 100));
        p_.drawEllipse(QRectF(box.left() + box.width() * 0.15, box.bottom() - box.height() * 0.4, box.width() * 0.7,
                              box.height() * 0.6));
        QPainterPath path;
        path.moveTo(box.left() + box.width() * 0.1, box.bottom());
        // Six curved segments take the stem from 10 % to 88 % of the width, with a random high
        // point and end point on each.
        for (int i = 1; i <= 6; ++i)
            path.quadTo(QPointF(box.left() + box.width() * (0.1 + 0.13 * i - 0.06), box.bottom() - box.height() * rnd(0.4, 0.9)),
                        QPointF(box.left() + box.width() * (0.1 + 0.13 * i), box.bottom() - box.height() * rnd(0.2, 0.5)));
        p_.setBrush(Qt::NoBrush);
        p_.setPen(QPen(green_.darker(140), box.width() * 0.01));
        p_.drawPath(path);
        for (int i = 0; i < 18; ++i) {
            const QPointF at = path.pointAtPercent(i / 18.0);
            leaf(at, box.height() * 0.1, box.height() * 0.08, rnd(-60, 60), green_, false);
            // Leaves 1, 4, 7, 10, 13 and 16 also carry a flower just above them, six flowers in
            // all.
            if (i % 3 == 1)
                flower(at - QPointF(0, box.height() * 0.06), box.width() * 0.04, i);
        }
    }

    void noFlowers(const QRectF& box)
    {
        const std::string_view family = entry_.family;
        // Flowerless plants are drawn by family: ferns, horsetails and lichens, with mushrooms for
        // any other family.
        if (family == "PTERIDACEAE" || family == "POLYPODIACEAE") return ferns(box);
        if (family == "EQUISETACEAE") return horsetails(box);
        if (family == "ACAROSPORACEAE" || family == "ALECTORIACEAE") return lichen(box);
        return mushrooms(box);
    }

    void ferns(const QRectF& box)
    {
        // Six fronds fan from −60° to +60° in 24° steps. Each has about 13 pairs of side leaves
        // from t = 0.15 upward, shrinking toward the tip.
        for (int f = 0; f < 6; ++f) {
            const QPointF base(box.center().x(), box.bottom());
            const double angle = -60 + 24.0 * f;
            const double len = box.height() * rnd(0.6, 0.9);
            p_.save();
            p_.translate(base);
            p_.rotate(angle);
            p_.setPen(QPen(QColor(90, 60, 40), box.width() * 0.005));
            p_.drawLine(QPointF(0, 0), QPointF(0, -len));
            for (double t = 0.15; t < 1.0; t += 0.07) {
                const double pinna = len * 0.18 * (1 - t);
                leaf(QPointF(0, -len * t), pinna, pinna * 0.4, -80, green_, false);
                leaf(QPointF(0, -len * t), pinna, pinna * 0.4, 80, green_.lighter(110), false);
            }
            p_.restore();
        }
    }

    void horsetails(const QRectF& box)
    {
        for (int i = 0; i < 9; ++i) {
            const double x = box.center().x() + (i - 4) * box.width() * 0.06;
            const double h = box.height() * rnd(0.6, 0.95);
            const double w = box.width() * 0.025;
            p_.setPen(Qt::NoPen);
            p_.setBrush(green_);
            p_.drawRect(QRectF(x - w / 2, box.bottom() - h, w, h));
            p_.setBrush(QColor(40, 40, 30));
            // Dark joint bands every 12 % of the stem's height, and a brown cone at the top.
            for (double y = box.bottom() - h * 0.1; y > box.bottom() - h; y -= h * 0.12)
                p_.drawRect(QRectF(x - w / 2, y, w, h * 0.015));
            p_.setBrush(QColor(120, 100, 60));
            p_.drawEllipse(QRectF(x - w * 0.6, box.bottom() - h - w * 1.6, w * 1.2, w * 2));
        }
    }

    void lichen(const QRectF& box)
    {
        const QRectF rock(box.left(), box.top() + box.height() * 0.2, box.width(), box.height() * 0.8);
        p_.setPen(Qt::NoPen);
        p_.setBrush(QColor(120, 112, 104));
        p_.drawRoundedRect(rock, rock.width() * 0.2, rock.height() * 0.3);
        // ALECTORIACEAE gets a dark crust; other lichens get a bright crust with a hue of 40–69.
        const QColor crust = entry_.family == "ALECTORIACEAE" ? QColor(70, 60, 50) : QColor::fromHsv(40 + random_.bounded(30), 200, 220);
        for (int i = 0; i < 40; ++i) {
            p_.setBrush(i % 2 ? crust : crust.darker(120));
            p_.drawEllipse(QPointF(rnd(rock.left() + rock.width() * 0.1, rock.right() - rock.width() * 0.1),
                                   rnd(rock.top() + rock.height() * 0.1, rock.bottom() - rock.height() * 0.1)),
                           rock.width() * rnd(0.02, 0.06), rock.height() * rnd(0.02, 0.06));
        }
    }

    void mushrooms(const QRectF& box)
    {
        for (int i = 0; i < 3; ++i) {
            const double x = box.center().x() + (i - 1) * box.width() * 0.22;
            const double h = box.height() * (i == 1 ? 0.7 : 0.45);
            const double w = box.width() * (i == 1 ? 0.1 : 0.07);
            p_.setPen(Qt::NoPen);
            p_.setBrush(QColor(236, 226, 206));
            p_.drawRect(QRectF(x - w * 0.25, box.bottom() - h, w * 0.5, h));
            p_.setBrush(QColor(150 + i * 30, 120 + i * 20, 90 + i * 20));
            // Names starting COPRIN or PODAXIS, and the family PHALLACEAE, get a tall cap 2.6 w
            // high instead of a flat 1.3 w one.
            const bool tall = entry_.scientificName.starts_with("COPRIN") || entry_.scientificName.starts_with("PODAXIS")
                              || entry_.family == "PHALLACEAE";
            p_.drawEllipse(QRectF(x - w, box.bottom() - h - (tall ? w * 2.2 : w * 0.8), w * 2, tall ? w * 2.6 : w * 1.3));
        }
    }

    QPainter& p_;
    const PlantEntry& entry_;
    QRandomGenerator random_;
    std::vector<QColor> flowers_;
    int petals_;
    QColor green_, dark_;
};

// The plant's names on a dark band along the bottom.
void nameBanner(QPainter& p, const DemoPlant& plant, const QRectF& r, const QString& caption)
{
    // The band takes the bottom 16 % of the picture. On a 480-high picture it is 76.8 px, the
    // common name is at most 32 px and the scientific name about 23 px, both fitted to 94 % of the
    // width.
    const double band = r.height() * 0.16;
    const QRectF area(r.left(), r.bottom() - band, r.width(), band);
    p.fillRect(area, QColor(16, 22, 16, 170));
    const QString common = plant.fields[COMMON_NAMES];
    p.setFont(fittedFont(serif(band * 0.42), common, r.width() * 0.94, band * 0.42));
    drawShadowedText(p, area.adjusted(0, band * 0.04, 0, -band * 0.45), Qt::AlignCenter, common, QColor(252, 240, 200));
    p.setFont(fittedFont(serif(band * 0.3, false, true), plant.fields[SCIENTIFIC_NAMES], r.width() * 0.94, band * 0.3));
    drawShadowedText(p, area.adjusted(0, band * 0.55, 0, -band * 0.05), Qt::AlignCenter,
                     plant.fields[SCIENTIFIC_NAMES], QColor(220, 230, 210));
    // The optional caption goes at the top-left in sans, clear of the band.
    if (!caption.isEmpty()) {
        p.setFont(sans(r.height() * 0.045));
        const QRectF tag(r.left() + r.width() * 0.02, r.top() + r.height() * 0.03, r.width() * 0.4, r.height() * 0.08);
        drawShadowedText(p, tag, Qt::AlignLeft | Qt::AlignVCenter, caption, QColor(255, 255, 255));
    }
}

QImage mainPicture(const DemoPlant& plant, QSize size, quint32 lightSeed)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = image.rect();
    // lightSeed picks the palette and, times 7 plus 3, the landscape's ridges, so a different
    // lightSeed changes the scenery but not the plant.
    const LandscapeStyle style = plantStyle(lightSeed);
    paintLandscape(p, r, style, lightSeed * 7 + 3);
    // The plant box ends at 82 % of the height, just above the banner, which starts at 84 %.
    PlantArtist(p, plant).draw(QRectF(r.width() * 0.22, r.height() * 0.1, r.width() * 0.56, r.height() * 0.72));
    nameBanner(p, plant, r, {});
    return image;
}

QImage thumbnail(const DemoPlant& plant, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = image.rect();
    // Both the palette and the landscape seed come from the plant id.
    paintLandscape(p, r, plantStyle(quint32(plant.id)), quint32(plant.id));
    PlantArtist(p, plant).draw(QRectF(r.width() * 0.15, r.height() * 0.05, r.width() * 0.7, r.height() * 0.72));
    // The band starts at 76 %, so it overlaps the bottom of the plant box, which ends at 77 %. At
    // 140 × 98 the band is about 23.5 px high and the name at most 14 px.
    const QRectF band(0, r.height() * 0.76, r.width(), r.height() * 0.24);
    p.fillRect(band, QColor(16, 22, 16, 180));
    p.setFont(fittedFont(sans(band.height() * 0.6), plant.fields[COMMON_NAMES], r.width() - 4, band.height() * 0.6));
    p.setPen(QColor(252, 240, 200));
    p.drawText(band, Qt::AlignCenter, plant.fields[COMMON_NAMES]);
    return image;
}

// A close view: the plant drawn large around the height the view is about.
QImage closeView(const DemoPlant& plant, QSize size, double zoom, double focusHeight, const QString& caption)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = image.rect();
    QLinearGradient back(r.topLeft(), r.bottomLeft());
    back.setColorAt(0, plantStyle(quint32(plant.id)).skyHorizon);
    back.setColorAt(1, plantStyle(quint32(plant.id)).groundBottom);
    p.fillRect(r, back);
    const QRectF box(r.width() * 0.22, r.height() * 0.1, r.width() * 0.56, r.height() * 0.8);
    const QPointF focus(box.center().x(), box.bottom() - box.height() * focusHeight);
    p.translate(r.center());
    // The transforms move the focus point to the image's centre, magnified zoom times. For 480 ×
    // 360 and a focus height of 0.15, the focus is at y = 280.8, near the stem base.
    p.scale(zoom, zoom);
    p.translate(-focus);
    PlantArtist(p, plant).draw(box);
    // The transform is cleared so that the banner is lettered in plain image coordinates.
    p.resetTransform();
    nameBanner(p, plant, r, caption);
    return image;
}

QImage bloomView(const DemoPlant& plant, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = image.rect();
    QRadialGradient back(r.center(), r.width() * 0.7);
    back.setColorAt(0, QColor(120, 140, 96));
    back.setColorAt(1, QColor(40, 56, 36));
    p.fillRect(r, back);
    // Draws the bloom instead of the whole plant, over a dark green radial background.
    PlantArtist(p, plant).drawBloom(QRectF(r.width() * 0.2, r.height() * 0.05, r.width() * 0.6, r.height() * 0.75));
    nameBanner(p, plant, r, QStringLiteral("FLOWER VIEW"));
    return image;
}

} // namespace

QSize pictureSize(PlantView view)
{
    // The main view is 640 × 480 and the thumbnail 140 × 98; every other view is 480 × 360.
    switch (view) {
    case PlantView::Main: return {640, 480};
    case PlantView::Thumbnail: return {140, 98};
    default: return {480, 360};
    }
}

QImage drawPlantPicture(const DemoPlant& plant, PlantView view)
{
    const QSize size = pictureSize(view);
    switch (view) {
    case PlantView::Main: return mainPicture(plant, size, quint32(plant.id));
    case PlantView::Thumbnail: return thumbnail(plant, size);
    case PlantView::Stem: return closeView(plant, size, 2.2, 0.15, QStringLiteral("STEM VIEW"));
    case PlantView::Detail: return closeView(plant, size, 1.8, 0.7, QStringLiteral("DETAIL VIEW"));
    case PlantView::Flower: return bloomView(plant, size);
    // A view not listed here gives a null QImage.
    default: return {};
    }
}

QImage drawSlidePicture(const DemoPlant& plant)
{
    // Adding 1 to lightSeed changes the slide's palette and landscape from the main picture's: id
    // 4 gives the daylight palette for the main picture and the blue-sky one for the slide.
    return mainPicture(plant, slidePictureSize, quint32(plant.id) + 1);
}

} // namespace demo
