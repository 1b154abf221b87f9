#include "platform/forms/text_box.h"

#include "platform/forms/input_codes.h"
#include "platform/forms/steps.h"
#include "platform/forms/text_box_click.h"
#include "platform/forms/text_box_look.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

namespace forms {
namespace {

// The character code a key gives to KeyPress, or 0 for keys that give none.
int keyAscii(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Delete: return 0;
    default: break;
    }
    const QString t = e->text();
    if (t.isEmpty())
        return 0;
    const char16_t c = t[0].unicode();
    if (c == 0x7f || c > 0xff)
        return c > 0xff ? c : 0;
    return c;
}

// Sends a text box's keys through the forms order of key events.
class KeyMapper : public QObject {
public:
    KeyMapper(QWidget* w, std::shared_ptr<Control*> target)
        : QObject(w), target_(std::move(target)) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        auto* box = static_cast<TextBox*>(*target_);
        if (!box)
            return false;
        if (e->type() == QEvent::KeyPress)
            return box->handleKeyPress(static_cast<QKeyEvent*>(e));
        if (e->type() == QEvent::KeyRelease)
            return box->handleKeyRelease(static_cast<QKeyEvent*>(e));
        return false;
    }

private:
    std::shared_ptr<Control*> target_;
};

} // namespace

TextBox::TextBox(Page& page, const ControlDesign& d, QWidget* parent) : Control(page, d)
{
    auto h = handle();
    QWidget* w;
    if (d.multiLine) {
        multi_ = makeMultiLineBox(d.text, d.border, parent);
        multi_->setReadOnly(d.locked);
        multi_->setVerticalScrollBarPolicy(d.verticalScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        QObject::connect(multi_, &QPlainTextEdit::textChanged, multi_, [h] {
            if (auto* c = static_cast<TextBox*>(*h))
                c->textChangedByWidget();
        });
        new KeyMapper(multi_, h);
        w = multi_;
    } else {
        line_ = makeOneLineBox(d.text, d.border, parent);
        line_->setReadOnly(d.locked);
        line_->setAlignment((d.centredText ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        QObject::connect(line_, &QLineEdit::textChanged, line_, [h] {
            if (auto* c = static_cast<TextBox*>(*h))
                c->textChangedByWidget();
        });
        new KeyMapper(line_, h);
        w = line_;
    }
    lastText_ = d.text;
    w->setFocusPolicy(Qt::StrongFocus);
    setWidget(w);
    mapTextBoxClicks(multi_ ? multi_->viewport() : w, h);
}

QString TextBox::text() const { return line_ ? line_->text() : multi_->toPlainText(); }

void TextBox::setText(const QString& t)
{
    if (t == text())
        return;
    // Change runs inside the widget's signal; a failure of it is carried past
    // the widget and raised here, in the code that set the text.
    std::exception_ptr failure;
    std::exception_ptr* const outer = codeFailure_;
    codeFailure_ = &failure;
    if (line_)
        line_->setText(t);
    else
        multi_->setPlainText(t);
    codeFailure_ = outer;
    if (failure)
        std::rethrow_exception(failure);
}

void TextBox::textChangedByWidget()
{
    const QString now = text();
    if (now == lastText_)
        return;
    lastText_ = now;
    if (!codeFailure_) {
        fire(Change);
        return;
    }
    std::exception_ptr* const waiting = codeFailure_;
    codeFailure_ = nullptr;     // until the handler returns, the setText above is not the caller
    try {
        fireFromCode(Change);
    } catch (...) {
        *waiting = std::current_exception();
    }
    codeFailure_ = waiting;
}

int TextBox::selStart() const
{
    if (line_)
        return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
    return multi_->textCursor().selectionStart();
}

void TextBox::setSelStart(int pos)
{
    pos = std::clamp(pos, 0, int(text().size()));
    if (line_) {
        line_->deselect();
        line_->setCursorPosition(pos);
    } else {
        QTextCursor c = multi_->textCursor();
        c.setPosition(pos);
        multi_->setTextCursor(c);
    }
}

int TextBox::selLength() const
{
    if (line_)
        return int(line_->selectedText().size());
    const QTextCursor c = multi_->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void TextBox::setSelLength(int len)
{
    const int start = selStart();
    len = std::clamp(len, 0, int(text().size()) - start);
    if (line_) {
        if (len == 0) {
            line_->deselect();
            line_->setCursorPosition(start);
        } else {
            line_->setSelection(start, len);
        }
    } else {
        QTextCursor c = multi_->textCursor();
        c.setPosition(start);
        c.setPosition(start + len, QTextCursor::KeepAnchor);
        multi_->setTextCursor(c);
    }
}

QString TextBox::selText() const { return text().mid(selStart(), selLength()); }

bool TextBox::handleKeyPress(QKeyEvent* e)
{
    if (resending_ || !alive_)
        return false;
    int code = virtualKey(e->key());
    if (KeyDown) {
        tryStep([&] { KeyDown(code, shiftState(e->modifiers())); });
        if (!alive_)
            return true;
    }
    const int ascii = keyAscii(e);
    if (ascii == 0)
        return false;
    int changed = ascii;
    if (KeyPress) {
        tryStep([&] { KeyPress(changed); });
        if (!alive_)
            return true;
    }
    if (changed == 0)
        return true;        // the handler dropped the key
    if (changed != ascii) {
        // The handler gave another character: that one is typed instead.
        QKeyEvent replaced(QEvent::KeyPress, 0, e->modifiers(), QString(QChar(changed)));
        resending_ = true;
        QCoreApplication::sendEvent(widget_, &replaced);
        resending_ = false;
        return true;
    }
    return false;
}

bool TextBox::handleKeyRelease(QKeyEvent* e)
{
    if (!alive_ || !KeyUp)
        return false;
    int code = virtualKey(e->key());
    tryStep([&] { KeyUp(code, shiftState(e->modifiers())); });
    return false;
}

} // namespace forms
