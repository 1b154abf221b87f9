#include "app/recognitions_page.h"

namespace {
forms::PageDesign makeDesign()
{
    forms::PageDesign d;
    d.name = "RECOGNITIONS";
    return d;
}
} // namespace

RECOGNITIONS::RECOGNITIONS() : Page(makeDesign()) {}
