#include "thumbnails/thumbnails_page.h"

#include "app/contents_page.h"
#include "catalogue/common_names_page.h"
#include "common/fit_form.h"

using namespace forms;

namespace {

PageDesign makeDesign()
{
    PageDesign d;
    d.name = "FORM4";
    d.caption = "KALVERA ZAROVI CD";
    d.controls = {
        button("Command1", "CONTENTS PAGE", 9480, 100, 2415, 375)
            .font(TimesNewRoman, 12.75, Bold).tip("RETURN TO THE 'CONTENTS PAGE'"),
        button("GREEN1", "1", 2880, 100, 495, 375).font(TimesNewRoman, 17.25, Bold)
            .backColor(rgb(0, 192, 0)).tip("VIEW 'THUMBNAILS PAGE 1'"),
        button("RED1", "1", 2880, 100, 495, 375).font(TimesNewRoman, 17.25, Bold)
            .backColor(rgb(255, 0, 0)).tip("VIEWING 'THUMBNAILS PAGE 1'").hidden(),
        label("Label10", "Label2", 0, 6720, 855, 495).hidden(),
        label("Label1", "THUMBNAILS PAGE", 40, 105, 2895, 375)
            .font(TimesNewRoman, 14.25, Bold).foreColor(rgb(192, 64, 0)),
    };
    for (int k = 1; k <= 49; ++k) {
        const int r = (k - 1) / 7, c = (k - 1) % 7;
        d.controls.push_back(image(QStringLiteral("Image%1").arg(k), 120 + 1680 * c, 600 + 1200 * r, 1575, 1095));
    }
    return d;
}

} // namespace

FORM4::FORM4() : Page(makeDesign()) {}

void FORM4::wire()
{
    Command1().Click = [this] { Command1_Click(); };
}

void FORM4::Form_Load()
{
    FitFormToScreen(*this, Label10());
    tryStep([&] { FitWindowToScreen(*this); });
    tryStep([&] { ApplyButtonFaces({&Command1()}); });
    thumbPage = 1;
    tryStep([&] { RED1().setVisible(true); });
    tryStep([&] { GREEN1().setVisible(false); });
    FillThumbnailGrid(0);
}

void FORM4::FillThumbnailGrid(int firstRow)
{
    for (int k = 1; k <= 49; ++k) {
        const int row = firstRow + k - 1;
        tryStep([&] { cell(k).setToolTipText(page<Form1>().List1().List(row)); });
        tryStep([&] { cell(k).setPicture(LoadPicture(page<Form1>().List2().List(row))); });
    }
}

void FORM4::Command1_Click()
{
    Unload();
    page<Form11>().Show();
}
