// Stored Windows-form paths and bare names resolved to files of this machine.
#include "platform/collation.h"
#include "platform/paths.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

class Paths : public ::testing::Test {
protected:
    void SetUp() override
    {
        old_ = QDir::currentPath();
        folder_.write("pictures/AGAVE PARRYI.jpg", "jpeg");
        folder_.write("Docs/Info/agave.rtf", "{\\rtf1}");
        QDir::setCurrent(folder_.path());
    }
    void TearDown() override
    {
        QDir::setCurrent(old_);
        platform::clearDriveRoots();
    }
    testing_support::ScratchFolder folder_;
    QString old_;
};

TEST_F(Paths, StoredPathsMatchEachComponentWithoutRegardToCase)
{
    EXPECT_TRUE(platform::fileExists("PICTURES\\Agave Parryi.JPG"));
    EXPECT_TRUE(platform::fileExists("docs\\INFO\\AGAVE.RTF"));
    EXPECT_TRUE(platform::fileExists("pictures/AGAVE PARRYI.jpg"));
    EXPECT_EQ(platform::readWholeFile("DOCS\\info\\Agave.rtf").value(), "{\\rtf1}");
    EXPECT_FALSE(platform::fileExists("PICTURES\\Agave.JPG"));
    EXPECT_FALSE(platform::readWholeFile("nothing.rtf").has_value());
    EXPECT_FALSE(platform::fileExists(""));
    EXPECT_FALSE(platform::fileExists("pictures"));   // a folder is no file
}

// Whatever else stands at a name the data give counts as missing, and the
// opening never waits for it: documents, the database and videos go through
// the same check as pictures.
TEST_F(Paths, OnlyRegularFilesOrLinksToThemAreOpened)
{
    ASSERT_EQ(::symlink(QFile::encodeName(folder_.file("Docs/Info/agave.rtf")).constData(),
                        QFile::encodeName(folder_.file("linked.rtf")).constData()), 0);
    for (const char* name : {"Docs/Info/agave.rtf", "linked.rtf"}) {
        EXPECT_TRUE(platform::fileExists(name)) << name;
        EXPECT_EQ(platform::readWholeFile(name).value_or("none"), "{\\rtf1}") << name;
    }
    for (testing_support::HostilePicture kind : {testing_support::HostilePicture::Fifo,
                                                 testing_support::HostilePicture::Folder,
                                                 testing_support::HostilePicture::LinkToDevZero}) {
        testing_support::putHostilePicture(folder_.file("hostile.rtf"), kind);
        EXPECT_FALSE(platform::fileExists("hostile.rtf")) << testing_support::nameOf(kind);
        EXPECT_FALSE(platform::readWholeFile("HOSTILE.RTF").has_value()) << testing_support::nameOf(kind);
        EXPECT_EQ(platform::openRegularFile(folder_.file("hostile.rtf")), nullptr) << testing_support::nameOf(kind);
    }
}

TEST_F(Paths, AFolderReadOnceStillFindsWhatChangesInItAfterwards)
{
    // Every change is made to look as if it fell within the same tick of the
    // file system's clock as the reading before it: the folder keeps its time.
    const QByteArray pictures = QFile::encodeName(folder_.file("pictures"));
    struct stat before {};
    ASSERT_EQ(::stat(pictures.constData(), &before), 0);
    const auto sameTick = [&] {
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, pictures.constData(), times, 0), 0);
    };
    ASSERT_TRUE(platform::fileExists("PICTURES\\Agave Parryi.JPG"));
    EXPECT_FALSE(platform::fileExists("PICTURES\\YUCCA.JPG"));
    folder_.write("pictures/Yucca.jpg", "jpeg");
    sameTick();
    EXPECT_TRUE(platform::fileExists("PICTURES\\YUCCA.JPG"));           // added
    ASSERT_TRUE(QDir(folder_.path()).rename("pictures/Yucca.jpg", "pictures/YUCCA.JPG"));
    sameTick();
    EXPECT_EQ(platform::resolvePath("pictures\\yucca.jpg"), folder_.file("pictures/YUCCA.JPG"));  // renamed
    folder_.write("pictures/yucca.jpg", "jpeg");
    sameTick();
    EXPECT_EQ(platform::resolvePath("pictures\\yucca.jpg"), folder_.file("pictures/yucca.jpg"));  // the exact one wins
    ASSERT_TRUE(QFile::remove(folder_.file("pictures/YUCCA.JPG")));
    ASSERT_TRUE(QFile::remove(folder_.file("pictures/yucca.jpg")));
    sameTick();
    EXPECT_FALSE(platform::fileExists("PICTURES\\YUCCA.JPG"));          // removed
}

TEST_F(Paths, ProgramFolderJoinedWithABackslashName)
{
    folder_.write("KVDATA.mdb", "x");
    EXPECT_TRUE(platform::fileExists(folder_.path() + "\\KVDATA.mdb"));
}

TEST_F(Paths, DriveLettersNeedAKnownFolder)
{
    EXPECT_FALSE(platform::fileExists("D:\\PICTURES\\AGAVE PARRYI.JPG"));
    platform::setDriveRoot('d', folder_.path());
    EXPECT_TRUE(platform::fileExists("D:\\PICTURES\\AGAVE PARRYI.JPG"));
    EXPECT_TRUE(platform::fileExists("d:\\pictures\\agave parryi.jpg"));
}

TEST(NameOrder, IgnoresCaseThenPunctuationDecidesTies)
{
    using platform::compareNames;
    EXPECT_EQ(compareNames("ABC", "ABC"), 0);
    EXPECT_LT(compareNames("abc", "ABD"), 0);
    EXPECT_NE(compareNames("abc", "ABC"), 0);               // a total order
    EXPECT_LT(compareNames("FAIRY DUSTER", "FAIRYBELL"), 0); // a blank sorts before letters
    EXPECT_LT(compareNames("TORCHWOOD", "TORCH-WOOD2"), 0);  // the hyphen is passed over at first
    EXPECT_LT(compareNames("PARRYS AGAVE", "PARRY'S BEARGRASS"), 0);
    EXPECT_GT(compareNames("ZINNIA", "yucca"), 0);
}

} // namespace
