#pragma once
// PlantRecord: the sixteen fields of a plant that the program shows, in their
// fixed order; on the name pages field i lives in the text box DB_SHOW(i).
// The table KALVERA_DATA has two more columns that the program reads: KIND,
// the plant type of the type search, and ID, the order of search results.
#include <array>
#include <cstddef>

namespace PlantRecord {

enum Field : int {
    COMMON_NAMES,
    FLOWER_COLOR,
    MATURITY,
    UNUSUAL_DETAILS,
    GENERAL_NOTES,      // path of the information document
    APICTURE,           // path of the main picture
    SCIENTIFIC_NAMES,
    FAMILY,
    GENERAL_LOCATION,
    LEAF_VIEW,          // path of the thumbnail picture
    SPECIFIC_LOCATION,
    GPS_LOCATION,
    STEM_VIEW,          // paths of the three detail pictures
    OTHER_DETAIL,
    FLOWER_VIEW,
    REFERENCES,         // path of the references document
};

inline constexpr int FieldCount = 16;

// Every field, in its order.
inline constexpr std::array<Field, FieldCount> AllFields = {
    COMMON_NAMES, FLOWER_COLOR, MATURITY, UNUSUAL_DETAILS, GENERAL_NOTES, APICTURE,
    SCIENTIFIC_NAMES, FAMILY, GENERAL_LOCATION, LEAF_VIEW, SPECIFIC_LOCATION,
    GPS_LOCATION, STEM_VIEW, OTHER_DETAIL, FLOWER_VIEW, REFERENCES,
};
static_assert([] {
    for (int i = 0; i < FieldCount; ++i)
        if (AllFields[static_cast<std::size_t>(i)] != i)
            return false;
    return true;
}());

// The name of a field's column in KALVERA_DATA, as the queries write it.
constexpr const char* name(Field field)
{
    constexpr std::array<const char*, FieldCount> names = {
        "COMMON_NAMES", "FLOWER_COLOR", "MATURITY", "UNUSUAL_DETAILS", "GENERAL_NOTES", "APICTURE",
        "SCIENTIFIC_NAMES", "FAMILY", "GENERAL_LOCATION", "LEAF_VIEW", "SPECIFIC_LOCATION",
        "GPS_LOCATION", "STEM_VIEW", "OTHER_DETAIL", "FLOWER_VIEW", "REFERENCES",
    };
    return names[static_cast<std::size_t>(field)];
}

// The names of the table's two other columns that the program reads.
inline constexpr char KindColumn[] = "KIND";
inline constexpr char IdColumn[] = "ID";

} // namespace PlantRecord
