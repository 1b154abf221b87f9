#include "catalogue/scientific_names_page.h"

using namespace forms;

Form6::Form6()
    : StandInPage("Form6", "SCIENTIFIC NAMES", {listBox("List1", 240, 840, 4000, 7000).sortedList()})
{
}
