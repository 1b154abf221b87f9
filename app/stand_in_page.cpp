/*
 * Builds a page with a title, a hidden size label and a CONTENTS PAGE button, plus any controls
 * the caller appends. Loading it fits it to the screen, and the button unloads it and shows the
 * contents page.
 */
#include "app/stand_in_page.h"

#include "app/contents_page.h"
#include "common/fit_form.h"

using namespace forms;

namespace {

PageDesign makeDesign(const QString& name, const QString& title, std::vector<ControlDesign> extra)
{
    PageDesign d;
    d.name = name;
    d.caption = "KALVERA ZAROVI CD";
    d.controls = {
        button("Command1", "CONTENTS PAGE", 9480, 100, 2415, 375)
            .font(TimesNewRoman, 12.75, Bold).tip("RETURN TO THE 'CONTENTS PAGE'"),
        label("Label1", title, 240, 105, 9000, 600).font(TimesNewRoman, 18, Bold).foreColor(rgb(192, 64, 0)),
        label("SizeLabel", "SizeLabel", 0, 6720, 855, 495).hidden(),
    };
    for (auto& c : extra)
        d.controls.push_back(std::move(c));
    return d;
}

} // namespace

StandInPage::StandInPage(const QString& name, const QString& title,
                         std::vector<ControlDesign> extraControls)
    : Page(makeDesign(name, title, std::move(extraControls)))
{
}

void StandInPage::wire()
{
    // Unload comes before Show, so the next visit builds the page again.
    Command1().Click = [this] {
        Unload();
        page<Form11>().Show();
    };
}

void StandInPage::Form_Load()
{
    // SizeLabel has no accessor, so it is looked up by name.
    FitFormToScreen(*this, ctl<Label>("SizeLabel"));
    tryStep([&] { FitWindowToScreen(*this); });
    tryStep([&] { ApplyButtonFaces({&Command1()}); });
}
