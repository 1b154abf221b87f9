#pragma once
// Pictures as the pages load and save them: JPEG, PNG, BMP, GIF and whatever
// else Qt's readers take, kept at their own pixel size or, shown smaller, at
// about the size they are shown at; an image control stretches them when it
// draws.
#include <QImage>
#include <QString>

namespace forms {

class Picture {
public:
    Picture() = default;
    explicit Picture(QImage image) : image_(std::move(image)) {}
    // A picture read from a file (a path of this machine), reduced when it
    // was decoded smaller than its own size for a control that shows it so.
    Picture(QImage image, QString file, bool reduced)
        : image_(std::move(image)), file_(std::move(file)), reduced_(reduced) {}
    bool isEmpty() const { return image_.isNull(); }
    const QImage& image() const { return image_; }
    QSize pixelSize() const { return image_.size(); }
    const QString& file() const { return file_; }
    bool reduced() const { return reduced_; }

private:
    QImage image_;
    QString file_;
    bool reduced_ = false;
};

// Loads a picture file named as the program names files (bare, or as stored in
// the data). An empty name gives an empty picture; a missing file, or anything
// but a regular file, fails with FileNotFound, an unreadable one (or one
// larger than the bounds of platform/limits.h) with InvalidPicture. The last picture
// decoded is handed out again when the same file (unchanged in size and
// modification time) is asked for at a size it would be decoded alike for.
Picture LoadPicture(const QString& name);

// The same, for a picture that is only ever shown stretched over a control of
// shownPixels: a JPEG larger than that is decoded at the decoder's own 1/2,
// 1/4 or 1/8 scale, the smallest that still covers the control; any other
// picture is decoded whole and each of its sides larger than the control's
// scaled down to it, smoothly, before it is kept (it then looks as it did
// drawn stretched). A picture not larger than the control is kept as it is.
Picture LoadPicture(const QString& name, QSize shownPixels);

// The same, for artwork that many controls show alike (the button faces): the
// file is decoded once and its picture shared while the file stays the same
// (its size and modification time).
Picture LoadSharedPicture(const QString& name);

// The file at path (a path of this machine) decoded as LoadPicture decodes
// it for shownPixels, without keeping it; name is the file's name for the
// failure's text. Safe on any thread.
Picture DecodePictureFile(const QString& path, QSize shownPixels, const QString& name);

// Writes the picture as a Windows bitmap (24 bits a pixel, as Qt's BMP writer
// makes it) at its own pixel size, replacing the file: a picture decoded
// reduced is decoded again from its file for it, once, a JPEG straight into
// the bitmap's rows, any other picture into one picture whose rows are
// written a few at a time (if that fails, the picture is written as it is). Fails
// with PathNotFound when the file cannot be written.
void SavePictureAtOwnSize(const Picture& picture, const QString& path);

} // namespace forms
