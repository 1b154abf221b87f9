#pragma once
// The text box: one line or several, with its key and change events.
#include "platform/forms/control.h"

#include <QString>
#include <exception>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;

namespace forms {

class TextBox : public Control {
public:
    TextBox(Page& page, const ControlDesign& d, QWidget* parent);
    QString text() const;
    void setText(const QString& t);     // runs Change at once when the text changes
    int selStart() const;
    void setSelStart(int pos);          // clipped to the text; selection length 0
    int selLength() const;
    void setSelLength(int len);         // clipped to the text
    QString selText() const;
    bool locked() const { return design_.locked; }

    std::function<void()> Change;
    std::function<void(int& keyCode, int shift)> KeyDown;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void(int& keyCode, int shift)> KeyUp;

    // Used by the key mapping.
    bool handleKeyPress(QKeyEvent* e);
    bool handleKeyRelease(QKeyEvent* e);
    void textChangedByWidget();

private:
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* multi_ = nullptr;
    bool resending_ = false;
    QString lastText_;
    // While setText runs: where a failure of Change waits until the widget
    // has finished its own signal.
    std::exception_ptr* codeFailure_ = nullptr;
};

} // namespace forms
