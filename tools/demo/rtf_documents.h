#pragma once
// The rich-text documents of the program folder, written as the word
// processor of the data disc wrote them: an ANSI RTF header with its font and
// colour tables, bold and italic runs, and \'hh escapes for the characters
// above ASCII (code page 1252).
#include "folder_files.h"
#include "plant_records.h"

#include <QByteArray>

namespace demo {

// The plant's information document (GENERAL_NOTES).
QByteArray plantInformationDocument(const DemoPlant& plant);

// The plant's references document (REFERENCES).
QByteArray plantReferencesDocument(const DemoPlant& plant);

// One of the information pages' documents (introduction, about, features).
QByteArray pageDocument(const FolderFile& file);

} // namespace demo
