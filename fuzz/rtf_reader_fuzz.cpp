// The RTF reader on arbitrary bytes: it must return, without a crash, a hang
// or unbounded memory, whatever the document files hold.
#include "platform/rtf/rtf.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Character formats hold fonts, which need the application's font database.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Most inputs should be read as RTF, not as plain text.
    QByteArray bytes = QByteArray("{\\rtf1 ");
    bytes.append(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument doc;
    rtf::read(bytes, doc);
    // What was read must also write, and read back.
    QTextDocument copy;
    rtf::read(rtf::write(doc), copy);
    return 0;
}
