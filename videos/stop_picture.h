#pragma once
// The stop picture of the video page, carried by the program with the page's
// design: a red octagonal STOP sign on a raised grey square, 49 by 49 pixels.
#include "platform/forms/picture.h"

forms::Picture StopPicture();
