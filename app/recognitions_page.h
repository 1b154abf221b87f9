#pragma once
// RECOGNITIONS: the page of recognitions.
#include "platform/forms/page.h"

class RECOGNITIONS : public forms::Page {
public:
    RECOGNITIONS();
};
