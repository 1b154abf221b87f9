#pragma once
// What the start reads once the splash page's wait is over, asked for while
// it shows: the thumbnails page loads the common names page, which opens the
// plant database in its order and shows its first plant (its picture and
// documents), and the thumbnails page then shows the first 49 thumbnails; the
// contents page shows its background. Each of those steps then finds its file
// read, unless the file changed meanwhile, and each of those pages finds its
// window and controls built (see forms::ReadAhead and forms::Page::Prepare).
#include "platform/forms/read_ahead.h"

void ReadStartAhead(forms::ReadAhead& ahead);
