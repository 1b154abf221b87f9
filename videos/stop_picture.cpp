#include "videos/stop_picture.h"

#include "platform/forms/design_picture.h"

// The resources live in the program's pages library, linked statically.
static void initDesignArtwork() { Q_INIT_RESOURCE(stop_picture); }

forms::Picture StopPicture()
{
    static const bool registered = (initDesignArtwork(), true);
    (void)registered;
    return forms::DesignPicture(QStringLiteral(":/videos/artwork/stop.png"));
}
