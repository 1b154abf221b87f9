#pragma once
// Pictures that belong to a page's design (arrows, button faces drawn for
// one page) travel inside the program, not as files of the program folder.
#include "platform/forms/picture.h"

#include <QString>

namespace forms {

// The picture stored with the program under this resource name (":/..."); an
// empty picture when there is none.
Picture DesignPicture(const QString& resource);

} // namespace forms
