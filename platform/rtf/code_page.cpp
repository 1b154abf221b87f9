#include "platform/rtf/code_page.h"

#include "platform/rtf/windows1252.h"

#include <QStringDecoder>
#include <map>
#include <memory>

namespace rtf {
namespace {

QByteArray codecName(int number)
{
    switch (number) {
    case 10000: return "macintosh";
    case 437: case 850: case 852: case 855: case 857: case 860: case 861: case 862:
    case 863: case 865: case 866: case 869:
        return "IBM" + QByteArray::number(number);
    default: return "windows-" + QByteArray::number(number);
    }
}

// The code pages an RTF file names that this reader decodes; others read as
// Windows-1252.
bool isKnown(int number)
{
    switch (number) {
    case 437: case 850: case 852: case 855: case 857: case 860: case 861: case 862:
    case 863: case 865: case 866: case 869: case 874: case 932: case 936: case 949:
    case 950: case 1250: case 1251: case 1252: case 1253: case 1254: case 1255:
    case 1256: case 1257: case 1258: case 10000:
        return true;
    default:
        return false;
    }
}

bool isDoubleByte(int number)
{
    return number == 932 || number == 936 || number == 949 || number == 950;
}

} // namespace

CodePage::CodePage(int number)
{
    // Windows-1252 is this reader's own table; a converter is asked for only
    // for the other pages, and one the system lacks reads as Windows-1252.
    if (number != 1252 && QStringDecoder(codecName(number).constData(), QStringDecoder::Flag::Stateless).isValid()) {
        number_ = number;
        codecName_ = codecName(number);
        doubleByte_ = isDoubleByte(number);
    }
    for (int b = 0; b < 256; ++b) {
        if (number_ == 1252 || b < 0x20) {
            single_[b] = fromWindows1252(static_cast<unsigned char>(b));
            continue;
        }
        const char byte = char(b);
        QStringDecoder d(codecName_.constData(), QStringDecoder::Flag::Stateless);
        const QString s = d.decode(QByteArrayView(&byte, 1));
        single_[b] = s.size() == 1 ? s[0] : QChar(QChar::ReplacementCharacter);
    }
}

const CodePage& CodePage::get(int number)
{
    thread_local std::map<int, std::unique_ptr<CodePage>> pages;
    if (!isKnown(number))
        number = 1252;
    auto& page = pages[number];
    if (!page)
        page.reset(new CodePage(number));
    return *page;
}

bool CodePage::isLeadByte(unsigned char b) const
{
    if (!doubleByte_)
        return false;
    if (number_ == 932)
        return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    return b >= 0x81 && b <= 0xFE;
}

QString CodePage::pair(unsigned char lead, unsigned char trail) const
{
    const char bytes[2] = {char(lead), char(trail)};
    QStringDecoder d(codecName_.constData(), QStringDecoder::Flag::Stateless);
    const QString s = d.decode(QByteArrayView(bytes, 2));
    // A trail byte that does not belong to the lead byte makes no character.
    if (s.isEmpty() || s.size() > 2)
        return QString(QChar(QChar::ReplacementCharacter));
    return s;
}

int codePageOfCharset(int charset)
{
    switch (charset) {
    case 77: return 10000;   // Macintosh
    case 128: return 932;    // Japanese (Shift-JIS)
    case 129: return 949;    // Korean
    case 134: return 936;    // Simplified Chinese (GBK)
    case 136: return 950;    // Traditional Chinese (Big5)
    case 161: return 1253;   // Greek
    case 162: return 1254;   // Turkish
    case 163: return 1258;   // Vietnamese
    case 177: return 1255;   // Hebrew
    case 178: return 1256;   // Arabic
    case 186: return 1257;   // Baltic
    case 204: return 1251;   // Cyrillic
    case 222: return 874;    // Thai
    case 238: return 1250;   // Central European
    case 255: return 437;    // OEM
    default: return 0;
    }
}

} // namespace rtf
