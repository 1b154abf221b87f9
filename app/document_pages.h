#pragma once
// The three document pages: intro, INFO and FEATURES.
#include "platform/forms/page.h"

class intro : public forms::Page {
public:
    intro();
};

class INFO : public forms::Page {
public:
    INFO();
};

class FEATURES : public forms::Page {
public:
    FEATURES();
};
