#pragma once
// PlantRecord: the sixteen fields of a plant that the program shows, in their
// fixed order; on the name pages field i lives in the text box DB_SHOW(i).
// The table KALVERA_DATA has two more columns that the program reads: KIND,
// the plant type of the type search, and ID, the order of search results.
#include <array>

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

// The column names of the fields, in their order.
inline constexpr std::array<const char*, FieldCount> FieldNames = {
    "COMMON_NAMES", "FLOWER_COLOR", "MATURITY", "UNUSUAL_DETAILS", "GENERAL_NOTES", "APICTURE",
    "SCIENTIFIC_NAMES", "FAMILY", "GENERAL_LOCATION", "LEAF_VIEW", "SPECIFIC_LOCATION",
    "GPS_LOCATION", "STEM_VIEW", "OTHER_DETAIL", "FLOWER_VIEW", "REFERENCES",
};

} // namespace PlantRecord
