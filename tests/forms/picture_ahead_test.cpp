// A picture read ahead that does not fit in the memory at hand (a JPEG of
// 250 MB, which is read whole, under a tight limit) is shown as one that
// cannot be read, an empty picture, and the program and its reader go on.
#include "platform/forms/page.h"
#include "platform/forms/picture_ahead.h"
#include "support/fixtures.h"
#include "support/page_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <new>
#include <sys/resource.h>
#include <unistd.h>

using namespace forms;

namespace {

class PicturePage : public Page {
public:
    PicturePage() : Page(makeDesign()) {}
    static PageDesign makeDesign()
    {
        PageDesign d;
        d.name = "PicturePage";
        d.controls = {image("Picture", 0, 0, 600, 450)};
        return d;
    }
    Image& Picture() { return ctl<Image>("Picture"); }
};

class PictureAheadTest : public testing_support::PageTest {
protected:
    PicturePage& p() { return page<PicturePage>(); }
};

constexpr qint64 bigFile = qint64(250) << 20;

// Limits the process's address space to what it has and 150 MB more. (The
// address sanitizer reserves address space of its own: there the limit is
// that of its allocator, set before the process starts.)
void limitMemory()
{
#if defined(__SANITIZE_ADDRESS__)
    return;
#endif
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0;
    statm >> pages;
    const rlim_t limit = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(150) << 20);
    const rlimit r{limit, limit};
    ::setrlimit(RLIMIT_AS, &r);
}

void say(const char* line)
{
    std::fprintf(stderr, "%s\n", line);
    std::fflush(stderr);
}

// Takes the picture of the file and says what was shown, if anything within a minute.
void takeAndSay(PictureAhead& ahead, const QString& path, const Image& target)
{
    bool shown = false, empty = false;
    ahead.take(path, target, [&](const forms::Picture& picture) {
        shown = true;
        empty = picture.isEmpty();
    });
    const QDeadlineTimer deadline(60000);
    while (!shown && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    say(!shown ? "nothing shown" : empty ? "shown: empty" : "shown: a picture");
}

} // namespace

TEST_F(PictureAheadTest, APictureWithoutTheMemoryForItComesEmptyAndTheReaderGoesOn)
{
    testing_support::ScratchFolder scratch;
    // It starts as a JPEG does, so its bytes are read whole before anything
    // decodes them (unlike another picture this large, which Qt's reader
    // reads as it decodes, refusing a header that is no picture's before it
    // asks for any memory): that read is what finds no memory.
    const QString big = scratch.file("big.jpg");
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("\xFF\xD8", 2) == 2
                    && file.resize(bigFile));      // (the rest: no blocks on the disc)
    }
    const QString small = scratch.write("small.bmp", testing_support::pictureBytes(Qt::red, QSize(40, 30), "BMP"));
    const Image& target = p().Picture();

    GTEST_FLAG_SET(death_test_style, "threadsafe");
#if defined(__SANITIZE_ADDRESS__)
    const QByteArray sanitizer = qgetenv("ASAN_OPTIONS");
    qputenv("ASAN_OPTIONS", sanitizer + (sanitizer.isEmpty() ? "" : ":")
                                + "allocator_may_return_null=1:max_allocation_size_mb=200");
#endif
    EXPECT_EXIT(
        {
            limitMemory();
            try {
                QByteArray bytes(bigFile, Qt::Uninitialized);
                say("memory for the file");
            } catch (const std::bad_alloc&) {
                say("no memory for the file");
            }
            PictureAhead ahead;
            takeAndSay(ahead, big, target);
            takeAndSay(ahead, small, target);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "no memory for the file\n.*shown: empty\nshown: a picture\n");
#if defined(__SANITIZE_ADDRESS__)
    qputenv("ASAN_OPTIONS", sanitizer);
#endif
}
