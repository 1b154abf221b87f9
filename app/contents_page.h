#pragma once
// Form11: the contents page, the program's main menu.
#include "platform/forms/page.h"

class Form11 : public forms::Page {
public:
    Form11();
};
