#include "app/contents_page.h"

using namespace forms;

namespace {

PageDesign makeDesign()
{
    PageDesign d;
    d.name = "Form11";
    d.caption = "KALVERA ZAROVI CD";
    return d;
}

} // namespace

Form11::Form11() : Page(makeDesign()) {}
