// What the start reads ahead while the splash page shows is exactly what its
// steps then read: on the demo folder, the thumbnails page's load and the
// contents page's showing (the steps at the end of the splash's wait) take
// every picture, the database connection and the rows read ahead, and read no
// picture or database themselves.
#include "app/contents_page.h"
#include "app/start_ahead.h"
#include "demo_folder.h"
#include "platform/forms/read_ahead.h"
#include "platform/paths.h"
#include "support/page_fixture.h"
#include "thumbnails/thumbnails_page.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class StartAhead : public testing_support::PageTest {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new QTemporaryDir;
        ok_ = demo::makeDemoFolder(folder_->path(), {.videos = false}).ok;
    }
    static void TearDownTestSuite()
    {
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(ok_) << "the demo folder could not be made";
        QDir::setCurrent(folder_->path());
        platform::setProgramFolderForTest(folder_->path());
    }

    static inline QTemporaryDir* folder_ = nullptr;
    static inline bool ok_ = false;
};

TEST_F(StartAhead, TheStepsAfterTheWaitTakeWhatWasReadAheadAndReadNothingElse)
{
    forms::ReadAhead ahead;
    ReadStartAhead(ahead);
    ahead.waitForDone();
    ASSERT_FALSE(ahead.unclaimed().isEmpty());

    forms::page<FORM4>().Load();
    forms::page<Form11>().Show();
    EXPECT_EQ(ahead.unclaimed().join('\n').toStdString(), "") << "read ahead, taken by no step";
    EXPECT_EQ(ahead.missed().join('\n').toStdString(), "") << "read by a step, not read ahead";
}

} // namespace
