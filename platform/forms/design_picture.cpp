/*
 * Loads a picture stored with the program, by its resource name.
 */
#include "platform/forms/design_picture.h"

#include <QImage>

namespace forms {

Picture DesignPicture(const QString& resource)
{
    return Picture(QImage(resource));
}

} // namespace forms
