#pragma once
// The demo catalogue's records: for each plant of the table its sixteen shown
// fields (PlantRecord order), its plant type and its ID, and the files its
// paths name. The paths are stored as the data disc stored them, in Windows
// form and relative to the program folder, and deliberately in another
// letter case than the files on disk, so that only a lookup that ignores case
// finds them.
#include "catalogue/plant_record.h"
#include "plant_table.h"

#include <QString>
#include <array>
#include <vector>

namespace demo {

// The fields of a record, PlantRecord order.
using Field = PlantRecord::Field;
using enum PlantRecord::Field;
inline constexpr int fieldCount = PlantRecord::FieldCount;

// What a plant file shows.
enum class PlantView { Main, Thumbnail, Stem, Detail, Flower, Information, References };

struct PlantFile {
    PlantView view;
    QString diskPath;   // relative to the program folder, '/' separated, as written
};

struct DemoPlant {
    int id = 0;                               // 1-based, the row of the plant table
    const PlantEntry* entry = nullptr;
    std::array<QString, fieldCount> fields;   // the stored values
    std::vector<PlantFile> files;             // one per path field
};

// All plants with their records, ID order; built once.
const std::vector<DemoPlant>& demoPlants();

// The plant with this ID (1..514), or nullptr.
const DemoPlant* plantById(int id);

} // namespace demo
