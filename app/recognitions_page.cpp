/*
 * Shows the recognitions picture for the screen width behind a CONTENTS PAGE button, which unloads
 * this page and shows the contents page.
 */
#include "app/recognitions_page.h"

#include "app/contents_page.h"
#include "app/document_pages.h"
#include "common/fit_form.h"
#include "platform/forms/steps.h"


using namespace forms;

namespace {

PageDesign makeDesign()
{
    PageDesign d;
    d.name = "RECOGNITIONS";
    d.caption = "KALVERA ZAROVI CD";
    d.backSystem = SystemColor::ButtonFace;
    d.controls = {
        button("Command1", "CONTENTS PAGE", 8880, 150, 2895, 480)
            .font(TimesNewRoman, 15, Bold).tip("RETURN TO THE 'CONTENTS PAGE'"),
        label("Label17", "RES", 5760, 240, 2055, 495).hidden(),
        image("Image1", 0, 0, 12000, 9000).behind(),
    };
    return d;
}

} // namespace

RECOGNITIONS::RECOGNITIONS() : Page(makeDesign()) {}

void RECOGNITIONS::wire()
{
    Command1().Click = [this] { Command1_Click(); };
}

void RECOGNITIONS::Form_Load()
{
    // Label17 is the hidden size label handed to the fit. Below w = 900 the page takes the 800
    // file, otherwise the 1024 one.
    FitFormToScreen(*this, Label17());
    // Two pictures only: every screen from 900 up gets the larger one, stretched.
    const QString picture = narrowScreen() ? QStringLiteral("recognitions 800.JPG")
                                           : QStringLiteral("recognitions 1024.JPG");
    tryStep([&] { Image1().setPicture(LoadPicture(picture)); });
    tryStep([&] { FitWindowToScreen(*this); });
    tryStep([&] { ApplyButtonFaces({&Command1()}); });
}

void RECOGNITIONS::Command1_Click()
{
    // The page is unloaded before the contents page is shown, so each visit loads it again and
    // picks its picture anew.
    Unload();
    page<Form11>().Show();
}
