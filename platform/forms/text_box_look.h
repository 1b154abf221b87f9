#pragma once
// The widgets of a text box. A box of one line and a box of several look
// alike: the same thin sunken edge (or none), the text at the top left, the
// same few pixels in from the edge, so that a column of boxes of both kinds
// lines up. The inset is small, so that two lines fit a box two lines high.
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace forms {

QLineEdit* makeOneLineBox(const QString& text, bool border, QWidget* parent);
QPlainTextEdit* makeMultiLineBox(const QString& text, bool border, QWidget* parent);

} // namespace forms
