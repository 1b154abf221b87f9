#pragma once
// REFERENCES: the bibliography page.
#include "platform/forms/page.h"

class REFERENCES : public forms::Page {
public:
    REFERENCES();
};
