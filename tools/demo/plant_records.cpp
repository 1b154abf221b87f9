/*
 * Builds the demo catalogue's records once and keeps them for the rest of the run. For each row of
 * the plant table, makePlant fills the sixteen fields. It uses the entry's names, text chosen by
 * plant kind and ID, and values drawn from a QRandomGenerator seeded from the ID, so every run
 * gives the same records. The path fields come from pathFor, which works on a file stem made of
 * the scientific name and returns a stored Windows-form path and a disk path in a different letter
 * case. Each disk path also goes into the plant's file list. demoPlants caches the vector in a
 * function-local static, and plantById maps 1-based IDs into it.
 */
#include "plant_records.h"

#include <QRandomGenerator>
#include <QStringList>

namespace demo {

namespace {

// The view is converted with its explicit length, because a string_view need not end in a null
// byte.
QString upper(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())).toUpper(); }

// "AGAVE PARRYI" -> "Agave Parryi"; "OPUNTIA SANTA-RITA" -> "Opuntia Santa-rita".
QString titleCase(const QString& name)
{
    // Only a blank starts a new word, so letters after a hyphen stay lower case; an empty name
    // gives an empty string.
    QString out = name.toLower();
    for (qsizetype i = 0; i < out.size(); ++i)
        if (i == 0 || out[i - 1] == u' ')
            out[i] = out[i].toUpper();
    return out;
}

// A file name stem made of the scientific name: letters, digits, blanks and hyphens.
QString fileStem(std::string_view scientificName)
{
    // The name is upper-cased first, so the stem is always upper case; pathFor derives its
    // title-case and lower-case forms from it. Dots and other punctuation are dropped, so "X VAR.
    // Y" gives "X VAR Y".
    QString stem;
    for (QChar c : upper(scientificName))
        if (c.isLetterOrNumber() || c == u' ' || c == u'-')
            stem += c;
    return stem;
}

// One path field: how the record stores it and where the file lies.
struct PathForm {
    // Backslash-separated, as the path field holds it.
    QString stored;
    // Slash-separated and relative to the program folder, as PlantFile::diskPath expects.
    QString disk;
};

// The folders on disk and in the records differ in case; so do the names.
PathForm pathFor(PlantView view, const QString& stem, int id)
{
    const QString title = titleCase(stem);
    const QString lower = stem.toLower();
    // Most pictures are JPEG; a few plants have GIF or BMP pictures, as the
    // original survey's scans did.
    const auto pictureExt = [id](int gifEvery, int bmpEvery) {
        if (id % bmpEvery == 0) return QStringLiteral("bmp");
        if (id % gifEvery == 0) return QStringLiteral("gif");
        return QStringLiteral("jpg");
    };
    switch (view) {
    case PlantView::Main: {
        const QString ext = pictureExt(13, 47);
        // Every case mixes the case of folder, name and extension between the two forms. For
        // example, Main with ID 13 and stem "AGAVE PARRYI" gives the stored path "PICTURES\Agave
        // Parryi.GIF" and the disk path "pictures/AGAVE PARRYI.gif".
        return {"PICTURES\\" + title + "." + ext.toUpper(), "pictures/" + stem + "." + ext};
    }
    case PlantView::Thumbnail: {
        // With a BMP divisor of 1000, a thumbnail whose ID is below 1000 is only ever GIF or JPEG.
        const QString ext = pictureExt(11, 1000);
        return {"Thumbs\\" + lower + "." + ext, "THUMBS/" + title + "." + ext.toUpper()};
    }
    case PlantView::Stem: {
        const QString ext = pictureExt(9, 41);
        return {"DETAILS\\" + stem + " STEM." + ext.toUpper(), "Details/" + lower + " stem." + ext};
    }
    case PlantView::Detail: {
        const QString ext = pictureExt(5, 43);
        return {"details\\" + title + " Detail." + ext, "Details/" + stem + " DETAIL." + ext.toUpper()};
    }
    case PlantView::Flower: {
        const QString ext = pictureExt(7, 53);
        return {"DETAILS\\" + title + " Flower." + ext.toUpper(), "Details/" + lower + " flower." + ext};
    }
    case PlantView::Information:
        // Notes and references are always RTF, whatever the ID.
        return {"NOTES\\" + title + ".rtf", "notes/" + stem + ".RTF"};
    case PlantView::References:
        return {"REFERENCES\\" + stem + " REF.RTF", "References/" + title + " Ref.rtf"};
    }
    // Reached only for a value outside the enum, which yields two empty paths.
    return {};
}

// Fictional places of the KALVERA region, by the habitat each kind prefers.
QString generalLocation(PlantKind kind, int id)
{
    // The lists are built once, on the first call.
    static const QStringList dry = {"KALVERA BASIN BAJADA", "ZAROVI WASH", "LOWER SALT FLATS",
                                    "SOUTH KALVERA PLAINS", "CINDER HILLS"};
    static const QStringList rocky = {"VALERIAN MESA", "RED LEDGE CANYON", "KALVERA FOOTHILLS",
                                      "BLACK BUTTE SLOPES", "ZAROVI RIMROCK"};
    static const QStringList high = {"UPPER KALVERA RANGE", "PINYON RIDGE", "OAK SPRING BENCH",
                                     "VALERIAN HIGHLANDS"};
    static const QStringList wet = {"KALVERA RIVER BOTTOMS", "COTTONWOOD SPRINGS", "ZAROVI CREEK",
                                    "WILLOW SEEP CANYON"};
    static const QStringList open = {"SACATON FLATS", "ANTELOPE GRASSLANDS", "KALVERA VALLEY FLOOR",
                                     "MESQUITE BOSQUE"};
    const QStringList* places = &dry;
    switch (kind) {
    case PlantKind::Cactus: case PlantKind::BushLike: places = &dry; break;
    case PlantKind::Agave: case PlantKind::Yucca: case PlantKind::YuccaLike: places = &rocky; break;
    // Odd IDs go to the wet places and even IDs to the high ones.
    case PlantKind::Tree: case PlantKind::NoFlowers: places = id % 2 ? &wet : &high; break;
    case PlantKind::Grass: case PlantKind::Thistle: places = &open; break;
    case PlantKind::Vine: places = &wet; break;
    // IDs divisible by 3 go to the rocky places; all others go to the open ones.
    case PlantKind::SoftStem: case PlantKind::WoodyBush: places = id % 3 ? &open : &rocky; break;
    }
    // The ID alone picks the place, with no random draw: a Cactus with ID 7 gets dry[7 % 5 = 2],
    // "LOWER SALT FLATS".
    return (*places)[id % places->size()];
}

QString specificLocation(const QString& general, QRandomGenerator& random)
{
    static const QStringList sides = {"NORTH", "SOUTH", "EAST", "WEST"};
    static const QStringList marks = {"TRAIL MARKER", "MILEPOST", "SURVEY STAKE", "CAIRN"};
    // Three values are drawn in this order: side, mark, and a number from 1 to 39, since the upper
    // bound of bounded is excluded. This shifts every later draw from the shared generator.
    return QStringLiteral("%1 SIDE OF %2, NEAR %3 %4")
        .arg(sides[random.bounded(sides.size())], general, marks[random.bounded(marks.size())])
        .arg(random.bounded(1, 40));
}

// Degrees and decimal minutes, as a hand-held receiver of the time showed them.
QString gpsLocation(QRandomGenerator& random)
{
    // Thousandths of a minute, 0 to 59999, are split into two padded minute digits and three
    // decimals. For example, 7042 gives "07.042'". The degrees stay fixed.
    const int latMinutes = random.bounded(60'000);
    const int lonMinutes = random.bounded(60'000);
    return QStringLiteral("N 33\u00B0 %1.%2' W 111\u00B0 %3.%4'")
        .arg(latMinutes / 1000, 2, 10, QChar(u'0')).arg(latMinutes % 1000, 3, 10, QChar(u'0'))
        .arg(lonMinutes / 1000, 2, 10, QChar(u'0')).arg(lonMinutes % 1000, 3, 10, QChar(u'0'));
}

QString maturity(PlantKind kind, QRandomGenerator& random)
{
    // The lower bound a comes from [low, high) and the upper from a+1 to 2a+1. For example,
    // feet(3, 12) with a = 5 gives "5 TO 6 FEET" up to "5 TO 11 FEET". Each call draws twice, so
    // kinds with fixed text draw nothing and leave more of the sequence for the location and GPS
    // values.
    const auto feet = [&](int low, int high) {
        const int a = random.bounded(low, high);
        return QStringLiteral("%1 TO %2 FEET").arg(a).arg(a + random.bounded(1, a + 2));
    };
    switch (kind) {
    case PlantKind::Cactus: return QStringLiteral("PERENNIAL, SLOW GROWING, LONG LIVED");
    case PlantKind::Agave: return "FLOWERS ONCE AFTER 10 TO 30 YEARS";
    case PlantKind::Yucca: return "PERENNIAL, " + feet(3, 12);
    case PlantKind::YuccaLike: return "PERENNIAL, FLOWER STALK " + feet(4, 10);
    case PlantKind::Tree: return "TREE, " + feet(15, 30);
    case PlantKind::WoodyBush: return "SHRUB, " + feet(2, 6);
    case PlantKind::BushLike: return "PERENNIAL, " + feet(1, 3);
    case PlantKind::SoftStem:
        return (random.bounded(2) ? QStringLiteral("ANNUAL, ") : QStringLiteral("PERENNIAL, ")) + feet(1, 3);
    case PlantKind::Grass: return "PERENNIAL BUNCHGRASS, " + feet(1, 3);
    case PlantKind::Thistle: return "BIENNIAL, " + feet(2, 4);
    case PlantKind::Vine: return "VINE, RUNNERS " + feet(3, 10);
    case PlantKind::NoFlowers: return "PERENNIAL; SPREADS BY SPORES";
    }
    // Reached only for a value outside the enum.
    return {};
}

QString unusualDetails(PlantKind kind, int id)
{
    // Rows are indexed by PlantKind's integer value, so their order must match the enum's order
    // (Agave first, YuccaLike twelfth). A new kind needs its row at the same position.
    static const std::array<QStringList, 12> details = {{
        {"DIES AFTER ITS SINGLE FLOWERING", "LEAF TIPS END IN A HARD SPINE", "OFFSETS FORM AROUND THE BASE"},
        {"LEAVES SHED IN DROUGHT", "SILVERY HAIRS REFLECT THE SUN", "RESINOUS SCENT AFTER RAIN"},
        {"SPINES ARE MODIFIED LEAVES", "STEM PLEATS SWELL AFTER RAIN", "FLOWERS OPEN FOR ONE DAY ONLY"},
        {"ROOTS REACH FAR BEYOND THE CLUMP", "GREENS UP ONLY AFTER SUMMER RAINS", "SEED HEADS STAY INTO WINTER"},
        {"REPRODUCES WITHOUT FLOWERS", "CURLS UP WHEN DRY, OPENS WHEN WET", "GROWS FROM SPORES"},
        {"FLOWERS CLOSE AT MIDDAY", "SEEDS WAIT YEARS FOR RAIN", "STEMS ARE STICKY TO THE TOUCH"},
        {"SPINES ON LEAVES AND STEM", "SEED HEADS DRIFT ON THE WIND", "ROSETTE FIRST YEAR, FLOWERS SECOND"},
        {"LEAVES DROP IN THE DRY SEASON", "BARK IS GREEN AND MAKES FOOD", "SEED PODS HANG ALL WINTER"},
        {"CLIMBS BY TENDRILS", "DIES BACK TO A LARGE ROOT", "FRUITS ARE BITTER"},
        {"THORNS AT EVERY NODE", "LEAVES ONLY AFTER RAIN", "FLOWERS BEFORE THE LEAVES"},
        {"POLLINATED ONLY BY THE YUCCA MOTH", "LEAVES HAVE CURLING FIBRES", "FLOWER STALK GROWS IN DAYS"},
        {"LEAF EDGES SAW-TOOTHED", "FLOWER STALK RISES FROM THE CENTRE", "LEAVES SPLIT INTO FIBRES"},
    }};
    const QStringList& list = details[static_cast<int>(kind)];
    // id % 3 picks one of the row's three details.
    return list[id % list.size()];
}

DemoPlant makePlant(int id, const PlantEntry& entry)
{
    // The generator is then shared by maturity, specificLocation and gpsLocation in that order;
    // reordering those calls changes the values of every plant.
    QRandomGenerator random(0x4B56u + quint32(id));   // fixed per plant: same data every run
    DemoPlant plant;
    plant.id = id;
    // Points at the table's row; the entry is not copied.
    plant.entry = &entry;
    auto& f = plant.fields;
    f[COMMON_NAMES] = upper(entry.commonName);
    f[FLOWER_COLOR] = upper(entry.flowerColor);
    f[MATURITY] = maturity(entry.kind, random);
    f[UNUSUAL_DETAILS] = unusualDetails(entry.kind, id);
    f[SCIENTIFIC_NAMES] = upper(entry.scientificName);
    f[FAMILY] = upper(entry.family);
    f[GENERAL_LOCATION] = generalLocation(entry.kind, id);
    // Needs GENERAL_LOCATION already set, because that place name is built into the text.
    f[SPECIFIC_LOCATION] = specificLocation(f[GENERAL_LOCATION], random);
    f[GPS_LOCATION] = gpsLocation(random);

    const QString stem = fileStem(entry.scientificName);
    // The files are pushed in this order, one per path field, so files[i] belongs to the i-th
    // pair.
    const std::pair<Field, PlantView> paths[] = {
        {APICTURE, PlantView::Main},     {LEAF_VIEW, PlantView::Thumbnail},
        {STEM_VIEW, PlantView::Stem},    {OTHER_DETAIL, PlantView::Detail},
        {FLOWER_VIEW, PlantView::Flower}, {GENERAL_NOTES, PlantView::Information},
        {REFERENCES, PlantView::References},
    };
    for (const auto& [field, view] : paths) {
        const PathForm form = pathFor(view, stem, id);
        f[field] = form.stored;
        plant.files.push_back({view, form.disk});
    }
    return plant;
}

} // namespace

const std::vector<DemoPlant>& demoPlants()
{
    // The lambda runs once, on the first call. IDs are counted from 1 in table order, so a plant's
    // ID is its table row.
    static const std::vector<DemoPlant> plants = [] {
        std::vector<DemoPlant> all;
        int id = 0;
        for (const PlantEntry& entry : plantTable())
            all.push_back(makePlant(++id, entry));
        return all;
    }();
    return plants;
}

const DemoPlant* plantById(int id)
{
    const auto& all = demoPlants();
    // Zero, negative values and IDs past the end give nullptr; any other ID indexes at id − 1.
    return id >= 1 && id <= int(all.size()) ? &all[id - 1] : nullptr;
}

} // namespace demo
