#pragma once
// A desktop that writes down what the program asks of it instead of doing it.
#include "platform/desktop.h"
#include "platform/maintenance_tools.h"

#include <QStringList>
#include <vector>

namespace testing_support {

class RecordingDesktop : public platform::Desktop {
public:
    bool openUrl(const QString& address) override
    {
        opened << address;
        return accepts;
    }
    bool setWallpaper(const QString& path) override
    {
        wallpapers << path;
        return true;
    }
    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        started.push_back({program, arguments});
        return true;
    }

    bool accepts = true;        // whether a web address finds a browser
    QStringList opened;
    QStringList wallpapers;
    std::vector<platform::ToolCommand> started;
};

} // namespace testing_support
