// The data control: a record source run on demand, its first record shown in
// the labels and text boxes bound to its fields.
#include "platform/forms/data_control.h"
#include "platform/forms/page.h"
#include "support/page_fixture.h"
#include "support/plant_fixture.h"

#include <gtest/gtest.h>

using namespace forms;
using namespace testing_support;

namespace {

// A hidden data control whose current record feeds two labels and a hidden text box; all three
// stay empty until the first Refresh runs the record source.
class DataPage : public Page {
public:
    DataPage() : Page(makeDesign()) {}
    static PageDesign makeDesign()
    {
        PageDesign d;
        d.name = "DataPage";
        d.controls = {
            dataControl("Data1", "Data1", 0, 0, 3000, 800).hidden(),
            label("Label5", "", 0, 1000, 3000, 400),
            label("Label8", "", 0, 1500, 3000, 400),
            textBox("Text4", "", 0, 2000, 3000, 400).hidden(),
        };
        return d;
    }
    DataControl& Data1() { return ctl<DataControl>("Data1"); }
    Label& Label5() { return ctl<Label>("Label5"); }
    Label& Label8() { return ctl<Label>("Label8"); }
    TextBox& Text4() { return ctl<TextBox>("Text4"); }

protected:
    // Bound by field name; shown() lists the controls in this same order, so its expected lists
    // read COMMON_NAMES, FLOWER_COLOR, APICTURE.
    void wire() override
    {
        Data1().bind(Label5(), "COMMON_NAMES");
        Data1().bind(Label8(), "FLOWER_COLOR");
        Data1().bind(Text4(), "APICTURE");
    }
};

class DataControlTest : public PageTest {
protected:
    DataPage& p() { return page<DataPage>(); }
    // The where text is pasted in verbatim, so a quote inside a value must be doubled, as in
    // O''BRIEN.
    void select(const QString& where)
    {
        p().Data1().setRecordSource("SELECT * FROM KALVERA_DATA WHERE " + where);
        p().Data1().Refresh();
    }
    QStringList shown() { return {p().Label5().caption(), p().Label8().caption(), p().Text4().text()}; }
};

}

TEST_F(DataControlTest, RefreshShowsTheFirstRecordInTheBoundControls)
{
    auto rows = std::vector<PlantRow>{plantRow("AGAVE", "AGAVE PARRYI", "a"), plantRow("O'BRIEN ROSE", "ROSA", "b")};
    // A null field on the second row, so the display of a field without a value is checked.
    rows[1]["FLOWER_COLOR"] = std::nullopt;
    PlantFolder folder(rows);
    p().Data1().setDatabaseName(folder.folder().file("KVDATA.mdb"));
    EXPECT_EQ(shown(), (QStringList{"", "", ""}));            // nothing bound before the first Refresh
    select("COMMON_NAMES = 'AGAVE'");
    EXPECT_EQ(shown(), (QStringList{"AGAVE", "YELLOW", "PICS\\A_MAIN.JPG"}));
    select("COMMON_NAMES = 'O''BRIEN ROSE'");                 // a field without a value shows empty
    EXPECT_EQ(shown(), (QStringList{"O'BRIEN ROSE", "", "PICS\\B_MAIN.JPG"}));
    select("COMMON_NAMES = 'NONE SUCH'");                     // no record: everything empty
    EXPECT_EQ(shown(), (QStringList{"", "", ""}));
    // A query that ran and found no row leaves a recordset at EOF, while the failure test below
    // leaves none at all.
    EXPECT_TRUE(p().Data1().Recordset().IsEOF());
}

TEST_F(DataControlTest, FailingRefreshEmptiesTheBoundControlsAndReachesTheCaller)
{
    PlantFolder folder({plantRow("AGAVE", "AGAVE PARRYI", "a")});
    p().Data1().setDatabaseName(folder.folder().file("KVDATA.mdb"));
    select("COMMON_NAMES = 'AGAVE'");
    // The error from the bad SQL reaches the caller of Refresh, and the controls bound to the
    // record shown before are emptied.
    EXPECT_THROW(select("NO SUCH SYNTAX ((("), platform::db::Error);
    EXPECT_EQ(shown(), (QStringList{"", "", ""}));
    EXPECT_TRUE(p().Data1().Recordset().IsNothing());
    // Another database name opens that file at the next Refresh.
    p().Data1().setDatabaseName(folder.folder().file("MISSING.mdb"));
    // setDatabaseName above raised nothing; the missing file fails only here, when Refresh opens
    // it.
    EXPECT_THROW(select("COMMON_NAMES = 'AGAVE'"), platform::db::Error);
}
