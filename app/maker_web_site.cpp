#include "app/maker_web_site.h"

#include "platform/desktop.h"

#include <QUrl>

const QString makerWebAddress = QStringLiteral("http://www.kalvera.example/");

QString makerWebHost()
{
    return QUrl(makerWebAddress).host();
}

void OpenMakerWebSite([[maybe_unused]] QWidget* owner)
{
    // No browser, or none for the address, is not reported: nothing the
    // user could do about it here, and the page must stay usable.
    (void)platform::desktop().openUrl(makerWebAddress);
}
