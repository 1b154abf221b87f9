#pragma once
// The maker's web site, opened from the information pages.
#include <QString>

class QWidget;

extern const QString makerWebAddress;

void OpenMakerWebSite(QWidget* owner);
