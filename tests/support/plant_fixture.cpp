/*
 * Builds a program folder for tests: records as maps from field name to optional text, a Jet
 * database holding them in one table, and the pictures and RTF documents the records name.
 * plantFields fixes the column order that plantRow fills and writePlantDatabase writes.
 * PlantFolder writes the database into its scratch folder before making that folder the program
 * and current folder, and puts the old current folder back when it goes. writeFilesFor then makes
 * the files its rows point to.
 */
#include "support/plant_fixture.h"

#include "catalogue/plant_record.h"
#include "platform/paths.h"
#include "tools/jet/jet_writer.h"

#include <QDir>
#include <QImage>
#include <stdexcept>

using namespace PlantRecord;

namespace testing_support {

const std::vector<QString>& plantFields()
{
    // The list is built once: the names of AllFields in their order, followed by the kind and id
    // columns.
    static const std::vector<QString> fields = [] {
        std::vector<QString> all;
        for (const Field f : AllFields)
            all.push_back(name(f));
        all.insert(all.end(), {KindColumn, IdColumn});
        return all;
    }();
    return fields;
}

PlantRow plantRow(const QString& commonName, const QString& scientificName, const QString& key)
{
    PlantRow r;
    // Every field starts as an empty string rather than absent, so each column of the row gets a
    // value and not a null.
    for (const QString& f : plantFields())
        r[f] = QString();
    r[name(COMMON_NAMES)] = commonName;
    r[name(SCIENTIFIC_NAMES)] = scientificName;
    r[name(FLOWER_COLOR)] = "YELLOW";
    r[name(FAMILY)] = "AGAVACEAE";
    r[KindColumn] = "SHRUB";
    r[IdColumn] = key;
    // Paths use the upper-cased key and backslashes; key "ag" gives DOCS\AG_INFO.RTF and
    // PICS\AG_MAIN.JPG.
    r[name(GENERAL_NOTES)] = "DOCS\\" + key.toUpper() + "_INFO.RTF";
    r[name(REFERENCES)] = "DOCS\\" + key.toUpper() + "_REF.RTF";
    r[name(APICTURE)] = "PICS\\" + key.toUpper() + "_MAIN.JPG";
    r[name(LEAF_VIEW)] = "PICS\\" + key.toUpper() + "_THUMB.JPG";
    r[name(STEM_VIEW)] = "PICS\\" + key.toUpper() + "_STEM.JPG";
    r[name(OTHER_DETAIL)] = "PICS\\" + key.toUpper() + "_OTHER.JPG";
    r[name(FLOWER_VIEW)] = "PICS\\" + key.toUpper() + "_FLOWER.JPG";
    return r;
}

void writePlantDatabase(const QString& path, const std::vector<PlantRow>& rows, const QString& table)
{
    jet::Table t;
    t.name = table.toStdString();
    for (const QString& f : plantFields())
        t.columns.push_back({f.toStdString(), jet::Column::Type::Text, 255});
    for (const PlantRow& r : rows) {
        std::vector<std::optional<std::string>> values;
        for (const QString& f : plantFields()) {
            const auto v = r.value(f);
            // A field the row lacks is written as null.
            values.push_back(v ? std::optional<std::string>(v->toStdString()) : std::nullopt);
        }
        t.rows.push_back(std::move(values));
    }
    std::string error;
    if (!jet::writeDatabase(path.toStdString(), {t}, &error))
        throw std::runtime_error("cannot write test database: " + error);
}

PlantFolder::PlantFolder(const std::vector<PlantRow>& rows)
{
    writePlantDatabase(folder_.file("KVDATA.mdb"), rows);
    // The database is written before the folder becomes current, and the old current folder is
    // kept so the destructor can restore it.
    oldCurrent_ = QDir::currentPath();
    QDir::setCurrent(folder_.path());
    platform::setProgramFolderForTest(folder_.path());
}

PlantFolder::~PlantFolder()
{
    platform::setProgramFolderForTest(QString());
    QDir::setCurrent(oldCurrent_);
}

void PlantFolder::writePicture(const QString& name, QColor colour, int w, int h, const char* format) const
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    // Backslashes from the records become forward slashes so the path resolves below the folder.
    const QString path = folder_.file(QString(name).replace('\\', '/'));
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path, format);
}

void PlantFolder::writeFilesFor(const std::vector<PlantRow>& rows) const
{
    int hue = 0;
    for (const PlantRow& r : rows) {
        // The hue moves 47 degrees for each row (47, 94, 141, and so on, wrapping at 360), so
        // neighbouring rows get different colours.
        const QColor colour = QColor::fromHsv((hue += 47) % 360, 200, 200);
        for (const Field f : {APICTURE, LEAF_VIEW, STEM_VIEW, OTHER_DETAIL, FLOWER_VIEW})
            if (const auto p = r.value(name(f)); p && !p->isEmpty())
                writePicture(*p, colour);
        const QString plant = r.value(name(COMMON_NAMES)).value_or(QString());
        // Each document is a minimal RTF whose text names the field and the row's common name; an
        // absent common name leaves that part empty.
        for (const Field f : {GENERAL_NOTES, REFERENCES})
            if (const auto p = r.value(name(f)); p && !p->isEmpty())
                folder_.write(QString(*p).replace('\\', '/'),
                              "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs20 "
                              + QByteArray(name(f)) + " OF " + plant.toLatin1() + "\\par}");
    }
}

} // namespace testing_support
