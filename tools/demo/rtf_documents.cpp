/*
 * Generates the RTF documents of the demo: each plant's information and references, and the
 * introduction, about and features pages. RtfWriter accumulates bytes that begin with a fixed
 * header of fonts, colours and base size. Each document calls its formatting methods in reading
 * order before finish closes the group. Plant texts combine record fields with sentences chosen by
 * plant kind and with picks from a QRandomGenerator seeded from the plant's ID, so a plant gives
 * the same bytes on every run. The information and references documents use different seeds.
 * Characters outside ASCII are written as code page 1252 escapes.
 */
#include "rtf_documents.h"

#include "platform/rtf/windows1252.h"

#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <map>
#include <vector>

namespace demo {

namespace {

// Builds RTF text the way the word processor laid it out: control words
// followed by a blank, a CR LF after each paragraph mark.
class RtfWriter {
public:
    // The font table declares f0 as Times New Roman and f1 as Arial. In the colour table, entry 0
    // is the default (empty before the first semicolon), cf1 is brown (128,64,0) and cf2 is green
    // (0,64,32). \fs counts half-points, so a base of 20 is 10 pt. The trailing blank ends the
    // last control word.
    explicit RtfWriter(int baseHalfPoints) : base_(baseHalfPoints)
    {
        out_ = "{\\rtf1\\ansi\\ansicpg1252\\deff0"
               "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}}\r\n"
               "{\\colortbl ;\\red128\\green64\\blue0;\\red0\\green64\\blue32;}\r\n"
               "\\viewkind4\\uc1\\pard\\f0\\fs" + QByteArray::number(base_) + ' ';
    }

    // Every formatting method returns the writer so that calls chain in reading order; bold and
    // italic switch their style off again after the run.
    RtfWriter& plain(const QString& s) { escape(s); return *this; }
    RtfWriter& bold(const QString& s) { out_ += "\\b "; escape(s); out_ += "\\b0 "; return *this; }
    RtfWriter& italic(const QString& s) { out_ += "\\i "; escape(s); out_ += "\\i0 "; return *this; }
    // The CR LF only lays out the source text; \par itself ends the paragraph.
    RtfWriter& par() { out_ += "\\par\r\n"; return *this; }

    // A heading line: bold, larger, in the brown of the page titles.
    RtfWriter& heading(const QString& s, int extraHalfPoints = 4)
    {
        // With base 20 and the default extra of 4, the heading is set at \fs24. The following line
        // resets colour, bold and size before the paragraph mark, so the next paragraph starts
        // plain.
        out_ += "\\cf1\\b\\fs" + QByteArray::number(base_ + extraHalfPoints) + ' ';
        escape(s);
        out_ += "\\cf0\\b0\\fs" + QByteArray::number(base_) + ' ';
        return par();
    }

    // A short run in the green of the field labels.
    RtfWriter& label(const QString& s)
    {
        // Unlike heading, this does not end the paragraph, so the text that follows continues on
        // the same line.
        out_ += "\\cf2\\b ";
        escape(s);
        out_ += "\\cf0\\b0 ";
        return *this;
    }

    QByteArray finish()
    {
        // Closes the group opened in the constructor with a final paragraph mark.
        out_ += "\\par\r\n}\r\n";
        return out_;
    }

private:
    // Escapes characters one by one, in four steps. Backslash and braces get a leading backslash.
    // Printable ASCII from 0x20 to 0x7E passes unchanged. Any other character that code page 1252
    // holds at 0x80 or above becomes \'xx with two lower-case hex digits, so ñ (0xF1) is written
    // as \'f1. Control characters, and anything the page lacks, become '?'.
    void escape(const QString& s)
    {
        for (const QChar c : s) {
            const char16_t u = c.unicode();
            if (u == u'\\' || u == u'{' || u == u'}') {
                out_ += '\\';
                out_ += char(u);
            } else if (u >= 0x20 && u < 0x7F) {
                out_ += char(u);
            } else if (const auto byte = rtf::toWindows1252(c); byte && *byte >= 0x80) {
                out_ += "\\'" + QByteArray::number(*byte, 16).rightJustified(2, '0');
            } else {
                out_ += '?';   // nothing outside code page 1252 is written
            }
        }
    }

    // Font size in half-points; each heading returns to it.
    int base_;
    QByteArray out_;
};

// Draws one uniform index; the list must not be empty.
QString pick(const QStringList& list, QRandomGenerator& random) { return list[random.bounded(list.size())]; }

// "KALVERA BASIN BAJADA" -> "Kalvera Basin Bajada".
QString titleCase(const QString& words)
{
    // Only a blank starts a new word; the hyphen does not.
    QString out = words.toLower();
    for (qsizetype i = 0; i < out.size(); ++i)
        if (i == 0 || out[i - 1] == u' ')
            out[i] = out[i].toUpper();
    return out;
}

// The flower colour as an adjective in running text.
QString colourWords(const QString& colour)
{
    // Three colour values get their own wording; any other is just lower-cased, so "YELLOW"
    // becomes "yellow".
    if (colour == u"TOO SMALL") return QStringLiteral("tiny, inconspicuous");
    if (colour == u"VARIED") return QStringLiteral("many-coloured");
    if (colour == u"ROSE RED") return QStringLiteral("rose-red");
    return colour.toLower();
}

// Other plants of the same family in this reference, at most twelve.
QString relatives(const DemoPlant& plant)
{
    // Scans every plant in ID order and keeps the first twelve others whose FAMILY text is exactly
    // equal. No match gives an empty string, and the caller then leaves out the related-plants
    // section.
    QStringList names;
    for (const DemoPlant& other : demoPlants())
        if (other.id != plant.id && other.fields[FAMILY] == plant.fields[FAMILY] && names.size() < 12)
            names << titleCase(other.fields[COMMON_NAMES]);
    return names.join(QStringLiteral(", "));
}

// What a plant of each kind looks like, in a few sentences.
QString description(const DemoPlant& plant, QRandomGenerator& random)
{
    // Lower-cased to run inside sentences.
    const QString name = plant.fields[COMMON_NAMES].toLower();
    const QString colour = colourWords(plant.fields[FLOWER_COLOR]);
    // Only the NoFlowers case draws from the generator (one pick). The other kinds leave the
    // sequence untouched for the caller's later draws.
    switch (plant.entry->kind) {
    case PlantKind::Cactus:
        return "The " + name + " is a cactus of the open desert. Its stems are green and fleshy, "
               "pleated or jointed so that they can swell with water after a storm and shrink again in the "
               "long dry months. The spines are modified leaves; they shade the stem, break the drying wind "
               "and keep most animals away. The flowers are " + colour + "; they are waxy and many-petalled, "
               "and open in the warm part of the day.";
    case PlantKind::Agave:
        return "The " + name + " grows as a tight rosette of thick, grey-green leaves, each edged with "
               "hooked teeth and ending in a hard terminal spine. For many years the plant stores food in "
               "its heart; then, in a single season, it sends up a tall flowering stalk with " + colour +
               " flowers on side branches, sets seed and dies, leaving offsets around its base.";
    case PlantKind::Yucca:
        return "The " + name + " carries stiff, sword-shaped leaves in dense heads, either at ground "
               "level or on short trunks. In spring a stalk rises from the centre of the head with "
               "hanging, bell-shaped " + colour + " flowers. Each flower can be pollinated only by a small "
               "moth that lays its eggs in the ovary, a partnership found throughout the region.";
    case PlantKind::YuccaLike:
        return "The " + name + " forms a fountain of long, narrow leaves from a woody base. It is often "
               "taken for a grass or a yucca, but its leaves are tougher and its flowers smaller: in "
               "early summer a tall plume of tiny " + colour + " flowers stands well above the leaves.";
    case PlantKind::Tree:
        // For these two colour values the cone text is used, and the colour words are not.
        if (plant.fields[FLOWER_COLOR] == u"BROWN CONES" || plant.fields[FLOWER_COLOR] == u"NO FLOWERS")
            return "The " + name + " is one of the evergreen trees of the higher slopes and the woodland. It "
                   "bears no flowers: its pollen and its seeds form in cones, woody in the pines and the "
                   "cypress, small and berry-like in the junipers. Birds, squirrels and people have long "
                   "gathered the seeds.";
        return "The " + name + " is one of the trees of the region, found where its roots can reach "
               "water: along washes and streams, on north-facing slopes or in the higher woodland. It "
               "gives shade and shelter to many smaller plants and to birds. Its flowers are " + colour +
               ", and the seeds and fruit are eaten by birds and small mammals.";
    case PlantKind::WoodyBush:
        return "The " + name + " is a much-branched shrub with woody stems. Its small leaves are shed in "
               "the driest months and come again after rain, so that the bush looks dead for part of the "
               "year and green and flowering a few days after a good storm. The flowers are " + colour + ".";
    case PlantKind::BushLike:
        return "The " + name + " grows as a low, rounded bush, woody only at the base. Its grey or "
               "silvery leaves reflect the sun, and its " + colour + " flowers cover the plant in good "
               "years. It is one of the commonest plants of the flats and gentle slopes.";
    case PlantKind::SoftStem:
        return "The " + name + " is a soft-stemmed plant of the spring and summer bloom. It comes up "
               "quickly after the winter or summer rains, flowers for a few weeks with " + colour +
               " flowers and then dies back or sets seed, which waits in the soil, sometimes for years, "
               "until the next good rain.";
    case PlantKind::Grass:
        return "The " + name + " is a grass or grass-like plant. It grows in clumps whose roots hold the "
               "soil against wind and water, and its leaves and seed heads feed cattle, deer, birds and "
               "insects. The flowers are " + colour + " and carried in spikes or open clusters at the "
               "ends of the stems.";
    case PlantKind::Thistle:
        return "The " + name + " has spiny leaves and spiny flower heads, " + colour + " when they open. "
               "The first year it forms a flat rosette on the ground; the next it sends up a branched "
               "stem. Bees and butterflies visit the flowers and finches take the seeds.";
    case PlantKind::Vine:
        return "The " + name + " is a vine: it climbs over shrubs, fences and rocks or trails along the "
               "ground. Its " + colour + " flowers open among the leaves, and it dies back in the cold "
               "months to a woody base or a large root.";
    case PlantKind::NoFlowers:
        return "The " + name + " bears no flowers at all. It reproduces by spores, carried by the wind or "
               "washed along by water, and it is easiest to see after rain, when it is fresh and full of "
               "colour. " + pick({"Look for it in shade and in the shelter of rocks.",
                                  "It is small, and easily passed by.",
                                  "It is best found on a cool, damp morning."}, random);
    }
    // Reached only for a value outside the enum.
    return {};
}

// Ten notes; each information document takes from none to six distinct ones. The non-ASCII
// characters (ñ, °, ’) go through the code page escapes.
const QStringList fieldNotes = {
    "The survey crew first recorded this plant during the wet spring of an El Ni\u00F1o year, when the "
    "washes ran for weeks and the slopes were green into May.",
    "On the hottest afternoons, when the ground reaches 150\u00B0F, the plant\u2019s leaves turn edge-on "
    "to the sun and lose far less water than they would face-on.",
    "Cold nights of 20\u00B0F or below can damage the growing tips; plants on the south side of large "
    "rocks come through the winter best.",
    "Hummingbirds, native bees and several moths visit the flowers; in the evening the visitors change, "
    "and the night-flying insects take over.",
    "Pack rats gather the stems and seed pods into their middens, and the old middens found in rock "
    "shelters show that the plant has grown here for thousands of years.",
    "Ranchers of the old days knew the plant well; they called it by a Spanish name and used it as a "
    "sign of good or poor range.",
    "Seedlings grow best in the shade of a nurse plant, often a bursage or a palo verde, and may stay "
    "there for many years before they stand on their own.",
    "After a fire the plant is slow to return; where the grasses burn every few years it is found only "
    "in the rocky places the fire passes by.",
    "Growers raise it from seed sown in the warm months in a gritty, fast-draining mix; it needs little "
    "water once it is established and none at all in its first winter.",
    "Please do not dig the plant from the wild. Nurseries that grow it from seed or cuttings offer it "
    "to gardeners, and the plants in the region are protected on public land.",
};

// One of these is picked for each plant's unusual-details paragraph.
const QStringList uses = {
    "The first peoples of the region used the plant for food, fibre or medicine, and some families "
    "still gather it in season.",
    "The plant has no known uses, but it is an important food and shelter for wildlife.",
    "Some parts of the plant are poisonous; nothing of it should be eaten without sure knowledge.",
    "The plant makes a handsome, drought-tolerant garden subject where it can have sun and good drainage.",
};

// How many plants of each type the reference holds, in a sentence.
QString plantCounts()
{
    // std::map orders the kinds alphabetically by their KIND text, not in enum order. Only kinds
    // that occur in the table appear.
    std::map<std::string_view, int> counts;
    for (const DemoPlant& plant : demoPlants())
        ++counts[kindName(plant.entry->kind)];
    QStringList parts;
    for (const auto& [kind, count] : counts)
        parts << QStringLiteral("%1 %2").arg(QString::fromLatin1(kind.data(), qsizetype(kind.size()))).arg(count);
    return "By plant type, as the special searches name the types: " + parts.join(QStringLiteral(", "))
           + ". The special searches also find plants by family and by flower colour.";
}

} // namespace

QByteArray plantInformationDocument(const DemoPlant& plant)
{
    // Draws happen in a fixed order: the description (NoFlowers only), the use, the note count,
    // then one draw per note. Moving a section changes the text of every plant.
    QRandomGenerator random(0x1F0u + quint32(plant.id));
    const auto& f = plant.fields;
    RtfWriter rtf(20);
    // On base 20 an extra 8 gives \fs28, which makes the name larger than the section headings at
    // \fs24.
    rtf.heading(f[COMMON_NAMES], 8);
    rtf.italic(f[SCIENTIFIC_NAMES]).plain(QStringLiteral(" \u2013 ")).plain(f[FAMILY]).par().par();
    rtf.heading(QStringLiteral("DESCRIPTION"));
    // The maturity field is lower-cased into the sentence, so "TREE, 15 TO 22 FEET" reads "tree,
    // 15 to 22 feet".
    rtf.plain(description(plant, random)).plain(" ").plain("At maturity: " + f[MATURITY].toLower() + ".").par().par();
    rtf.heading(QStringLiteral("WHERE IT GROWS"));
    // The specific location is lower-cased, and then its lower-cased general place is replaced by
    // the title-case form. For example, "NORTH SIDE OF ZAROVI WASH, NEAR CAIRN 12" becomes "north
    // side of Zarovi Wash, near cairn 12".
    rtf.plain("In the KALVERA region it is found in the " + titleCase(f[GENERAL_LOCATION]) + "; the "
              "specimen photographed for this reference grew on the "
              + f[SPECIFIC_LOCATION].toLower().replace(f[GENERAL_LOCATION].toLower(), titleCase(f[GENERAL_LOCATION]))
              + ", at ")
        .bold(f[GPS_LOCATION]).plain(".").par().par();
    rtf.heading(QStringLiteral("UNUSUAL DETAILS"));
    rtf.bold(f[UNUSUAL_DETAILS]).plain(". ").plain(pick(uses, random)).par().par();
    if (const QString kin = relatives(plant); !kin.isEmpty()) {
        rtf.heading(QStringLiteral("RELATED PLANTS"));
        rtf.plain("Other members of the ").italic(titleCase(f[FAMILY])).plain(" family in this reference: " + kin + ".")
            .par().par();
    }
    // Field notes: from none to six paragraphs, so that the documents vary in
    // length as the writers' notes did.
    const int notes = random.bounded(7);
    // A count of 0 leaves out the heading and takes no further draws.
    if (notes > 0) {
        rtf.heading(QStringLiteral("NOTES FROM THE FIELD"));
        // takeAt removes each chosen note from this copy, so no note repeats. With at most six
        // taken from ten, the pool never runs empty.
        QStringList pool = fieldNotes;
        for (int i = 0; i < notes; ++i)
            rtf.plain(pool.takeAt(random.bounded(pool.size()))).par().par();
    }
    rtf.italic(QStringLiteral("See also the references for this plant."));
    return rtf.finish();
}

QByteArray plantReferencesDocument(const DemoPlant& plant)
{
    // The fields point at static UTF-16 literals.
    struct Book { const char16_t* authors; const char16_t* title; const char16_t* publisher; int year; };
    static const Book books[] = {
        {u"Ib\u00E1\u00F1ez, M. and Ochoa, T.", u"Flora of the Kalvera Basin", u"Zarovi Valley College Press, Kalvera", 1991},
        {u"Whitlock, R. A.", u"Cacti and Succulents of the Southwestern Deserts", u"Dry Country Books, Mesa Verde", 1987},
        {u"Castel\u00F3n, A.", u"Wildflowers of the Desert Spring", u"Sunrise Naturalist Series, Kalvera", 1995},
        {u"Haddad, L. and Brenner, K.", u"Trees and Shrubs of the Canyon Country", u"Red Ledge Publishing, Zarovi", 1989},
        {u"Pereira, J. M.", u"Grasses of the Southwestern Rangelands", u"Range Society Handbooks, Kalvera", 1984},
        {u"Lindqvist, S.", u"Ferns, Lichens and Fungi of Dry Places", u"Small Things Press, Valerian", 1993},
        {u"Kalvera Field Naturalists", u"Checklist of the Vascular Plants of the Kalvera Region, 3rd ed.", u"KFN, Kalvera", 1996},
        {u"M\u00FCller, H. and Sandoval, E.", u"Ethnobotany of the Desert Peoples", u"Canyon House, Zarovi", 1990},
        {u"Okafor, N.", u"Desert Gardening with Native Plants", u"Greenway Books, Kalvera", 1997},
        {u"Tervandol Field Guides", u"Plants of the Valerian Mesa", u"Tervandol, Kalvera", 1998},
    };
    // This seed differs from the information document's seed, so the two documents' random
    // sequences are independent.
    QRandomGenerator random(0x2E5u + quint32(plant.id));
    RtfWriter rtf(20);
    rtf.heading("REFERENCES FOR " + plant.fields[COMMON_NAMES], 4);
    rtf.italic(plant.fields[SCIENTIFIC_NAMES]).par().par();
    // Starts as 0 to 9; the first count entries become the chosen books.
    std::vector<int> order(std::size(books));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // From three to six books.
    const int count = 3 + random.bounded(4);
    for (int n = 0; n < count; ++n) {
        // Partial Fisher–Yates shuffle: the book is drawn from positions n onward, and the swap
        // moves it to position n, so later draws see only unchosen books. For example, with n = 0
        // and a draw of 4, chosen is 4 and order becomes 4,1,2,3,0,5,…
        const int chosen = order[size_t(n + random.bounded(int(order.size()) - n))];
        std::swap(*std::find(order.begin(), order.end(), chosen), order[size_t(n)]);
        const Book& b = books[chosen];
        // Authors ending in a dot get only a blank, as in "Whitlock, R. A. "; others get ". ". The
        // page number from 10 to 409 is drawn after each book choice, so choice and page draws
        // alternate.
        rtf.label(QStringLiteral("%1. ").arg(n + 1))
            .plain(QString::fromUtf16(b.authors) + (QString::fromUtf16(b.authors).endsWith(u'.') ? " " : ". "))
            .italic(QString::fromUtf16(b.title))
            .plain(QStringLiteral(". %1, %2; p. %3.").arg(QString::fromUtf16(b.publisher)).arg(b.year)
                       .arg(10 + random.bounded(400)))
            .par();
    }
    // The ID is padded to four digits, so ID 7 gives "KV-0007". The leading par() leaves a blank
    // line after the list.
    rtf.par().label(QStringLiteral("Herbarium: "))
        .plain(QStringLiteral("specimen KV-%1, Zarovi Valley College.").arg(plant.id, 4, 10, QChar(u'0')))
        .par();
    return rtf.finish();
}

QByteArray pageDocument(const FolderFile& file)
{
    // The wide versions are the same documents set in larger type.
    RtfWriter rtf(file.wide ? 28 : 20);
    // The top heading grows by 12 or 8 half-points and sub-headings by 4, so on wide pages the
    // title reaches \fs40.
    const int headingStep = file.wide ? 12 : 8;
    // Any other content gives a document with only the header and the closing paragraph.
    switch (file.content) {
    case Content::Introduction:
        rtf.heading(QStringLiteral("WELCOME TO THE WILD PLANTS OF KALVERA"), headingStep);
        rtf.plain("The KALVERA region is a dry land of basins and ranges: creosote flats and cactus-covered "
                  "bajadas below, mesas and rocky canyons above, and pinyon, juniper and oak on the high "
                  "ridges. Rain comes twice a year, in gentle winter storms and in the violent thunderstorms "
                  "of late summer, and the plants of the region have learned to use every drop.").par().par();
        rtf.plain("This reference describes ").bold(QStringLiteral("514 wild plants"))
            .plain(" of the region: cacti, agaves and yuccas, trees and shrubs, wildflowers and grasses, and "
                   "even the ferns, lichens and fungi that most visitors never notice. Each plant has its "
                   "photograph, four detail pictures, a description and a list of references.").par().par();
        rtf.heading(QStringLiteral("THE PLANTS IN THIS REFERENCE"), 4);
        // The counts are computed from all plants, so this first use builds the catalogue if
        // nothing has built it yet.
        rtf.plain(plantCounts()).par().par();
        rtf.heading(QStringLiteral("THE SEASONS"), 4);
        rtf.plain("The desert has two springs. After the winter rains, from late February to April, the annual "
                  "wildflowers cover the bajadas with gold, blue and purple, and the cacti follow in April "
                  "and May. The summer rains of July and August bring a second, smaller bloom, when the "
                  "grasses green up and the shrubs flower again. In the dry months between, many plants "
                  "drop their leaves and wait; a visit then shows their spines, their bark and their "
                  "seed pods, which this reference pictures as well.").par().par();
        rtf.heading(QStringLiteral("HOW TO BEGIN"), 4);
        rtf.plain("Choose ").bold(QStringLiteral("COMMON NAMES")).plain(" or ").bold(QStringLiteral("SCIENTIFIC NAMES"))
            .plain(" on the contents page and type the first letters of a name; the list follows your "
                   "typing. Or browse the ").bold(QStringLiteral("THUMBNAILS")).plain(", forty-nine plants to a "
                   "page, and click a picture to see it full size.").par().par();
        rtf.italic(QStringLiteral("Enjoy the desert \u2013 and leave its plants where they grow.")).par();
        break;
    case Content::About:
        rtf.heading(QStringLiteral("ABOUT THIS PROGRAM"), headingStep);
        rtf.plain("The Wild Plants of KALVERA was made by a small team of naturalists, photographers and "
                  "programmers over ten seasons of field work. Every plant was photographed where it grows, "
                  "and every name was checked against the herbarium of the Zarovi Valley College.").par().par();
        rtf.label(QStringLiteral("Version: ")).plain(QStringLiteral("1.0, first edition")).par();
        rtf.label(QStringLiteral("Published by: ")).plain(QStringLiteral("Tervandol, Kalvera")).par();
        rtf.label(QStringLiteral("Copyright: ")).plain(QStringLiteral("\u00A9 Tervandol. All rights reserved.")).par().par();
        rtf.heading(QStringLiteral("THE PICTURES"), 4);
        rtf.plain("Each plant has a main picture, a thumbnail and three detail pictures \u2013 stem, a "
                  "detail of leaves or fruit, and the flower \u2013 and every picture can be shown on the "
                  "whole screen or set as your desktop wallpaper. The slide show runs through 514 of them.")
            .par().par();
        rtf.heading(QStringLiteral("THE TEXTS"), 4);
        rtf.plain("The descriptions were written for the amateur naturalist: they avoid the botanist's "
                  "vocabulary wherever plain words will do. Each plant also has a list of references for "
                  "further reading, and the bibliography page lists the books we used.").par().par();
        rtf.plain("The information in this program is given for study and enjoyment. ")
            .bold(QStringLiteral("Do not eat or use any wild plant on the strength of this program alone."))
            .par();
        break;
    case Content::Features:
        rtf.heading(QStringLiteral("FEATURES"), headingStep);
        // Each feature becomes one paragraph that opens with a bold bullet, U+2022, written
        // through the code page escape.
        for (const char16_t* feature : {
                 u"Browse 514 plants by common name or by scientific name, with a search that follows your typing.",
                 u"See each plant\u2019s photograph, its record, its information and its references.",
                 u"Four detail pictures of every plant, each of which can be enlarged to the whole screen.",
                 u"Thumbnails: forty-nine plants to a page on eleven pages.",
                 u"Special searches by family, flower colour, plant type, or part of a name.",
                 u"A slide show of 514 pictures, with speed, direction and pause controls.",
                 u"Tutorial videos that show how to use every page.",
                 u"Any plant picture can become your desktop wallpaper.",
             }) {
            rtf.bold(QStringLiteral("\u2022 ")).plain(QString::fromUtf16(feature)).par();
        }
        // The extra par() leaves an empty line between the list and the heading.
        rtf.par().heading(QStringLiteral("GETTING ABOUT"), 4);
        rtf.plain("Every page has a ").bold(QStringLiteral("CONTENTS PAGE")).plain(" button that leads back to "
                  "the contents page, and ").bold(QStringLiteral("CLOSE")).plain(" on the contents page ends the "
                  "program. Hold the mouse over a button to see what it does.").par().par();
        rtf.heading(QStringLiteral("SCREEN SIZES"), 4);
        rtf.plain("The pages fill the whole screen at any size; on larger screens the documents are set "
                  "in larger type so that they stay easy to read.").par();
        break;
    default:
        break;
    }
    return rtf.finish();
}

} // namespace demo
