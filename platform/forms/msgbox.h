#pragma once
// The message box of the forms runtime: a text, a title and an OK button
// alone, shown modally until OK. Tests put a recorder in its place.
#include <QString>
#include <functional>

namespace forms {

void MsgBox(const QString& text, const QString& title);

// Tests: every message box goes to this function instead (nullptr: real boxes again).
void setMsgBoxForTest(std::function<void(const QString& text, const QString& title)> recorder);

} // namespace forms
