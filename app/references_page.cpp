#include "app/references_page.h"

namespace {
forms::PageDesign makeDesign()
{
    forms::PageDesign d;
    d.name = "REFERENCES";
    return d;
}
} // namespace

REFERENCES::REFERENCES() : Page(makeDesign()) {}
