#pragma once
// The controls of a page: label, command button, image, frame, text box, list
// box, drop-down list, drive list, timer. Each keeps its place and size in
// twips and its font in points, as the page designs give them, and shows them
// in pixels at the screen's twips per pixel. Events reach the page's handlers
// through the std::function members, in the order the pages rely on:
//  - a list's Click runs before a selection made in code returns (but not for
//    the list-box messages lbSelectString / lbSetCurSel / lbSetTopIndex);
//  - setting a text box's text in code runs its Change at once;
//  - a failure that a handler does not handle itself ends that handler when
//    the user raised the event; when code raised it (a list's selection or a
//    text box's text set in code), the failure reaches that code;
//  - a key in a text box raises KeyDown, then KeyPress (only for keys that give
//    a character, Backspace and Enter included; setting keyAscii to 0 drops the
//    key), then Change;
//  - a double click on an image or label raises MouseDown, MouseUp, Click,
//    DblClick, MouseUp, and the MouseUp that ends a press goes to the control
//    that got the press;
//  - a double click on a list row selects with its first press (Click) and
//    raises DblClick with its second, which selects nothing, whichever row
//    the first Click has scrolled under the pointer.
#include "platform/forms/design.h"
#include "platform/forms/errors.h"
#include "platform/forms/picture.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>

#include <QWidget>

class QKeyEvent;
class QTimer;
class QListWidget;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace forms {

class Page;

// Mouse buttons and shift keys as the handlers get them.
enum MouseButtonCode { LeftButton = 1, RightButton = 2, MiddleButton = 4 };
enum ShiftCode { ShiftKey = 1, CtrlKey = 2, AltKey = 4 };

struct MouseArgs {
    int button = LeftButton;
    int shift = 0;
    float x = 0;    // twips from the control's left
    float y = 0;
};

// Virtual key codes of the keys the pages look at.
enum KeyCode {
    vbKeyBack = 8, vbKeyTab = 9, vbKeyClear = 12, vbKeyReturn = 13, vbKeyShift = 16, vbKeyControl = 17,
    vbKeyEscape = 27, vbKeySpace = 32, vbKeyPageUp = 33, vbKeyPageDown = 34,
    vbKeyEnd = 35, vbKeyHome = 36, vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39,
    vbKeyDown = 40, vbKeyDelete = 46
};

class Control {
public:
    Control(Page& page, const ControlDesign& design);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Kind kind() const { return design_.kind; }
    const QString& name() const { return design_.name; }
    int index() const { return design_.index; }
    Page& page() const { return page_; }
    const ControlDesign& design() const { return design_; }
    // The widget that shows the control; none for a timer.
    QWidget* widget() const { return widget_; }
    // False once the page was unloaded: events for it are dropped.
    bool alive() const { return alive_; }
    // A pointer to this control that becomes null when the control is gone;
    // the widgets' event hooks hold it, since a widget may outlive its control.
    std::shared_ptr<Control*> handle() const { return handle_; }

    // Place and size in twips, in the coordinates of the control's container.
    // A control without one of these (a timer) fails with NoSuchProperty.
    virtual float left() const;
    virtual float top() const;
    virtual float width() const;
    virtual float height() const;
    virtual void setLeft(float twips);
    virtual void setTop(float twips);
    virtual void setWidth(float twips);
    virtual void setHeight(float twips);

    // Font in points; images and timers have none (NoSuchProperty).
    virtual bool hasFont() const { return true; }
    FontSpec font() const;
    void setFont(const FontSpec& f);
    void setFontSize(float points);
    void setFontBold(bool bold);

    virtual bool visible() const { return visible_; }
    virtual void setVisible(bool v);
    virtual bool enabled() const { return enabled_; }
    virtual void setEnabled(bool e);
    QString toolTipText() const { return toolTip_; }
    void setToolTipText(const QString& t);
    void setBackColor(const QColor& c);
    void setForeColor(const QColor& c);
    // Gives the keyboard focus; a hidden control or one on a hidden page
    // cannot take it (InvalidProcedureCall).
    void SetFocus();
    bool hasFocus() const;
    // Brings the control in front of the others of its container.
    void ZOrder();

    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void(const MouseArgs&)> MouseDown;
    std::function<void(const MouseArgs&)> MouseUp;

    // Called by the page when it is unloaded.
    virtual void kill();
    // Called once the widget exists: place, font, colours and visibility from the design.
    virtual void applyDesign();
    // Dispatch helpers used by the widgets (no-ops on a dead control).
    void fire(const std::function<void()>& handler);
    // An event raised by code: a failure of the handler reaches the caller.
    void fireFromCode(const std::function<void()>& handler);
    void fireMouse(const std::function<void(const MouseArgs&)>& handler, const MouseArgs& a);
    float twipsPerPixel() const;

protected:
    void setWidget(QWidget* w);
    virtual void applyGeometry();
    virtual void applyFont();
    virtual void applyColors();
    [[noreturn]] void noSuchProperty(const char* property) const;

    Page& page_;
    std::shared_ptr<Control*> handle_ = std::make_shared<Control*>(this);
    ControlDesign design_;
    QPointer<QWidget> widget_;
    bool alive_ = true;
    float left_, top_, width_, height_;
    FontSpec font_;
    bool visible_;
    bool enabled_;
    QString toolTip_;
    std::optional<QColor> back_;
    std::optional<QColor> fore_;
};

class Label : public Control {
public:
    Label(Page& page, const ControlDesign& d, QWidget* parent);
    QString caption() const { return caption_; }
    void setCaption(const QString& c);

protected:
    void applyFont() override;
    void applyColors() override;

private:
    void fitToCaption();
    QString caption_;
};

class CommandButton : public Control {
public:
    CommandButton(Page& page, const ControlDesign& d, QWidget* parent);
    QString caption() const { return caption_; }
    void setCaption(const QString& c);
    const Picture& picture() const { return picture_; }
    void setPicture(const Picture& p);
    // Pressing the button in code (Value = True): runs its Click.
    void press();

private:
    QString caption_;
    Picture picture_;
};

class Image : public Control {
public:
    Image(Page& page, const ControlDesign& d, QWidget* parent);
    bool hasFont() const override { return false; }
    const Picture& picture() const { return picture_; }
    void setPicture(const Picture& p);
    bool stretch() const { return stretch_; }
    // The size in pixels the image shows its picture at (none before the page is built).
    QSize shownPixels() const { return widget() ? widget()->size() : QSize(); }

private:
    Picture picture_;
    bool stretch_;
};

class Frame : public Control {
public:
    Frame(Page& page, const ControlDesign& d, QWidget* parent);
    QString caption() const { return caption_; }
    void setCaption(const QString& c);

private:
    QString caption_;
};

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

class ListBox : public Control {
public:
    ListBox(Page& page, const ControlDesign& d, QWidget* parent);
    bool sorted() const { return design_.sorted; }
    // Adds a row: a sorted list puts it at its place by the name order (after
    // equal rows, so rows that arrive in order stay where they arrive); an
    // unsorted one at index, or at the end.
    void AddItem(const QString& text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    // The text of a row; a row at or past the end (or before the start) gives
    // an empty text without failure.
    QString List(int index) const;
    int ListIndex() const;              // -1: no row selected
    void setListIndex(int index);       // runs Click before it returns
    QString text() const;               // the selected row's text
    void setText(const QString& t);     // selects the first row equal to t (case ignored); runs Click
    bool Selected(int index) const;
    void setSelected(int index, bool selected);  // marking a row runs Click
    int TopIndex() const;
    void setTopIndex(int index);
    // The list-box messages: they change the selection without Click.
    int lbSelectString(int startAfter, const QString& prefix);   // LB_SELECTSTRING
    void lbSetCurSel(int index);                                  // LB_SETCURSEL
    void lbSetTopIndex(int index);                                // LB_SETTOPINDEX
    QStringList items() const;

    // Keys reach KeyDown before the list moves its selection.
    std::function<void(int& keyCode, int shift)> KeyDown;

    void userChangedRow();

protected:
    // The list shows whole rows: its height snaps down to a whole number of them.
    void applyGeometry() override;
    void applyFont() override;

private:
    void select(int index);
    QListWidget* list_;
    bool inCode_ = false;
};

class ComboBox : public Control {
public:
    ComboBox(Page& page, const ControlDesign& d, QWidget* parent);
    void AddItem(const QString& text);
    void Clear();
    int ListCount() const;
    QString List(int index) const;
    int ListIndex() const;
    void setListIndex(int index);       // runs Click
    QString text() const;
    // The height of a drop-down list follows its font; setting it fails.
    void setHeight(float twips) override;

    std::function<void()> DropDown;

    void userChangedRow();
    void aboutToDropDown();

protected:
    // The open list takes the colours of the box (combo_box_look.cpp).
    void applyColors() override;

private:
    QComboBox* combo_ = nullptr;
    bool inCode_ = false;
};

class DriveListBox : public Control {
public:
    DriveListBox(Page& page, const ControlDesign& d, QWidget* parent);
    QString drive() const;              // e.g. "e: [KALVERA]"
    void setDrive(const QString& d);
    int ListCount() const;
    QString List(int index) const;
    // Its height follows the font; setting it changes nothing.
    void setHeight(float twips) override;

    std::function<void()> Change;

private:
    QComboBox* combo_;
};

class Timer : public Control {
public:
    Timer(Page& page, const ControlDesign& d, QObject* owner);
    ~Timer() override;
    bool hasFont() const override { return false; }
    float left() const override;
    float top() const override;
    float width() const override;
    float height() const override;
    void setLeft(float) override;
    void setTop(float) override;
    void setWidth(float) override;
    void setHeight(float) override;
    bool visible() const override { return false; }
    void setVisible(bool) override;
    void setEnabled(bool e) override;
    int interval() const { return interval_; }
    void setInterval(int ms);
    void kill() override;
    void applyDesign() override;

    std::function<void()> Tick;

private:
    void restart();
    QTimer* timer_;
    int interval_;
};

// Makes the controls whose widgets live outside the forms layer's own set
// (the rich-text box, the media player).
std::unique_ptr<Control> makeExtraControl(Page& page, const ControlDesign& d, QWidget* parent);

} // namespace forms
