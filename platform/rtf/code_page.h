#pragma once
// The Windows code pages in which RTF text bytes are written: the document's
// (\ansicpg) or a font's (\fcharset, \cpg). Single-byte code pages give one
// character per byte; the East Asian ones (932, 936, 949, 950) also have
// two-byte characters, a lead byte followed by a trail byte.
//
// Windows-1252 is built in; the others are decoded by Qt's converters, which
// know them by their ICU names (Qt built with ICU, as Debian builds it). A code
// page they do not know reads as Windows-1252.
#include <QString>

namespace rtf {

class CodePage {
public:
    // The code page of that number, made once per thread and kept.
    static const CodePage& get(int number);

    int number() const { return number_; }
    bool isLeadByte(unsigned char b) const;
    // The character of a single byte (not a lead byte).
    QChar single(unsigned char b) const { return single_[b]; }
    // The character(s) of a lead byte and its trail byte; U+FFFD for a pair the
    // code page does not define.
    QString pair(unsigned char lead, unsigned char trail) const;

private:
    explicit CodePage(int number);
    int number_ = 1252;
    bool doubleByte_ = false;
    QByteArray codecName_;
    QChar single_[256];
};

// The code page of an RTF font character set (\fcharsetN), or 0 where the
// character set names none of its own (ANSI, default, symbol and unknown sets):
// such a font's text is in the document's code page.
int codePageOfCharset(int charset);

} // namespace rtf
