// The demo's button faces, made as the generator makes them, on the built
// pages at 1280 x 1024: each face covers its whole button, centred, so no band
// of the button's back colour shows beside it.
#include "app/contents_page.h"
#include "app/document_pages.h"
#include "app/recognitions_page.h"
#include "app/references_page.h"
#include "artwork.h"
#include "catalogue/common_names_page.h"
#include "catalogue/scientific_names_page.h"
#include "folder_files.h"
#include "image_files.h"
#include "pictures/detail_views.h"
#include "platform/forms/page.h"
#include "platform/forms/screen.h"
#include "platform/paths.h"
#include "support/page_fixture.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using namespace forms;

namespace {

class ButtonFaces : public testing_support::PageTest {
protected:
    ButtonFaces() : PageTest({1280, 1024}) {}
    void SetUp() override
    {
        for (const demo::FolderFile& f : demo::folderFiles()) {
            if (f.name == "GRAYSTONE_2.GIF" || f.name == "GRAYSTONE_3.GIF") {
                const QString path = folder_.filePath(QString::fromUtf8(f.name.data(), qsizetype(f.name.size())));
                ASSERT_TRUE(demo::writePicture(demo::drawArtwork(f), path));
            }
        }
        QDir::setCurrent(folder_.path());
        platform::setProgramFolderForTest(folder_.path());
    }
    QSize face(const char* name) const { return QImage(folder_.filePath(QString::fromLatin1(name))).size(); }

    QTemporaryDir folder_;
};

// A design size in twips as the screen fit shows it, in pixels.
QSize fitted(float widthTwips, float heightTwips)
{
    const float across = Screen::width() / 12000.0f, down = Screen::height() / 9000.0f;
    return {int(std::lround(widthTwips * across / 15)), int(std::lround(heightTwips * down / 15))};
}

TEST_F(ButtonFaces, EachFaceCoversTheLargestButtonItGoesOn)
{
    // The largest buttons of every page that carries each face: across, the
    // record panel's buttons on the name pages; down, the detail views' NEXT
    // PLANT; the video page's two long buttons for the darker stone.
    struct Largest { const char* file; float width, height; };
    for (const Largest& l : {Largest{"GRAYSTONE_2.GIF", 4000, 700}, Largest{"GRAYSTONE_3.GIF", 4305, 1095}}) {
        const QSize need = fitted(l.width, l.height), have = face(l.file);
        EXPECT_GE(have.width(), need.width()) << l.file;
        EXPECT_GE(have.height(), need.height()) << l.file;
    }
}

TEST_F(ButtonFaces, EveryFacedButtonOfTheBuiltPagesIsCoveredWhole)
{
    std::vector<Page*> pages = {&page<Form1>(), &page<Form6>(), &page<FORM3>(), &page<FORM8>(), &page<Form11>(),
                                &page<intro>(), &page<INFO>(), &page<FEATURES>(), &page<REFERENCES>(),
                                &page<RECOGNITIONS>()};
    int faced = 0;
    for (Page* p : pages) {
        for (Control* c : p->Controls()) {
            auto* b = dynamic_cast<CommandButton*>(c);
            if (!b || b->picture().isEmpty())
                continue;
            ++faced;
            const QSize button = b->widget()->size(), picture = b->picture().pixelSize();
            EXPECT_GE(picture.width(), button.width()) << p->name().toStdString() << "." << b->name().toStdString();
            EXPECT_GE(picture.height(), button.height()) << p->name().toStdString() << "." << b->name().toStdString();
        }
    }
    EXPECT_GE(faced, 30);
    // On the screen: VIEW FOUR DETAIL PICTURES, pink behind its face, shows stone to its edges.
    Form1& f = page<Form1>();
    f.Show();
    QTest::qWait(1);
    const QImage shown = f.Command5().widget()->grab().toImage();
    for (int x : {2, shown.width() - 3})
        EXPECT_NE(QColor(shown.pixel(x, shown.height() / 2)), QColor(0xFF, 0x80, 0x80)) << "x " << x;
}

} // namespace
