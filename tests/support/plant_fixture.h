#pragma once
// A small program folder for the tests: KVDATA.mdb written with the Jet 3
// writer, and the pictures and documents its records name.
#include "support/fixtures.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <optional>
#include <vector>

namespace testing_support {

// One record: field name -> value (a field left out has no value).
using PlantRow = QMap<QString, std::optional<QString>>;

// The eighteen fields of KALVERA_DATA in their order.
const std::vector<QString>& plantFields();

// A record whose paths name files under PICS and DOCS, from a short key.
PlantRow plantRow(const QString& commonName, const QString& scientificName, const QString& key);

class PlantFolder {
public:
    // Writes the database (table KALVERA_DATA with these rows), makes the
    // folder the program folder and the current folder.
    explicit PlantFolder(const std::vector<PlantRow>& rows);
    ~PlantFolder();
    const ScratchFolder& folder() const { return folder_; }
    QString path() const { return folder_.path(); }
    // Writes a picture of one colour, w x h pixels, in the given format ("JPG", "BMP", "PNG").
    void writePicture(const QString& name, QColor colour, int w = 40, int h = 30, const char* format = "JPG") const;
    // Writes the files every row names: pictures in a colour of their own and two documents.
    void writeFilesFor(const std::vector<PlantRow>& rows) const;

private:
    ScratchFolder folder_;
    QString oldCurrent_;
};

// Writes a database file with one table of text columns (memo for long ones).
void writePlantDatabase(const QString& path, const std::vector<PlantRow>& rows,
                        const QString& table = QStringLiteral("KALVERA_DATA"));

} // namespace testing_support
