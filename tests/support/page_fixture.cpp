#include "support/page_fixture.h"

#include "catalogue/plant_database.h"
#include "catalogue/search.h"
#include "platform/desktop.h"
#include "platform/drives.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/page.h"
#include "platform/forms/screen.h"
#include "platform/key_sender.h"
#include "platform/media_engine.h"
#include "platform/paths.h"

#include <QDir>

namespace testing_support {
namespace {

// Every program-wide setting as at the program's start, the screen without a
// test setting; the pages are left alone.
void resetProgramState()
{
    Module2::resetForTest();
    Search::resetForTest();
    forms::Screen::clearTestSetting();
    forms::Screen::setMousePointer(forms::Screen::Pointer::Default);
    forms::setMsgBoxForTest(nullptr);
    platform::setDesktopForTest(nullptr);
    platform::setMediaEngineFactoryForTest(nullptr);
    platform::setKeySenderForTest(nullptr);
    platform::setVolumesForTest(std::nullopt);
    platform::clearDriveRoots();
    platform::setProgramFolderForTest(QString());
}

} // namespace

// The set-up runs in the constructor, before the members of the derived
// fixture (folders that make themselves the current or the program folder)
// are made.
PageTest::PageTest(QSize screen) : oldCurrent_(QDir::currentPath())
{
    forms::Pages::releaseAll();
    resetProgramState();
    forms::Screen::setForTest(screen.width(), screen.height());
}

void PageTest::TearDown()
{
    forms::Pages::releaseAll();
    resetProgramState();
    QDir::setCurrent(oldCurrent_);
}

} // namespace testing_support
