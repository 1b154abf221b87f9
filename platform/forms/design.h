#pragma once
// A page's design as data: the page's own settings and a table of its controls,
// row by row, from which the forms layer builds the controls at every load.
// Places and sizes are in twips on the 12000 x 9000 design; font sizes in points.
//
//     label ("Label2", "CONTENTS         PAGE", 360, 7920, 2895, 1095)
//         .font(TimesNewRoman, 24, Bold).foreColor(rgb(192, 0, 0)),
#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace forms {

enum class Kind {
    Label, CommandButton, Image, Frame, TextBox, ListBox, ComboBox, DriveListBox,
    Timer, RichTextBox, MediaPlayer, Data
};

struct FontSpec {
    QString name = QStringLiteral("MS Sans Serif");
    float size = 8.25f;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

inline const QString TimesNewRoman = QStringLiteral("Times New Roman");
inline const QString Arial = QStringLiteral("Arial");
inline const QString MsSansSerif = QStringLiteral("MS Sans Serif");
constexpr bool Bold = true;
constexpr bool Regular = false;

inline QColor rgb(int r, int g, int b) { return QColor(r, g, b); }

// Colours that follow the user's colour scheme.
enum class SystemColor { None, ButtonFace, ButtonText, Window, WindowText, Menu };

struct ControlDesign {
    Kind kind = Kind::Label;
    QString name;
    int index = -1;             // element of a control array, or -1
    QString container;          // the frame that holds it, or empty for the page
    QString text;               // caption or text
    float left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    bool enabled = true;
    std::optional<FontSpec> fontSpec;   // none: the page's font
    std::optional<QColor> back;         // wins over backSystem
    std::optional<QColor> fore;
    SystemColor backSystem = SystemColor::None;
    bool transparentBack = true;        // labels
    bool autoSize = false;              // labels: fit the caption
    bool wordWrap = false;              // labels
    bool centredText = false;           // labels and text boxes; else the text starts at the left
    QString toolTip;
    QString pictureFile;                // loaded when the control is made, if given
    bool graphical = false;             // command buttons with a picture face
    bool multiLine = false;             // text boxes
    bool verticalScroll = false;        // text and rich-text boxes
    bool locked = false;                // text boxes: read only
    bool border = true;
    bool sorted = false;                // list boxes
    int interval = 0;                   // timers, milliseconds
    int tabIndex = -1;
    bool behindAll = false;             // lies beneath every other control of its container
    bool singleBorder = false;          // labels: a thin border around them

    ControlDesign& at(int i) { index = i; return *this; }
    ControlDesign& in(const QString& frame) { container = frame; return *this; }
    ControlDesign& hidden() { visible = false; return *this; }
    ControlDesign& font(const QString& n, float s, bool b = false, bool i = false, bool u = false)
    { fontSpec = FontSpec{n, s, b, i, u}; return *this; }
    ControlDesign& backColor(QColor c) { back = c; transparentBack = false; return *this; }
    ControlDesign& backColor(SystemColor c) { backSystem = c; transparentBack = false; return *this; }
    ControlDesign& foreColor(QColor c) { fore = c; return *this; }
    ControlDesign& tip(const QString& t) { toolTip = t; return *this; }
    ControlDesign& picture(const QString& file) { pictureFile = file; return *this; }
    ControlDesign& autoSized() { autoSize = true; return *this; }
    ControlDesign& wrapped() { wordWrap = true; return *this; }
    ControlDesign& centred() { centredText = true; return *this; }
    ControlDesign& multi() { multiLine = true; return *this; }
    ControlDesign& scrollBar() { verticalScroll = true; return *this; }
    ControlDesign& readOnly() { locked = true; return *this; }
    ControlDesign& noBorder() { border = false; return *this; }
    ControlDesign& sortedList() { sorted = true; return *this; }
    ControlDesign& every(int ms) { interval = ms; return *this; }
    ControlDesign& tab(int i) { tabIndex = i; return *this; }
    ControlDesign& behind() { behindAll = true; return *this; }
    ControlDesign& bordered() { singleBorder = true; return *this; }
};

inline ControlDesign make(Kind k, const QString& name, const QString& text,
                          float l, float t, float w, float h)
{
    ControlDesign d;
    d.kind = k; d.name = name; d.text = text; d.left = l; d.top = t; d.width = w; d.height = h;
    return d;
}

inline ControlDesign label(const QString& n, const QString& caption, float l, float t, float w, float h)
{ return make(Kind::Label, n, caption, l, t, w, h); }
inline ControlDesign button(const QString& n, const QString& caption, float l, float t, float w, float h)
{ auto d = make(Kind::CommandButton, n, caption, l, t, w, h); d.graphical = true; d.transparentBack = false; return d; }
inline ControlDesign image(const QString& n, float l, float t, float w, float h)
{ return make(Kind::Image, n, {}, l, t, w, h); }
// A frame is opaque: its back colour is the button face unless the design gives one.
inline ControlDesign frame(const QString& n, const QString& caption, float l, float t, float w, float h)
{ return make(Kind::Frame, n, caption, l, t, w, h).backColor(SystemColor::ButtonFace); }
inline ControlDesign textBox(const QString& n, const QString& text, float l, float t, float w, float h)
{ auto d = make(Kind::TextBox, n, text, l, t, w, h); d.transparentBack = false; return d; }
inline ControlDesign listBox(const QString& n, float l, float t, float w, float h)
{ auto d = make(Kind::ListBox, n, {}, l, t, w, h); d.transparentBack = false; return d; }
inline ControlDesign comboBox(const QString& n, const QString& text, float l, float t, float w, float h)
{ auto d = make(Kind::ComboBox, n, text, l, t, w, h); d.transparentBack = false; return d; }
inline ControlDesign driveList(const QString& n, float l, float t, float w, float h)
{ auto d = make(Kind::DriveListBox, n, {}, l, t, w, h); d.transparentBack = false; return d; }
// A rich-text box shows the background of text windows unless the design gives a colour.
inline ControlDesign richTextBox(const QString& n, float l, float t, float w, float h)
{ return make(Kind::RichTextBox, n, {}, l, t, w, h).backColor(SystemColor::Window); }
inline ControlDesign mediaPlayer(const QString& n, float l, float t, float w, float h)
{ auto d = make(Kind::MediaPlayer, n, {}, l, t, w, h); d.transparentBack = false; return d; }
inline ControlDesign dataControl(const QString& n, const QString& caption, float l, float t, float w, float h)
{ auto d = make(Kind::Data, n, caption, l, t, w, h); d.transparentBack = false; return d; }
inline ControlDesign timer(const QString& n, int intervalMs, bool enabled = true)
{ auto d = make(Kind::Timer, n, {}, 0, 0, 0, 0); d.interval = intervalMs; d.enabled = enabled; return d; }

enum class BorderStyle { None, FixedDialog };

struct PageDesign {
    QString name;
    QString caption;
    float left = 0, top = 0, width = 12000, height = 9000;
    QColor backColor = QColor(224, 224, 224);
    SystemColor backSystem = SystemColor::None;     // a colour of the user's scheme instead of backColor
    FontSpec font;
    BorderStyle border = BorderStyle::None;
    bool showInTaskbar = true;
    bool centreOnScreen = false;
    std::vector<ControlDesign> controls;
};

} // namespace forms
