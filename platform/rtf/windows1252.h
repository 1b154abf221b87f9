#pragma once
// The Windows-1252 code page, in which the documents were written: every byte
// is one character. Bytes 0x80-0x9F hold the typographic characters (quotes,
// dashes, the euro sign); the five bytes the code page leaves undefined map to
// the control character of the same number, as Windows maps them.
#include <QChar>
#include <optional>

namespace rtf {

QChar fromWindows1252(unsigned char byte);

// The byte that stands for c, if the code page has c.
std::optional<unsigned char> toWindows1252(QChar c);

} // namespace rtf
