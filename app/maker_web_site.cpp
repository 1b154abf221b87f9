#include "app/maker_web_site.h"

#include "platform/desktop.h"

const QString makerWebAddress = QStringLiteral("http://www.kalvera-flora.example/");

void OpenMakerWebSite(QWidget* /*owner*/)
{
    platform::desktop().openUrl(makerWebAddress);
}
