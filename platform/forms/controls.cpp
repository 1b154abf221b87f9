/*
 * Implements the Control base and the label, command button, image, frame, text box, list box,
 * combo box and timer controls on Qt widgets. Each constructor builds its widget and hands it to
 * the base with setWidget. Event filters translate Qt's mouse and key events into the forms order
 * of events: MouseMapper serves windowless controls, KeyMapper serves text boxes and
 * ListClickMapper serves lists. Each filter reaches its control only through the shared handle,
 * which is null once the control is destroyed. Changes made from code set inCode_ so that widget
 * signals do not raise Click a second time, and code-driven events use fireFromCode so that
 * failures reach the caller.
 */
#include "platform/forms/controls.h"

#include "platform/collation.h"
#include "platform/forms/errors.h"
#include "platform/forms/list_box_rows.h"
#include "platform/forms/page.h"
#include "platform/forms/screen.h"
#include "platform/forms/steps.h"
#include "platform/forms/system_colors.h"
#include "platform/forms/text_box_click.h"
#include "platform/forms/text_box_look.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleHints>
#include <QStyleOptionButton>
#include <QTimer>
#include <QToolTip>
#include <cmath>

namespace forms {
namespace {

// Rounds to the nearest pixel: 1000 twips at 15 twips per pixel is 66.67, giving 67. Halfway
// values round away from zero.
int toPixels(float twips, float tpp) { return int(std::lround(twips / tpp)); }

void registerFontSubstitutes()
{
    static bool done = false;
    if (done)
        return;
    // The flag is set first, so the substitutions are registered once per process.
    done = true;
    // The designs name the fonts of the machines they were made on; these are
    // metric-compatible stand-ins, so captions fit their designed boxes.
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

// Builds the forms shift mask: Shift and Ctrl held together give 1 | 2 = 3.
int shiftState(Qt::KeyboardModifiers m)
{
    int s = 0;
    if (m & Qt::ShiftModifier) s |= ShiftKey;
    if (m & Qt::ControlModifier) s |= CtrlKey;
    if (m & Qt::AltModifier) s |= AltKey;
    return s;
}

// Any button other than right or middle, extra buttons included, is reported as the left one.
int mouseButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::RightButton: return RightButton;
    case Qt::MiddleButton: return MiddleButton;
    default: return LeftButton;
    }
}

// Qt's key to the virtual key code the handlers compare with.
int virtualKey(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;        // same codes
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key;
    // The function keys are offset from 112 in order: F1 gives 112 and F5 gives 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab: case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Clear: return vbKeyClear;
    case Qt::Key_Return: case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return vbKeyDelete;
    // Keys without an entry reach KeyDown and KeyUp with code 0.
    default: return 0;
    }
}

// The character code a key gives to KeyPress, or 0 for keys that give none.
int keyAscii(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    // Delete gives no KeyPress, whatever text Qt attaches to its event.
    case Qt::Key_Delete: return 0;
    default: break;
    }
    const QString t = e->text();
    if (t.isEmpty())
        return 0;
    const char16_t c = t[0].unicode();
    // The character 0x7f gives 0. A character above 0xff is passed on as its UTF-16 unit, so
    // 0x20ac reaches KeyPress as 8364.
    if (c == 0x7f || c > 0xff)
        return c > 0xff ? c : 0;
    return c;
}

// Turns Qt's mouse events on a windowless control into the forms order:
// press: MouseDown; release: MouseUp, Click; the second press of a double
// click: DblClick; its release: MouseUp. Click and DblClick come from the
// left button alone; the others give MouseDown and MouseUp only. Qt sends the
// release to the widget that got the press, as the pages expect.
class MouseMapper : public QObject {
public:
    MouseMapper(QWidget* w, std::shared_ptr<Control*> target)
        : QObject(w), target_(std::move(target)) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Once the control is destroyed, the filter passes every event straight to the widget.
        Control* c = *target_;
        if (!c)
            return false;
        auto* w = static_cast<QWidget*>(watched);
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(e);
            // The second press of a double click is the double click itself:
            // no MouseDown for it, DblClick comes with the event Qt makes of it.
            afterDouble_ = me->flags().testFlag(Qt::MouseEventCreatedDoubleClick);
            if (!afterDouble_)
                press(c, me);
            // Presses are consumed, so the widget itself never handles a mouse press.
            return true;
        }
        case QEvent::MouseButtonDblClick: {
            // Qt makes double clicks per window; one whose first press went to
            // another control is a press of this one. Only the button that
            // clicks double-clicks: the second press of any other is a press.
            auto* me = static_cast<QMouseEvent*>(e);
            // A double click counts only for the left button, when this control had the first
            // press within the system interval. With a 400 ms interval, presses 300 ms apart give
            // DblClick; presses 500 ms apart give a second MouseDown.
            afterDouble_ = me->button() == Qt::LeftButton && pressed_
                           && me->timestamp() - pressedAt_
                                  <= ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval());
            // Cleared either way, so the next double click needs a fresh first press on this
            // control.
            pressed_ = false;
            if (afterDouble_)
                c->fire(c->DblClick);
            else
                press(c, me);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(e);
            // Read before the flag is cleared, so the release that ends a double click gives
            // MouseUp but no Click.
            const bool single = !afterDouble_;
            afterDouble_ = false;
            c->fireMouse(c->MouseUp, args(c, me));
            // The handle is read again because the MouseUp handler may have destroyed the control
            // that c points to. The release must also lie inside the widget: one dragged outside
            // raises no Click.
            if (single && me->button() == Qt::LeftButton && w->rect().contains(me->position().toPoint()))
                if (Control* still = *target_)
                    still->fire(still->Click);
            return true;
        }
        default:
            return false;
        }
    }

private:
    void press(Control* c, QMouseEvent* e)
    {
        pressed_ = true;
        // The time of the press is kept so that a later double-click event can be measured against
        // the system interval.
        pressedAt_ = e->timestamp();
        c->fireMouse(c->MouseDown, args(c, e));
    }
    static MouseArgs args(Control* c, QMouseEvent* e)
    {
        const float tpp = c->twipsPerPixel();
        // Pixels become twips: x = 10 pixels at 15 twips per pixel gives 150.
        return {mouseButton(e->button()), shiftState(e->modifiers()),
                float(e->position().x()) * tpp, float(e->position().y()) * tpp};
    }
    std::shared_ptr<Control*> target_;
    bool afterDouble_ = false;
    bool pressed_ = false;      // a first press went to this control, at pressedAt_
    ulong pressedAt_ = 0;
};

class ImageWidget : public QWidget {
public:
    using QWidget::QWidget;
    QImage image;
    // When true, the picture is scaled to the whole widget. Otherwise it is drawn at its own size
    // from the top-left corner and clipped.
    bool stretch = true;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (image.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (stretch)
            p.drawImage(rect(), image);
        else
            p.drawImage(QPoint(0, 0), image);
    }
};

class FrameWidget : public QWidget {
public:
    using QWidget::QWidget;
    QString caption;
    bool border = true;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!border)
            return;
        QPainter p(this);
        const QFontMetrics fm(font());
        // With a caption, the border starts half a text line down, so the caption sits across the
        // top edge.
        const int top = caption.isEmpty() ? 0 : fm.height() / 2;
        const QRect r = rect().adjusted(0, top, -1, -1);
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(r);
        p.setPen(palette().color(QPalette::Light));
        // A light copy of the rectangle, offset one pixel right and down, gives the etched look.
        p.drawRect(r.adjusted(1, 1, 1, 1));
        if (!caption.isEmpty()) {
            const int w = fm.horizontalAdvance(caption) + 4;
            // The border is blanked behind the caption with the window colour, from x = 6 to 2
            // pixels past the end of the text, which starts at x = 8.
            p.fillRect(QRect(6, 0, w, fm.height()), palette().color(QPalette::Window));
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(QRect(8, 0, w, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, caption);
        }
    }
};

// A command button of the graphical style: its back colour, its picture
// centred on the face under the caption, a raised or pressed edge. With the
// focus, Enter clicks it at once, as Space does when it comes up.
class ButtonWidget : public QPushButton {
public:
    using QPushButton::QPushButton;
    QImage picture;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // A repeated Enter is ignored, so holding the key down clicks once.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
            click();
            return;
        }
        QPushButton::keyPressEvent(e);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect r = rect();
        p.fillRect(r, palette().color(QPalette::Button));
        if (!picture.isNull()) {
            // Centred by integer halves; a picture larger than the face overflows it equally on
            // both sides.
            const QPoint at((r.width() - picture.width()) / 2, (r.height() - picture.height()) / 2);
            p.drawImage(at, picture);
        }
        const bool down = isDown();
        p.setPen(down ? palette().color(QPalette::Dark) : palette().color(QPalette::Light));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(down ? palette().color(QPalette::Light) : QColor(Qt::black));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        p.setPen(isEnabled() ? palette().color(QPalette::ButtonText)
                             : palette().color(QPalette::Disabled, QPalette::ButtonText));
        p.setFont(font());
        // The caption moves one pixel right and down while pressed.
        const QRect textRect = r.adjusted(3, 3, -3, -3).translated(down ? 1 : 0, down ? 1 : 0);
        p.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap, text());
        if (hasFocus()) {
            QPen pen(Qt::black, 1, Qt::DotLine);
            p.setPen(pen);
            p.drawRect(r.adjusted(3, 3, -4, -4));
        }
    }
};

class DropDownCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Called from showPopup before the list opens; if empty, the list simply opens.
    std::function<void()> beforePopup;

protected:
    void showPopup() override
    {
        if (beforePopup)
            beforePopup();
        QComboBox::showPopup();
    }
};

// Sends a text box's keys through the forms order of key events.
class KeyMapper : public QObject {
public:
    KeyMapper(QWidget* w, std::shared_ptr<Control*> target)
        : QObject(w), target_(std::move(target)) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Once the text box is destroyed, keys go straight to the widget.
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

// ---- Control ---------------------------------------------------------------

Control::Control(Page& page, const ControlDesign& design)
    : page_(page), design_(design), left_(design.left), top_(design.top),
      width_(design.width), height_(design.height),
      font_(design.fontSpec ? *design.fontSpec : page.design().font),
      visible_(design.visible), enabled_(design.enabled), toolTip_(design.toolTip),
      back_(design.back ? design.back : systemColor(design.backSystem)), fore_(design.fore)
{
    // Registers the substitutions once, before any control applies its font.
    registerFontSubstitutes();
}

// Widget hooks holding handle() see null from here on.
Control::~Control() { *handle_ = nullptr; }

float Control::twipsPerPixel() const { return Screen::twipsPerPixelX(); }

void Control::noSuchProperty(const char* property) const
{
    // The message is the control's name followed by the missing property.
    throw FormsError(NoSuchProperty, name() + QStringLiteral(" has no ") + QLatin1String(property));
}

float Control::left() const { return left_; }
float Control::top() const { return top_; }
float Control::width() const { return width_; }
float Control::height() const { return height_; }
// Each setter reapplies the geometry at once, so setting left and then top moves the widget twice.
void Control::setLeft(float v) { left_ = v; applyGeometry(); }
void Control::setTop(float v) { top_ = v; applyGeometry(); }
void Control::setWidth(float v) { width_ = v; applyGeometry(); }
void Control::setHeight(float v) { height_ = v; applyGeometry(); }

FontSpec Control::font() const
{
    if (!hasFont())
        noSuchProperty("font");
    return font_;
}

void Control::setFont(const FontSpec& f)
{
    if (!hasFont())
        noSuchProperty("font");
    font_ = f;
    applyFont();
}

void Control::setFontSize(float points)
{
    // Goes through font() and setFont, so a control without a font throws before anything changes.
    FontSpec f = font();
    f.size = points;
    setFont(f);
}

void Control::setFontBold(bool bold)
{
    // Keeps every other part of the font and changes only its weight.
    FontSpec f = font();
    f.bold = bold;
    setFont(f);
}

void Control::setVisible(bool v)
{
    visible_ = v;
    if (widget_)
        widget_->setVisible(v);
}

void Control::setEnabled(bool e)
{
    enabled_ = e;
    if (widget_)
        widget_->setEnabled(e);
}

void Control::setToolTipText(const QString& t)
{
    toolTip_ = t;
    if (widget_)
        widget_->setToolTip(t);
}

void Control::setBackColor(const QColor& c)
{
    back_ = c;
    // An explicit colour overrides a transparent design back, so the colour gets painted.
    design_.transparentBack = false;
    applyColors();
}

void Control::setForeColor(const QColor& c)
{
    fore_ = c;
    // The fore colour does not touch transparency; only the text roles of the palette change.
    applyColors();
}

void Control::SetFocus()
{
    // Decided from the stored flags and the page, not from the widget's own state.
    if (!widget_ || !visible_ || !enabled_ || !page_.visible())
        throw FormsError(InvalidProcedureCall, QStringLiteral("Invalid procedure call: focus to ") + name());
    widget_->setFocus(Qt::OtherFocusReason);
}

bool Control::hasFocus() const { return widget_ && widget_->hasFocus(); }

void Control::ZOrder()
{
    // Brings the widget above its siblings within the same parent.
    if (widget_)
        widget_->raise();
}

// After this, fire, fireMouse and fireFromCode drop every event for this control.
void Control::kill() { alive_ = false; }

// A failure that a handler of a user's event does not handle itself ends that
// handler, not the program: the page stays usable, and no message is shown.
void Control::fire(const std::function<void()>& handler)
{
    // Handlers of user events run in tryStep, so their failures are caught there.
    if (alive_ && handler)
        tryStep(handler);
}

void Control::fireFromCode(const std::function<void()>& handler)
{
    // No tryStep here: a failure propagates to the code that caused the event.
    if (alive_ && handler)
        handler();
}

void Control::fireMouse(const std::function<void(const MouseArgs&)>& handler, const MouseArgs& a)
{
    // The lambda holds a by reference, which is valid only because tryStep calls it before
    // returning.
    if (alive_ && handler)
        tryStep([&] { handler(a); });
}

void Control::setWidget(QWidget* w) { widget_ = w; }

void Control::applyDesign()
{
    if (!widget_)
        return;
    // Font, colours and geometry are applied before the widget is shown, so it first appears in
    // its designed look.
    applyFont();
    applyColors();
    applyGeometry();
    widget_->setToolTip(toolTip_);
    widget_->setEnabled(enabled_);
    widget_->setVisible(visible_);
}

void Control::applyGeometry()
{
    if (!widget_)
        return;
    const float tpp = twipsPerPixel();
    // Negative widths and heights are clamped to 0 pixels; negative positions are kept.
    widget_->setGeometry(toPixels(left_, tpp), toPixels(top_, tpp),
                         std::max(0, toPixels(width_, tpp)), std::max(0, toPixels(height_, tpp)));
}

void Control::applyFont()
{
    if (!widget_ || !hasFont())
        return;
    // For example, 10 points at 15 twips per pixel gives 200 / 15 = 13.33, so 13 pixels.
    QFont f(font_.name);
    // Points are twentieths of an inch of 1440 twips: the size in pixels
    // follows the screen's twips per pixel, not the window system's DPI.
    f.setPixelSize(std::max(1, int(std::lround(font_.size * 20.0f / twipsPerPixel()))));
    f.setBold(font_.bold);
    f.setItalic(font_.italic);
    f.setUnderline(font_.underline);
    widget_->setFont(f);
}

void Control::applyColors()
{
    if (!widget_)
        return;
    QPalette pal = widget_->palette();
    if (back_) {
        pal.setColor(QPalette::Window, *back_);
        pal.setColor(QPalette::Base, *back_);
        pal.setColor(QPalette::Button, *back_);
    }
    if (fore_) {
        pal.setColor(QPalette::WindowText, *fore_);
        pal.setColor(QPalette::Text, *fore_);
        pal.setColor(QPalette::ButtonText, *fore_);
    }
    widget_->setPalette(pal);
    // The background is filled only when a back colour is set and the design does not ask for a
    // transparent back.
    widget_->setAutoFillBackground(!design_.transparentBack && back_.has_value());
}

// ---- Label -----------------------------------------------------------------

Label::Label(Page& page, const ControlDesign& d, QWidget* parent)
    : Control(page, d), caption_(d.text)
{
    auto* w = new QLabel(caption_, parent);
    // A label of fixed size breaks its caption between words where it does
    // not fit; a self-sizing one grows instead, across or (wrapping) down.
    w->setWordWrap(!d.autoSize || d.wordWrap);
    // Alignment 1 is right, 2 is centre and any other value is left. The text always starts at the
    // top.
    w->setAlignment((d.alignment == 2 ? Qt::AlignHCenter : d.alignment == 1 ? Qt::AlignRight : Qt::AlignLeft)
                    | Qt::AlignTop);
    // Plain text only, so a caption containing markup shows the markup as typed.
    w->setTextFormat(Qt::PlainText);
    if (d.singleBorder)
        w->setFrameShape(QFrame::Box);
    setWidget(w);
    // The mapper consumes mouse presses and releases and raises MouseDown, MouseUp, Click and
    // DblClick for the label.
    new MouseMapper(w, handle());
}

void Label::setCaption(const QString& c)
{
    caption_ = c;
    // qobject_cast gives null when the widget is gone; caption_ is then only stored.
    if (auto* w = qobject_cast<QLabel*>(widget_.data()))
        w->setText(c);
    // An autosized label is refitted to each new caption.
    if (design_.autoSize)
        fitToCaption();
}

void Label::applyFont()
{
    Control::applyFont();
    // A new font changes how far the caption extends, so an autosized label is refitted.
    if (design_.autoSize)
        fitToCaption();
}

void Label::applyColors()
{
    Control::applyColors();
    // Switches autofill off again for a transparent label, after the base class has set it.
    if (widget_ && design_.transparentBack)
        widget_->setAutoFillBackground(false);
}

void Label::fitToCaption()
{
    if (!widget_)
        return;
    const QFontMetrics fm(widget_->font());
    const float tpp = twipsPerPixel();
    if (design_.wordWrap) {
        // Wrapping keeps the width and changes the height. The caption is laid out in the current
        // width (at least 1 pixel) under a tall bound, and its height in twips becomes the new
        // height.
        const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, toPixels(width_, tpp)), 100000),
                                        Qt::TextWordWrap, caption_);
        height_ = float(r.height()) * tpp;
    } else {
        // Without wrapping, the size follows one line of text: a caption 70 pixels wide at 15
        // twips per pixel gives a width of 1050.
        width_ = float(fm.horizontalAdvance(caption_)) * tpp;
        height_ = float(fm.height()) * tpp;
    }
    applyGeometry();
}

// ---- CommandButton ----------------------------------------------------------

CommandButton::CommandButton(Page& page, const ControlDesign& d, QWidget* parent)
    : Control(page, d), caption_(d.text)
{
    auto* w = new ButtonWidget(caption_, parent);
    // Without a tab stop, the button takes the focus only by click, so Tab skips it.
    w->setFocusPolicy(d.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    setWidget(w);
    auto h = handle();
    // The connection ends when the widget is deleted; the handle covers a control that is
    // destroyed first.
    QObject::connect(w, &QPushButton::clicked, w, [h] {
        if (Control* c = *h)
            c->fire(c->Click);
    });
}

void CommandButton::setCaption(const QString& c)
{
    caption_ = c;
    if (auto* w = static_cast<QPushButton*>(widget_.data()))
        w->setText(c);
}

void CommandButton::setPicture(const Picture& p)
{
    picture_ = p;
    if (auto* w = static_cast<ButtonWidget*>(widget_.data())) {
        w->picture = p.image();
        w->update();
    }
}

// Goes through fire, so a failing handler is caught rather than reaching the calling code.
void CommandButton::press() { fire(Click); }

// ---- Image -----------------------------------------------------------------

Image::Image(Page& page, const ControlDesign& d, QWidget* parent)
    : Control(page, d), stretch_(d.stretch)
{
    auto* w = new ImageWidget(parent);
    w->stretch = d.stretch;
    setWidget(w);
    new MouseMapper(w, handle());
}

void Image::setPicture(const Picture& p)
{
    picture_ = p;
    // Only a non-stretching image with a picture is resized; an empty picture keeps the current
    // size.
    if (!stretch_ && !p.isEmpty()) {
        // An image that does not stretch takes its picture's size.
        const float tpp = twipsPerPixel();
        // A 32 by 16 pixel picture at 15 twips per pixel gives 480 by 240 twips.
        width_ = float(p.pixelSize().width()) * tpp;
        height_ = float(p.pixelSize().height()) * tpp;
        applyGeometry();
    }
    if (auto* w = static_cast<ImageWidget*>(widget_.data())) {
        // The widget gets its own copy of the image and is repainted at once.
        w->image = p.image();
        w->update();
    }
}

// ---- Frame -----------------------------------------------------------------

Frame::Frame(Page& page, const ControlDesign& d, QWidget* parent)
    : Control(page, d), caption_(d.text)
{
    auto* w = new FrameWidget(parent);
    w->caption = caption_;
    // Without a border, the frame paints nothing, caption included.
    w->border = d.border;
    setWidget(w);
    // The frame consumes its own mouse events and raises the forms mouse events for them.
    new MouseMapper(w, handle());
}

void Frame::setCaption(const QString& c)
{
    caption_ = c;
    if (auto* w = static_cast<FrameWidget*>(widget_.data())) {
        w->caption = c;
        w->update();
    }
}

// ---- TextBox ---------------------------------------------------------------

TextBox::TextBox(Page& page, const ControlDesign& d, QWidget* parent) : Control(page, d)
{
    auto h = handle();
    QWidget* w;
    // A multi-line design gets a plain-text editor and any other design a line edit. Exactly one
    // of multi_ and line_ is set, and the methods below test line_ to choose.
    if (d.multiLine) {
        multi_ = makeMultiLineBox(d.text, d.border, parent);
        multi_->setReadOnly(d.locked);
        // The vertical scroll bar is either always shown or never shown, as the design says.
        multi_->setVerticalScrollBarPolicy(d.verticalScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        QObject::connect(multi_, &QPlainTextEdit::textChanged, multi_, [h] {
            if (auto* c = static_cast<TextBox*>(*h))
                c->textChangedByWidget();
        });
        // KeyMapper goes on the editing widget itself, where the key events arrive.
        new KeyMapper(multi_, h);
        w = multi_;
    } else {
        line_ = makeOneLineBox(d.text, d.border, parent);
        line_->setReadOnly(d.locked);
        line_->setAlignment((d.alignment == 2 ? Qt::AlignHCenter : d.alignment == 1 ? Qt::AlignRight : Qt::AlignLeft)
                            | Qt::AlignTop);
        QObject::connect(line_, &QLineEdit::textChanged, line_, [h] {
            if (auto* c = static_cast<TextBox*>(*h))
                c->textChangedByWidget();
        });
        new KeyMapper(line_, h);
        w = line_;
    }
    // Starting from the design text means a first signal that carries that same text raises no
    // Change.
    lastText_ = d.text;
    w->setFocusPolicy(d.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    setWidget(w);
    // A multi-line box receives its mouse events on its viewport, so clicks are watched there.
    mapTextBoxClicks(multi_ ? multi_->viewport() : w, h);
}

// Whichever of the two widgets exists supplies the text.
QString TextBox::text() const { return line_ ? line_->text() : multi_->toPlainText(); }

void TextBox::setText(const QString& t)
{
    // Setting the current text does nothing and raises no Change.
    if (t == text())
        return;
    // Change runs inside the widget's signal; a failure of it is carried past
    // the widget and raised here, in the code that set the text.
    std::exception_ptr failure;
    // outer saves any enclosing setText's slot, so a Change handler that sets text itself gets its
    // own slot, and the outer one is restored afterwards.
    std::exception_ptr* const outer = codeFailure_;
    codeFailure_ = &failure;
    if (line_)
        line_->setText(t);
    else
        multi_->setPlainText(t);
    // Restored before the rethrow, so codeFailure_ never points at this call's local after it
    // returns.
    codeFailure_ = outer;
    if (failure)
        std::rethrow_exception(failure);
}

void TextBox::textChangedByWidget()
{
    const QString now = text();
    // Signals that leave the text as it was raise nothing.
    if (now == lastText_)
        return;
    lastText_ = now;
    // No setText is in progress, so the user typed: Change goes through fire, and a failure stops
    // at tryStep.
    if (!codeFailure_) {
        fire(Change);
        return;
    }
    std::exception_ptr* const waiting = codeFailure_;
    codeFailure_ = nullptr;     // until the handler returns, the setText above is not the caller
    try {
        // Inside setText, a failure is caught here and stored in setText's slot, so setText can
        // rethrow it after the widget's signal returns.
        fireFromCode(Change);
    } catch (...) {
        *waiting = std::current_exception();
    }
    // The slot is restored for the rest of the outer setText.
    codeFailure_ = waiting;
}

int TextBox::selStart() const
{
    // With no selection, the caret position counts as the start.
    if (line_)
        return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
    return multi_->textCursor().selectionStart();
}

void TextBox::setSelStart(int pos)
{
    // The position is clamped: with text "abc", -2 gives 0 and 9 gives 3.
    pos = std::clamp(pos, 0, int(text().size()));
    if (line_) {
        // Moving the caret drops the selection, so SelLength reads 0 afterwards.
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
    // The length is cut to what follows the start: with 5 characters, start 3 and length 10 give
    // 2.
    len = std::clamp(len, 0, int(text().size()) - start);
    if (line_) {
        // A zero length clears the selection but keeps the caret at the start.
        if (len == 0) {
            line_->deselect();
            line_->setCursorPosition(start);
        } else {
            line_->setSelection(start, len);
        }
    } else {
        QTextCursor c = multi_->textCursor();
        c.setPosition(start);
        // The anchor stays at the start and the position moves to the end, so the selection runs
        // forward.
        c.setPosition(start + len, QTextCursor::KeepAnchor);
        multi_->setTextCursor(c);
    }
}

// Built from SelStart and SelLength, so it is empty when there is no selection.
QString TextBox::selText() const { return text().mid(selStart(), selLength()); }

bool TextBox::handleKeyPress(QKeyEvent* e)
{
    // resending_ lets the replacement key sent below reach the widget without running the handlers
    // a second time.
    if (resending_ || !alive_)
        return false;
    int code = virtualKey(e->key());
    if (KeyDown) {
        tryStep([&] { KeyDown(code, shiftState(e->modifiers())); });
        // A KeyDown handler may unload the page; the key is then swallowed.
        if (!alive_)
            return true;
    }
    const int ascii = keyAscii(e);
    // Keys that give no character, such as the arrows and Delete, stop after KeyDown and reach the
    // widget unchanged.
    if (ascii == 0)
        return false;
    // KeyPress receives this copy by reference: setting it to 0 drops the key, and any other code
    // types that character instead.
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
    // The key was left as it was, so the original event goes on to the widget.
    return false;
}

bool TextBox::handleKeyRelease(QKeyEvent* e)
{
    // With no KeyUp handler, or on a dead control, releases pass through untouched.
    if (!alive_ || !KeyUp)
        return false;
    int code = virtualKey(e->key());
    tryStep([&] { KeyUp(code, shiftState(e->modifiers())); });
    // Releases always reach the widget.
    return false;
}

// ---- ListBox ---------------------------------------------------------------

namespace {

// Clicks on a list row: a click on the row that is already selected is a
// Click too (Qt reports only changes of the current row). A double click
// selects with its first press only: the list's Click handling may scroll
// another row under the pointer, and the second press, which Qt would take
// as a new selection, raises DblClick instead, for the row of the first.
class ListClickMapper : public QObject {
public:
    ListClickMapper(QListWidget* list, std::shared_ptr<Control*> target)
        : QObject(list), list_(list), target_(std::move(target))
    {
        // The viewport receives the mouse and the list itself receives the keys; the watched
        // object tells them apart.
        list->viewport()->installEventFilter(this);
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        auto* box = static_cast<ListBox*>(*target_);
        if (!box)
            return false;
        if (watched == list_) {
            if (e->type() == QEvent::KeyPress && box->KeyDown) {
                auto* ke = static_cast<QKeyEvent*>(e);
                int code = virtualKey(ke->key());
                const int shift = shiftState(ke->modifiers());
                tryStep([&] { box->KeyDown(code, shift); });
            }
            // KeyDown runs before the list's own key handling, and the key is never swallowed.
            return false;
        }
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(e);
            if (me->flags().testFlag(Qt::MouseEventCreatedDoubleClick) && me->button() == Qt::LeftButton) {
                // The second press of a double click: DblClick follows with
                // the event Qt makes of it; the selection stays.
                afterDouble_ = true;
                rowBefore_ = -1;
                // Consumed, so the list never sees this press and its selection stays as the first
                // press left it.
                return true;
            }
            afterDouble_ = false;
            const float tpp = box->twipsPerPixel();
            box->fireMouse(box->MouseDown, {mouseButton(me->button()), shiftState(me->modifiers()),
                                            float(me->position().x()) * tpp, float(me->position().y()) * tpp});
            // MouseDown may destroy the control; the press is then swallowed.
            if (!*target_)
                return true;
            const QList<QListWidgetItem*> selected = list_->selectedItems();
            // The selection before the press decides, at the release, whether a click fell on an
            // already selected row.
            rowBefore_ = selected.isEmpty() ? -1 : list_->row(selected.first());
            selectedBefore_ = rowBefore_ >= 0;
            pressedOnRow_ = list_->itemAt(me->position().toPoint()) != nullptr;
            if (!pressedOnRow_) {
                // The blank below the rows takes the focus but leaves the selection.
                list_->setFocus(Qt::MouseFocusReason);
                return true;
            }
            // A press on a row goes to the list, which may select it and raise Click through
            // itemSelectionChanged.
            return false;
        }
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
                return false;
            afterDouble_ = true;
            // DblClick is raised only when the first press was on a row, so a double click on the
            // blank below the rows raises nothing.
            if (pressedOnRow_)
                box->fire(box->DblClick);
            return true;
        case QEvent::MouseButtonRelease: {
            if (afterDouble_) {
                afterDouble_ = false;
                return true;        // ends the double click's press, which the list never saw
            }
            auto* me = static_cast<QMouseEvent*>(e);
            QListWidgetItem* item = list_->itemAt(me->position().toPoint());
            // A release on the row that was already selected raises Click here, since Qt signals
            // no change for it. A press that changed the row has its Click from the list's signal
            // instead.
            if (item && list_->row(item) == rowBefore_ && selectedBefore_)
                if (Control* c = *target_)
                    c->fire(c->Click);
            return false;
        }
        default:
            return false;
        }
    }

private:
    QListWidget* list_;
    std::shared_ptr<Control*> target_;
    int rowBefore_ = -1;
    bool selectedBefore_ = false;
    bool pressedOnRow_ = false;
    bool afterDouble_ = false;
};

} // namespace

ListBox::ListBox(Page& page, const ControlDesign& d, QWidget* parent) : Control(page, d)
{
    list_ = new QListWidget(parent);
    // At most one row is selected, and ListIndex, Selected and select all rely on that.
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setUniformItemSizes(true);
    useFontHighRows(list_);
    list_->setFocusPolicy(d.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    auto h = handle();
    // This signal fires for changes made by the user and by code alike; inCode_ tells them apart.
    QObject::connect(list_, &QListWidget::itemSelectionChanged, list_, [h] {
        if (auto* c = static_cast<ListBox*>(*h))
            c->userChangedRow();
    });
    new ListClickMapper(list_, h);
    setWidget(list_);
}

void ListBox::userChangedRow()
{
    if (inCode_)
        return;
    fire(Click);
}

void ListBox::AddItem(const QString& text, int index)
{
    // A negative index appends and a large one is capped: with 3 rows, index 7 inserts at 3.
    int at = index < 0 ? ListCount() : std::min(index, ListCount());
    // A sorted list ignores the requested index and places the text by binary search.
    if (design_.sorted) {
        // After every row that does not sort after the new one.
        int lo = 0, hi = ListCount();
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            // Rows that compare equal to the new text move lo past them, so the text goes after
            // its equals.
            if (platform::compareNames(text, List(mid)) < 0)
                hi = mid;
            else
                lo = mid + 1;
        }
        at = lo;
    }
    // Guarded so that selection signals raised by the insertion give no Click.
    inCode_ = true;
    list_->insertItem(at, text);
    inCode_ = false;
}

void ListBox::RemoveItem(int index)
{
    inCode_ = true;
    // takeItem gives null for an out-of-range index, and deleting null does nothing.
    delete list_->takeItem(index);
    inCode_ = false;
}

void ListBox::Clear()
{
    inCode_ = true;
    list_->clear();
    inCode_ = false;
}

int ListBox::ListCount() const { return list_->count(); }

QString ListBox::List(int index) const
{
    // A negative or out-of-range index gives an empty string.
    const QListWidgetItem* item = index >= 0 ? list_->item(index) : nullptr;
    return item ? item->text() : QString();
}

int ListBox::ListIndex() const
{
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    // The first selected item is the only one, since the list allows a single selection.
    return selected.isEmpty() ? -1 : list_->row(selected.first());
}

void ListBox::select(int index)
{
    inCode_ = true;
    // Any out-of-range index, -1 included, clears both the selection and the current row.
    if (index < 0 || index >= ListCount()) {
        list_->clearSelection();
        list_->setCurrentRow(-1);
    } else {
        list_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        // Scrolls so that the newly selected row is visible.
        list_->scrollToItem(list_->item(index));
    }
    inCode_ = false;
}

void ListBox::setListIndex(int index)
{
    // -1 is accepted and clears the selection; anything else outside the rows throws.
    if (index < -1 || index >= ListCount())
        throw FormsError(380, QStringLiteral("Invalid property value"));
    select(index);
    fireFromCode(Click);
}

QString ListBox::text() const { return List(ListIndex()); }

void ListBox::setText(const QString& t)
{
    // Looks for an exact match, ignoring case; the first match is selected and raises Click. With
    // no match, the list stays as it is.
    for (int i = 0; i < ListCount(); ++i)
        if (List(i).compare(t, Qt::CaseInsensitive) == 0) {
            setListIndex(i);
            return;
        }
}

// Negative indexes are never selected, even when ListIndex is -1.
bool ListBox::Selected(int index) const { return index >= 0 && index == ListIndex(); }

void ListBox::setSelected(int index, bool selected)
{
    if (index < 0 || index >= ListCount())
        throw FormsError(381, QStringLiteral("Invalid property array index"));
    // Deselecting any row clears the whole selection, since at most one row is ever selected.
    select(selected ? index : -1);
    fireFromCode(Click);
}

int ListBox::TopIndex() const
{
    // The row under point (1, 1) is the top visible one; an empty list gives 0.
    const QListWidgetItem* item = list_->itemAt(QPoint(1, 1));
    return item ? list_->row(item) : 0;
}

void ListBox::setTopIndex(int index) { lbSetTopIndex(index); }

int ListBox::lbSelectString(int startAfter, const QString& prefix)
{
    const int n = ListCount();
    for (int k = 1; k <= n; ++k) {
        // Searches from the row after startAfter and wraps around: with 5 rows and startAfter 3,
        // it tries 4, 0, 1, 2, 3. An empty list skips the loop, so there is no division by zero.
        const int i = (startAfter + k) % n;
        if (List(i).startsWith(prefix, Qt::CaseInsensitive)) {
            select(i);
            return i;
        }
    }
    // No match leaves the selection unchanged.
    return -1;
}

void ListBox::lbSetCurSel(int index) { select(index); }

void ListBox::lbSetTopIndex(int index)
{
    // Out-of-range indexes are ignored, without any error.
    if (index < 0 || index >= ListCount())
        return;
    list_->scrollToItem(list_->item(index), QAbstractItemView::PositionAtTop);
}

QStringList ListBox::items() const
{
    QStringList out;
    for (int i = 0; i < ListCount(); ++i)
        out << List(i);
    return out;
}

// ---- ComboBox --------------------------------------------------------------

ComboBox::ComboBox(Page& page, const ControlDesign& d, QWidget* parent) : Control(page, d)
{
    // Not editable, so the text can only be one of the rows.
    auto* w = new DropDownCombo(parent);
    w->setEditable(false);
    combo_ = w;
    auto h = handle();
    w->beforePopup = [h] {
        if (auto* c = static_cast<ComboBox*>(*h))
            c->aboutToDropDown();
    };
    QObject::connect(w, &QComboBox::activated, w, [h](int) {
        if (auto* c = static_cast<ComboBox*>(*h))
            c->userChangedRow();
    });
    setWidget(w);
}

void ComboBox::aboutToDropDown() { fire(DropDown); }
void ComboBox::userChangedRow()
{
    // Choices made from code have their Click raised by setListIndex itself.
    if (!inCode_)
        fire(Click);
}
void ComboBox::AddItem(const QString& text) { combo_->addItem(text); }
void ComboBox::Clear()
{
    inCode_ = true;
    combo_->clear();
    // Sets no current row explicitly, so ListIndex reads -1 after a clear.
    combo_->setCurrentIndex(-1);
    inCode_ = false;
}
int ComboBox::ListCount() const { return combo_->count(); }
QString ComboBox::List(int index) const { return index >= 0 && index < ListCount() ? combo_->itemText(index) : QString(); }
int ComboBox::ListIndex() const { return combo_->currentIndex(); }

void ComboBox::setListIndex(int index)
{
    // Accepts -1 through ListCount() - 1, and anything else throws before the selection changes.
    if (index < -1 || index >= ListCount())
        throw FormsError(380, QStringLiteral("Invalid property value"));
    inCode_ = true;
    combo_->setCurrentIndex(index);
    inCode_ = false;
    fireFromCode(Click);
}

QString ComboBox::text() const { return List(ListIndex()); }

void ComboBox::setHeight(float)
{
    // Every set throws; reading the height still returns the design value.
    throw FormsError(383, QStringLiteral("Height of a drop-down list is read-only"));
}

// ---- Timer -----------------------------------------------------------------

Timer::Timer(Page& page, const ControlDesign& d, QObject* owner)
    : Control(page, d), timer_(new QTimer(owner)), interval_(d.interval)
{
    // Ticks on time, not up to a twentieth early as Qt's coarse timers may.
    timer_->setTimerType(Qt::PreciseTimer);
    // Each tick goes through the handle, so a tick for a destroyed timer does nothing.
    auto h = handle();
    QObject::connect(timer_, &QTimer::timeout, timer_, [h] {
        if (auto* t = static_cast<Timer*>(*h))
            t->fire(t->Tick);
    });
}

Timer::~Timer() = default;

// A timer has no place or size: each of these throws NoSuchProperty, and the getters never return.
float Timer::left() const { noSuchProperty("left"); }
float Timer::top() const { noSuchProperty("top"); }
float Timer::width() const { noSuchProperty("width"); }
float Timer::height() const { noSuchProperty("height"); }
void Timer::setLeft(float) { noSuchProperty("left"); }
void Timer::setTop(float) { noSuchProperty("top"); }
void Timer::setWidth(float) { noSuchProperty("width"); }
void Timer::setHeight(float) { noSuchProperty("height"); }
void Timer::setVisible(bool) { noSuchProperty("visible"); }

// A timer has no widget, so applying the design only starts it according to its enabled flag and
// interval.
void Timer::applyDesign() { restart(); }

void Timer::setEnabled(bool e)
{
    // Setting the same value does not restart, so the countdown in progress keeps running.
    if (e == enabled_)
        return;
    enabled_ = e;
    restart();
}

void Timer::setInterval(int ms)
{
    interval_ = ms;
    // A new interval restarts the countdown from zero, even when the value is the same.
    restart();
}

void Timer::restart()
{
    // Once the page is unloaded, the timer stays stopped whatever code sets.
    if (!alive_)
        return;
    timer_->stop();
    // An interval of 0 or less leaves the timer stopped.
    if (enabled_ && interval_ > 0)
        timer_->start(interval_);
}

void Timer::kill()
{
    // An unloaded page's timers stop at once; no pending tick arrives later.
    timer_->stop();
    // From here on, alive_ is false, so restart returns early and fire drops every tick.
    Control::kill();
}

} // namespace forms
