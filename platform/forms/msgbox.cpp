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
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
    box.exec();
}

void setMsgBoxForTest(std::function<void(const QString&, const QString&)> r) { recorder = std::move(r); }

} // namespace forms
