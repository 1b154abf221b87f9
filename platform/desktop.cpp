#include "platform/desktop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace platform {
namespace {

class SystemDesktop : public Desktop {
public:
    bool openUrl(const QString& address) override
    {
        return QDesktopServices::openUrl(QUrl(address));
    }

    bool setWallpaper(const QString&) override { return false; }

    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }
};

Desktop* testDesktop = nullptr;

} // namespace

Desktop& desktop()
{
    static SystemDesktop system;
    return testDesktop ? *testDesktop : system;
}

void setDesktopForTest(Desktop* d) { testDesktop = d; }

} // namespace platform
