#pragma once
// Every full-screen page is designed on 12000 x 9000 twips and stretched to
// the screen once, in its load step:
//     FitFormToScreen(*this, Label1());   // size text, ratios, controls scaled
//     ...the page's own steps...
//     FitWindowToScreen(*this);           // the page over the whole screen
//     ApplyButtonFaces({&CLOSE(), ...});
// From the scaling on, every failing step of the load step is passed over
// (forms::tryStep).
#include "platform/forms/page.h"
#include "platform/forms/steps.h"

#include <vector>

namespace forms { class Label; class CommandButton; }

// Writes the size text into the size label and hides it, takes the height and
// width ratios, and scales every control: font by the width ratio, then height
// by the height ratio (images have no font, drive lists keep their height),
// then width and left by the width ratio and top by the height ratio.
void FitFormToScreen(forms::Page& page, forms::Label& sizeLabel);

// The size in pixels at which the page's image of that name (and index in
// its array) shows its picture once FitFormToScreen has fitted the page to the
// present screen, known from the design before the page is built: the size
// to read its picture ahead at. None when the design has no such image.
QSize FittedPixelSize(const forms::Page& page, const QString& image, int index = -1);

// The window step: the page takes the screen's size at 0, 0.
void FitWindowToScreen(forms::Page& page);

// Puts the stone picture on the buttons in order; the file is decoded once
// while it stays the same. A missing picture leaves the buttons with their
// plain face.
inline constexpr char ButtonFacePicture[] = "GRAYSTONE_2.GIF";
void ApplyButtonFaces(const std::vector<forms::CommandButton*>& buttons,
                      const QString& pictureFile = QString::fromLatin1(ButtonFacePicture));

// The size label and window step of the backdrop pages, which do not scale
// their controls.
void WriteSizeLabel(forms::Label& sizeLabel);
