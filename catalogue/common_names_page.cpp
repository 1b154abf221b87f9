#include "catalogue/common_names_page.h"

using namespace forms;

Form1::Form1()
    : StandInPage("Form1", "COMMON NAMES",
                  {listBox("List1", 240, 840, 4000, 7000).sortedList(),
                   listBox("List2", 0, 0, 100, 100).hidden()})
{
}
