/*
 * Stretches pages designed on 12000 x 9000 twips to the screen by scaling each control, finds the
 * pixel size an image will take once scaled, places the page window over the whole screen, and
 * puts the button face picture on buttons.
 */
#include "common/fit_form.h"

#include "platform/forms/screen.h"
#include "platform/forms/steps.h"
#include "platform/forms/twips.h"

#include <algorithm>
#include <cmath>

using namespace forms;

void WriteSizeLabel(Label& sizeLabel)
{
    sizeLabel.setCaption(screenSizeText());
    sizeLabel.setVisible(false);
}

namespace {

// The screen's size over the design's.
float screenHeightRatio() { return Screen::height() / 9000.0f; }
// For a screen 18000 twips wide this gives 1.5, which then multiplies every left, width and font
// size.
float screenWidthRatio() { return Screen::width() / 12000.0f; }

} // namespace

void FitFormToScreen(Page& page, Label& sizeLabel)
{
    WriteSizeLabel(sizeLabel);
    const float heightRatio = screenHeightRatio();
    const float widthRatio = screenWidthRatio();
    // Each property is set in its own tryStep, so a control that lacks one of them still gets the
    // others.
    for (Control* c : page.Controls()) {
        if (c->kind() != Kind::Image) {
            // The font first: the height scaled is the one the new font gave.
            tryStep([&] { c->setFontSize(c->font().size * widthRatio); });
            if (c->kind() != Kind::DriveListBox)
                tryStep([&] { c->setHeight(c->height() * heightRatio); });
        } else {
            tryStep([&] { c->setHeight(c->height() * heightRatio); });
        }
        tryStep([&] { c->setWidth(c->width() * widthRatio); });
        tryStep([&] { c->setLeft(c->left() * widthRatio); });
        tryStep([&] { c->setTop(c->top() * heightRatio); });
    }
}

QSize FittedPixelSize(const Page& page, const QString& image, int index)
{
    for (const ControlDesign& d : page.design().controls)
        if (d.kind == Kind::Image && d.name == image && d.index == index) {
            // As the control has them once scaled, and as it shows them.
            const float width = d.width * screenWidthRatio(), height = d.height * screenHeightRatio();
            // Both width and height are converted with the X twips-per-pixel value.
            const float tpp = Screen::twipsPerPixelX();
            return {std::max(0, toPixels(width, tpp)), std::max(0, toPixels(height, tpp))};
        }
    return {};
}

namespace {

// (screen - page) as whole twips, halves to even, then halved toward zero.
float centredOffset(float screen, float pageSize)
{
    // std::lrint rounds half to even under the default rounding mode, and integer division then
    // truncates toward zero: a difference of 3 gives 1, 2.5 rounds to 2 and gives 1, and -3 gives
    // -1.
    const long difference = std::lrint(double(screen) - double(pageSize));
    return float(difference / 2);
}

} // namespace

void FitWindowToScreen(Page& page)
{
    page.setWidth(Screen::width());
    page.setHeight(Screen::height());
    // The width is read back after setWidth, so the offset is 0 when the page took the screen's
    // width exactly.
    page.setLeft(centredOffset(Screen::width(), page.width()));
    page.setTop(centredOffset(Screen::height(), page.height()));
}

void ApplyButtonFaces(const std::vector<CommandButton*>& buttons, const QString& pictureFile)
{
    // Each button loads the picture in its own tryStep, so a failure on one button does not stop
    // the rest.
    for (CommandButton* b : buttons)
        tryStep([&] { b->setPicture(LoadSharedPicture(pictureFile)); });
}
