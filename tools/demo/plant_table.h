#pragma once
// The plants of the demo catalogue: one row per plant, in the order of their
// ID (row 1 is ID 1). Names are stored in upper case, as the catalogue
// shows them; the family, flower colour and plant type are taken from the
// special searches' fixed lists so that every search finds plants.
#include <span>
#include <string_view>

namespace demo {

enum class PlantKind {
    Agave, BushLike, Cactus, Grass, NoFlowers, SoftStem,
    Thistle, Tree, Vine, WoodyBush, Yucca, YuccaLike
};

// The KIND value of a plant type ("BUSH-LIKE", "NO FLOWERS", ...).
std::string_view kindName(PlantKind kind);

struct PlantEntry {
    PlantKind kind;
    std::string_view commonName;
    std::string_view scientificName;
    std::string_view family;
    std::string_view flowerColor;
};

// All plants, ID order.
std::span<const PlantEntry> plantTable();

// The search lists the plants' values are drawn from.
std::span<const std::string_view> plantFamilies();
std::span<const std::string_view> flowerColors();
std::span<const std::string_view> plantKinds();

} // namespace demo
