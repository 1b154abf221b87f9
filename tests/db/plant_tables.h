/*
 * Builds Jet 3 test tables laid out like KALVERA_DATA. fieldNames fixes the column order: the
 * record's fields, then KIND and ID. kalveraData turns a list of Plant values into rows in that
 * same order, filling the path columns from a per-row tag. image writes tables into database
 * bytes, and sampleFlora supplies plants whose names cover punctuation, case, near-duplicates,
 * non-ASCII text, a long memo and Null fields.
 */
#pragma once
// Tables for the database tests, made with the Jet 3 writer: KALVERA_DATA as
// the program reads it (the sixteen fields of the plant record, KIND and ID).
#include "catalogue/plant_record.h"
#include "tools/jet/jet_writer.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace plant_tables {

// The record's fields, then KIND and ID.
inline const std::vector<std::string>& fieldNames()
{
    // Built once, on the first call, as a function-local static; every later call returns the same
    // vector.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const PlantRecord::Field f : PlantRecord::AllFields)
            all.push_back(PlantRecord::name(f));
        // KIND and ID come last, so every row in kalveraData must end with the kind value and then
        // the id.
        all.insert(all.end(), {PlantRecord::KindColumn, PlantRecord::IdColumn});
        return all;
    }();
    return names;
}

// One plant: the fields by name; missing ones are derived from the name.
struct Plant {
    std::string common;
    std::string scientific;
    // These defaults apply only when an initializer leaves the member out; an explicit
    // std::nullopt, as in the last sample plant, stores Null instead.
    std::optional<std::string> color = std::string("WHITE");
    std::optional<std::string> family = std::string("ASTERACEAE");
    std::optional<std::string> kind = std::string("SOFT STEM");
    std::optional<std::string> details;   // UNUSUAL_DETAILS, a memo
};

inline jet::Table kalveraData(const std::vector<Plant>& plants)
{
    jet::Table t;
    t.name = "KALVERA_DATA";
    for (const std::string& n : fieldNames()) {
        jet::Column c;
        c.name = n;
        // Only these two columns are memos; every other column keeps jet::Column's default type.
        if (n == "UNUSUAL_DETAILS" || n == "GPS_LOCATION") c.type = jet::Column::Type::Memo;
        // Only ID gets an explicit size; the other columns keep the default.
        if (n == "ID") c.size = 10;
        t.columns.push_back(c);
    }
    // Ids start at 1 in list order, so the third plant gets tag "p3", paths such as "DOCS\p3.rtf"
    // and ID "3".
    int id = 0;
    for (const Plant& p : plants) {
        ++id;
        const std::string tag = "p" + std::to_string(id);
        // Values are positional and must follow fieldNames() exactly: eighteen of them, sixteen
        // record fields then kind and id. The constant strings are the same in every row.
        t.rows.push_back({p.common, p.color, "PERENNIAL", p.details, "DOCS\\" + tag + ".rtf",
                          "PICS\\" + tag + ".jpg", p.scientific, p.family, "KALVERA HILLS",
                          "THUMBS\\" + tag + ".jpg", "North slope", std::string("N 1.0 E 2.0"),
                          "PICS\\" + tag + "s.jpg", "PICS\\" + tag + "o.jpg", "PICS\\" + tag + "f.jpg",
                          "DOCS\\" + tag + "r.rtf", p.kind, std::to_string(id)});
    }
    return t;
}

inline QByteArray image(const std::vector<jet::Table>& tables, const jet::WriteOptions& options = {})
{
    std::string error;
    const auto bytes = jet::databaseImage(tables, options, &error);
    // On failure the error text is dropped and an empty array is returned.
    if (!bytes) return QByteArray();
    // Copies the writer's bytes into a QByteArray.
    return QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size()));
}

// A small flora with the cases the pages meet.
inline std::vector<Plant> sampleFlora()
{
    // Each brace list fills common, scientific, color, family, kind and details in member order.
    return {
        {"Yucca", "Yucca baccata", "CREAM", "AGAVACEAE", "YUCCA", std::string("Leaves end in a spine.")},
        {"Banana yucca", "Yucca baccata var. vespertina", "CREAM", "AGAVACEAE", "YUCCA-LIKE", std::nullopt},
        {"O'Brien's rose", "Rosa obrieniana", "ROSE RED", "ROSACEAE", "WOODY BUSH", std::nullopt},
        {"Desert rose", "Rosa deserti", "PURPLE-RED", "ROSACEAE", "WOODY BUSH", std::nullopt},
        {"Red-orange poppy", "Papaver rubrum", "RED-ORANGE", "PAPAVERACEAE", "SOFT STEM", std::nullopt},
        {"Red poppy", "Papaver rhoeas", "RED", "PAPAVERACEAE", "SOFT STEM", std::nullopt},
        {"Crème de la crème", "Flos cremeus", "CREAM", "ASTERACEAE", "SOFT STEM", std::nullopt},
        {"Wild-oat", "Avena fatua", "NO FLOWERS", "POACEAE", "GRASS", std::nullopt},
        {"Wildoat", "Avena sterilis", "NO FLOWERS", "POACEAE", "GRASS", std::nullopt},
        {"wild oat", "Avena barbata", "NO FLOWERS", "POACEAE", "GRASS", std::nullopt},
        {"Star [*] thistle 100% _x_", "Centaurea solstitialis", "YELLOW", "ASTERACEAE", "THISTLE", std::nullopt},
        {"Jumping cholla", "Cylindropuntia fulgida", "PINK", "CACTACEAE", "CACTUS", std::string(3000, 'x')},
        {"Mystery plant", "Incerta sedis", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
}

} // namespace plant_tables
