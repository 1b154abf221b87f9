/*
 * Builds the one plant table in memory and passes it to the Jet writer. The columns are a
 * 10-character ID, then one 255-character text column for each field in AllFields order, then a
 * 50-character plant-type column. Each demo plant then becomes a row laid out the same way, and
 * cells are matched to columns only by position.
 */
#include "plant_database.h"

#include "plant_records.h"
#include "tools/jet/jet_writer.h"

namespace demo {

bool writePlantDatabase(const QString& path, QString* error)
{
    jet::Table table;
    table.name = plantTableName;
    // ID first, then the shown fields in record order, then the plant type,
    // which only the plant-type search reads.
    table.columns.push_back({PlantRecord::IdColumn, jet::Column::Type::Text, 10});
    for (const PlantRecord::Field field : PlantRecord::AllFields)
        table.columns.push_back({PlantRecord::name(field), jet::Column::Type::Text, 255});
    table.columns.push_back({PlantRecord::KindColumn, jet::Column::Type::Text, 50});

    for (const DemoPlant& plant : demoPlants()) {
        std::vector<std::optional<std::string>> row;
        row.push_back(std::to_string(plant.id));
        // The cells follow the order of plant.fields, which must match AllFields for the row to
        // line up with its columns.
        for (const QString& value : plant.fields)
            row.push_back(value.toStdString());
        row.push_back(std::string(kindName(plant.entry->kind)));
        table.rows.push_back(std::move(row));
    }

    std::string why;
    if (jet::writeDatabase(path.toStdString(), {table}, &why))
        return true;
    // error may be null; it is set only when the write fails.
    if (error)
        *error = QString::fromStdString(why);
    return false;
}

} // namespace demo
