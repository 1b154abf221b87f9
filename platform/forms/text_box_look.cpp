#include "platform/forms/text_box_look.h"

#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <qdrawutil.h>

namespace forms {
namespace {

// Pixels from the inner side of the edge to the text.
constexpr int insetAcross = 2;
constexpr int insetDown = 1;
// QLineEdit keeps these margins of its own inside its text margins.
constexpr int lineEditOwnMarginAcross = 2;
constexpr int lineEditOwnMarginDown = 1;

// The edge both kinds draw: one pixel, dark above and left, light below and right.
void drawEdge(QPainter& p, const QRect& r, const QPalette& pal)
{
    qDrawShadePanel(&p, r, pal, true, 1);
}

class OneLineBox : public QLineEdit {
public:
    OneLineBox(const QString& text, bool border, QWidget* parent) : QLineEdit(text, parent), border_(border)
    {
        setFrame(false);
        const int edge = border ? 1 : 0;
        setTextMargins(edge + insetAcross - lineEditOwnMarginAcross, edge + insetDown - lineEditOwnMarginDown,
                       edge + insetAcross - lineEditOwnMarginAcross, edge);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QLineEdit::paintEvent(e);
        if (!border_)
            return;
        QPainter p(this);
        drawEdge(p, rect(), palette());
    }

private:
    bool border_;
};

class MultiLineBox : public QPlainTextEdit {
public:
    MultiLineBox(const QString& text, bool border, QWidget* parent) : QPlainTextEdit(text, parent)
    {
        if (border) {
            setFrameStyle(QFrame::Panel | QFrame::Sunken);
            setLineWidth(1);
        } else {
            setFrameStyle(QFrame::NoFrame);
        }
        document()->setDocumentMargin(0);
        setViewportMargins(insetAcross, insetDown, 0, 0);
    }
};

} // namespace

QLineEdit* makeOneLineBox(const QString& text, bool border, QWidget* parent)
{
    return new OneLineBox(text, border, parent);
}

QPlainTextEdit* makeMultiLineBox(const QString& text, bool border, QWidget* parent)
{
    return new MultiLineBox(text, border, parent);
}

} // namespace forms
