#pragma once
// The pictures of the special-searches page's six picture buttons, raised and
// pressed, which the program carries (drawn by tools/pair-pictures).
#include "platform/forms/picture.h"

// The picture of the image control of that name (FAMILYSEARCHUP, ...); an
// unknown name gives an empty picture.
forms::Picture PairPicture(const QString& controlName);
