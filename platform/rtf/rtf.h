#pragma once
// Rich text in the form the plant documents are stored in: RTF as the word
// processors of the late 1990s wrote it. The rich-text box reads and writes its
// documents through these two functions; they work on a QTextDocument and need
// no widget.
//
// What is kept of a document: the text with paragraph breaks, line breaks and
// tabs; per character the font, size, bold, italic, underline, colour and
// superscript or subscript; per paragraph the alignment. Text bytes are read in
// the code page of their font's character set, else the document's (\ansicpg,
// Windows-1252 unless it says otherwise), two-byte characters of the East Asian
// code pages included; \u characters stand as they are. Pictures, objects, headers, footers, style sheets,
// document information and every other part are passed over.
#include <QByteArray>

class QTextDocument;

namespace rtf {

// Whether bytes are RTF: they begin with "{\rtf", as the box requires.
bool isRtf(const QByteArray& bytes);

// Replaces the document's content with the one in bytes. Bytes that are not
// RTF are shown as plain text: one Windows-1252 character per byte, a line
// break (CR LF, CR or LF) a paragraph break, the text ending at a NUL byte.
// Damaged RTF gives whatever could be read before the damage; reading never
// fails. The document's default font stays: text without a font of its own
// (plain text) shows in it.
void read(const QByteArray& bytes, QTextDocument& doc);

// The document as RTF (Windows-1252, characters outside it as \u with a "?"
// fallback). Every run states all of its character formatting, resolved
// against the document's default font, so read() gives back the same text and
// formatting whatever box the result is read into. Sizes are written in half
// points, which is as fine as RTF goes.
QByteArray write(const QTextDocument& doc);

} // namespace rtf
