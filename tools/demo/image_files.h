#pragma once
// Writes a picture in the format its file name asks for: JPEG, BMP or GIF.
// Qt writes the first two; GIF is encoded here (Qt only reads it).
#include <QImage>
#include <QString>

namespace demo {

// The format follows the extension, in any letter case (.jpg, .bmp, .gif).
// Makes the folder if needed. False when the file could not be written.
bool writePicture(const QImage& image, const QString& path);

// GIF89a with one 256-colour table, LZW-compressed.
QByteArray encodeGif(const QImage& image);

} // namespace demo
