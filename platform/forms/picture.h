#pragma once
// Pictures as the pages load and save them: BMP, GIF and JPEG files, kept at
// their own pixel size; an image control stretches them when it draws.
#include <QImage>
#include <QString>

namespace forms {

class Picture {
public:
    Picture() = default;
    explicit Picture(QImage image) : image_(std::move(image)) {}
    bool isEmpty() const { return image_.isNull(); }
    const QImage& image() const { return image_; }
    QSize pixelSize() const { return image_.size(); }

private:
    QImage image_;
};

// Loads a picture file named as the program names files (bare, or as stored in
// the data). An empty name gives an empty picture; a missing file fails with
// FileNotFound, an unreadable one with InvalidPicture. The last picture
// decoded is handed out again when the same file (unchanged in size and
// modification time) is asked for at the same size.
Picture LoadPicture(const QString& name);

// The same, for a picture that is only ever shown stretched over a control of
// shownPixels: a JPEG larger than that is decoded at the decoder's own 1/2,
// 1/4 or 1/8 scale, the smallest that still covers the control; any other
// picture at its own size.
Picture LoadPicture(const QString& name, QSize shownPixels);

// The same, for artwork that many controls show alike (the button faces): the
// file is decoded once and its picture shared while the file stays the same
// (its size and modification time).
Picture LoadSharedPicture(const QString& name);

// Writes the picture as a Windows bitmap at its own pixel size, replacing the
// file. Fails with PathNotFound when the file cannot be written.
void SavePicture(const Picture& picture, const QString& path);

} // namespace forms
