#include "common/fit_form.h"

#include "platform/forms/screen.h"
#include "platform/forms/steps.h"

#include <cmath>

using namespace forms;

void WriteSizeLabel(Label& sizeLabel)
{
    sizeLabel.setCaption(screenSizeText());
    sizeLabel.setVisible(false);
}

void FitFormToScreen(Page& page, Label& sizeLabel)
{
    WriteSizeLabel(sizeLabel);
    const float heightRatio = Screen::height() / 9000.0f;
    const float widthRatio = Screen::width() / 12000.0f;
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

namespace {

// (screen - page) as whole twips, halves to even, then halved toward zero.
float centredOffset(float screen, float pageSize)
{
    const long difference = std::lrint(double(screen) - double(pageSize));
    return float(difference / 2);
}

} // namespace

void FitWindowToScreen(Page& page)
{
    page.setWidth(Screen::width());
    page.setHeight(Screen::height());
    page.setLeft(centredOffset(Screen::width(), page.width()));
    page.setTop(centredOffset(Screen::height(), page.height()));
}

void ApplyButtonFaces(const std::vector<CommandButton*>& buttons, const QString& pictureFile)
{
    for (CommandButton* b : buttons)
        tryStep([&] { b->setPicture(LoadSharedPicture(pictureFile)); });
}
