#pragma once
// The page artwork of the program folder, drawn from its entry in the table
// of folder files.
#include "folder_files.h"

#include <QImage>

namespace demo {

QImage drawArtwork(const FolderFile& file);

// The still under a tutorial video: its title over a landscape.
QImage drawVideoTitleCard(const FolderFile& file);

} // namespace demo
