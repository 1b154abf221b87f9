#pragma once
// The pictures of one plant: a drawn plant shape that follows its plant type,
// flowers in its flower colour and its names lettered on, so that two plants
// are told apart at a glance. The same plant always gives the same pixels.
#include "plant_records.h"

#include <QImage>

namespace demo {

// The picture of one of the plant's picture fields (main, thumbnail, stem,
// detail, flower), at the size that field's pictures have.
QImage drawPlantPicture(const DemoPlant& plant, PlantView view);

// The plant's picture in the slide show: full screen, in its own light.
QImage drawSlidePicture(const DemoPlant& plant);

// Pixel sizes of the pictures.
QSize pictureSize(PlantView view);
inline constexpr QSize slidePictureSize{800, 600};

} // namespace demo
