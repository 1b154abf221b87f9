#pragma once
// The maker's web site: its address, fixed in the program, and the step that
// hands it to the user's browser from the information pages' web-site buttons.
#include <QString>

class QWidget;

// The address of the maker's web site, with the root path "/".
extern const QString makerWebAddress;

// The host name of makerWebAddress: the caption of the web-site buttons.
QString makerWebHost();

// Hands makerWebAddress to the desktop's URL opener (never a shell). Whether
// a browser took it is not looked at: the page stays as it is either way.
// The owner is the calling page's window.
void OpenMakerWebSite(QWidget* owner);
