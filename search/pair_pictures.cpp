#include "search/pair_pictures.h"

#include <QImage>

forms::Picture PairPicture(const QString& controlName)
{
    // The resources live in the program's core library, linked statically.
    static const bool registered = [] {
        Q_INIT_RESOURCE(pair_pictures);
        return true;
    }();
    (void)registered;
    return forms::Picture(QImage(QStringLiteral(":/search/pair_pictures/") + controlName + QStringLiteral(".png")));
}
