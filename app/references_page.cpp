#include "app/references_page.h"

#include "app/contents_page.h"
#include "app/document_pages.h"
#include "app/maker_web_site.h"
#include "common/fit_form.h"
#include "platform/forms/steps.h"

#include <QFile>

using namespace forms;

// The resource lives in a static library: its registration has to be pulled
// in by name, from outside any namespace.
static void registerBibliography()
{
    Q_INIT_RESOURCE(bibliography);
}

namespace {

QString readBibliography()
{
    ::registerBibliography();
    QFile file(QStringLiteral(":/app/bibliography.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll());
}

// Rows from the top of the stacking order down to the background.
PageDesign makeDesign()
{
    PageDesign d;
    d.name = "REFERENCES";
    d.caption = "KALVERA ZAROVI CD";
    d.backSystem = SystemColor::Window;
    d.controls = {
        button("TERVANDOL", makerWebHost(), 6840, 960, 3015, 480)
            .backColor(rgb(0xC0, 0xC0, 0xC0)).font(TimesNewRoman, 14.25f, Bold)
            .tip("VIEW TERVANDOL WEBSITE").tab(0),
        // Not read-only: the user may select, copy and type; nothing is kept.
        textBox("Text2", bibliography(), 2280, 1680, 7480, 6900)
            .multi().scrollBar().backColor(rgb(0xF9, 0xFE, 0xF7))
            .font(TimesNewRoman, 9.75f, Bold).tab(2),
        button("Command1", "CONTENTS PAGE", 2160, 960, 2895, 495)
            .font(TimesNewRoman, 15, Bold).tip("RETURN TO THE 'CONTENTS PAGE'").tab(1),
        // The coloured mat around the bibliography.
        textBox("Text1", "", 2160, 1560, 7740, 7170).backColor(rgb(0x75, 0xBC, 0xBA)).tab(3),
        label("Label2", "Label2", 2160, 240, 1455, 495).hidden(),
        label("Label1", "BIBLIOGRAPHY", 3720, 240, 4575, 735)
            .font(TimesNewRoman, 27.75f, Bold).foreColor(rgb(0x80, 0x40, 0x00)),
        image("Image1", 0, 0, 12000, 9000).behind(),
    };
    return d;
}

} // namespace

const QString& bibliography()
{
    static const QString text = readBibliography();
    return text;
}

REFERENCES::REFERENCES() : Page(makeDesign()) {}

void REFERENCES::wire()
{
    Command1().Click = [this] { Command1_Click(); };
    TERVANDOL().Click = [this] { TERVANDOL_Click(); };
}

void REFERENCES::Form_Load()
{
    // The fit scales Text2's font too: the bibliography's type grows with the screen.
    FitFormToScreen(*this, Label2());
    tryStep([&] { Image1().setPicture(LoadPicture(infoBackgroundPicture())); });
    tryStep([&] { FitWindowToScreen(*this); });
    tryStep([&] { ApplyButtonFaces({&Command1(), &TERVANDOL()}); });
}

void REFERENCES::Command1_Click()
{
    Unload();
    page<Form11>().Show();
}

void REFERENCES::TERVANDOL_Click()
{
    OpenMakerWebSite(hWnd());
}
