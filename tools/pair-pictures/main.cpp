// make-pair-pictures FOLDER: draws the twelve pictures of the special-searches
// page's six picture buttons, raised and pressed, 468 x 60 pixels each, as PNG
// files named after the picture controls (FAMILYSEARCHUP.png, ...). The
// program carries them as resources (search/pair_pictures.qrc); run this again
// after changing a word or a colour:
//
//     build/tools/pair-pictures/make-pair-pictures search/pair_pictures
#include "platform/program.h"

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {

constexpr int Width = 468;
constexpr int Height = 60;

struct Bar {
    const char* raised;
    const char* pressed;
    const char* words;
    bool red;               // red with white capitals, else pale lilac with dark words
    bool spacedOut;         // letters spaced out
};

const Bar bars[] = {
    {"FAMILYSEARCHUP", "FAMILYSEARCHDOWN", "TRY FAMILY SEARCH", false, false},
    {"FLOWERCOLORUP", "FLOWERCOLORDOWN", "TRY FLOWER COLOR SEARCH", false, false},
    {"plantsearchup", "plantsearchdown", "TRY PLANT TYPE SEARCH", false, false},
    {"PARTCOMMONUP", "PARTCOMMONDOWN", "TRY A PARTIAL COMMON NAME", true, false},
    {"PARTSCIENTIFICUP", "PARTSCIENTIFICDOWN", "TRY A PARTIAL SCIENTIFIC NAME", true, false},
    {"MINIMIZESCREENUP", "MINIMIZESCREENDOWN", "MINIMIZE SCREEN", true, true},
};

QImage draw(const Bar& bar, bool pressed)
{
    const QColor face = bar.red ? QColor(0xC0, 0x10, 0x10) : QColor(0xDD, 0xCC, 0xEE);
    const QColor light = bar.red ? QColor(0xF0, 0x70, 0x70) : QColor(0xF6, 0xF0, 0xFC);
    const QColor dark = bar.red ? QColor(0x60, 0x00, 0x00) : QColor(0x70, 0x5A, 0x8C);
    const QColor ink = bar.red ? QColor(Qt::white) : QColor(0x40, 0x10, 0x60);

    QImage img(Width, Height, QImage::Format_RGB32);
    img.fill(pressed ? face.darker(112) : face);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    // A bevel of four pixels: light above and left, dark below and right;
    // the other way round when pressed.
    const int edge = 4;
    for (int i = 0; i < edge; ++i) {
        p.setPen(pressed ? dark : light);
        p.drawLine(i, i, Width - 1 - i, i);
        p.drawLine(i, i, i, Height - 1 - i);
        p.setPen(pressed ? light : dark);
        p.drawLine(i, Height - 1 - i, Width - 1 - i, Height - 1 - i);
        p.drawLine(Width - 1 - i, i, Width - 1 - i, Height - 1 - i);
    }
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QFont font(bar.red ? QStringLiteral("Liberation Sans") : QStringLiteral("Liberation Serif"));
    font.setPixelSize(bar.red ? 24 : 26);
    font.setBold(true);
    if (bar.spacedOut)
        font.setLetterSpacing(QFont::AbsoluteSpacing, 7);
    // The words fit the bar, with a margin.
    while (QFontMetrics(font).horizontalAdvance(QString::fromLatin1(bar.words)) > Width - 40)
        font.setPixelSize(font.pixelSize() - 1);
    p.setFont(font);
    p.setPen(ink);
    const int shift = pressed ? 2 : 0;
    p.drawText(QRect(shift, shift, Width, Height), Qt::AlignCenter, QString::fromLatin1(bar.words));
    p.end();
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::keepQuiet();                    // as quiet as the program
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-pair-pictures FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "make-pair-pictures: cannot make %s\n", argv[1]);
        return 1;
    }
    for (const Bar& bar : bars) {
        for (bool pressed : {false, true}) {
            const QString file = folder.filePath(QString::fromLatin1(pressed ? bar.pressed : bar.raised) + ".png");
            if (!draw(bar, pressed).save(file, "PNG")) {
                std::fprintf(stderr, "make-pair-pictures: cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
