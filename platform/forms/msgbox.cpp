#include "platform/forms/msgbox.h"

#include <QMessageBox>

namespace forms {
namespace {
std::function<void(const QString&, const QString&)> recorder;
}

void MsgBox(const QString& text, const QString& title)
{
    if (recorder) {
        recorder(text, title);
        return;
    }
    // Lines may be parted by a carriage return alone; the box breaks there too.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // The box breaks its lines only where the text does: the toolkit would
    // also wrap any line longer than half the screen's width.
    shown.replace(u' ', QChar(0x00A0));
    QMessageBox box(QMessageBox::NoIcon, title, shown, QMessageBox::Ok);
    box.exec();
}

void setMsgBoxForTest(std::function<void(const QString&, const QString&)> r) { recorder = std::move(r); }

} // namespace forms
