// The type-ahead search over the demo catalogue's names: every beginning of
// every name, typed as the user types it, finds a row that begins with it.
#include "catalogue/search.h"
#include "plant_records.h"
#include "platform/forms/page.h"
#include "support/page_fixture.h"

#include <gtest/gtest.h>

using namespace forms;

namespace {

class ListPage : public Page {
public:
    ListPage() : Page(makeDesign()) {}
    static PageDesign makeDesign()
    {
        PageDesign d;
        d.name = "ListPage";
        d.controls = {listBox("List1", 0, 0, 3000, 3000).sortedList()};
        return d;
    }
    ListBox& List1() { return ctl<ListBox>("List1"); }
};

class DemoNames : public testing_support::PageTest, public ::testing::WithParamInterface<demo::Field> {};

// The row the search must find: the selected row when it begins with the
// text, else the first row that does; -1 when none does.
int expectedRow(const ListBox& list, const QString& text)
{
    if (list.ListIndex() >= 0 && list.List(list.ListIndex()).startsWith(text, Qt::CaseInsensitive))
        return list.ListIndex();
    for (int r = 0; r < list.ListCount(); ++r)
        if (list.List(r).startsWith(text, Qt::CaseInsensitive))
            return r;
    return -1;
}

TEST_P(DemoNames, EveryBeginningOfEveryNameFindsTheFirstRowThatBeginsWithIt)
{
    ListBox& list = page<ListPage>().List1();
    for (const demo::DemoPlant& p : demo::demoPlants())
        list.AddItem(p.fields[GetParam()]);
    int wrong = 0;
    QStringList examples;
    // Key by key, as the user types a name: the row selected is the one the
    // text so far found (none before the first key, and none after a miss).
    for (int i = 0; i < list.ListCount(); ++i) {
        const QString name = list.List(i);
        list.lbSetCurSel(-1);
        for (qsizetype n = 1; n <= name.size(); ++n) {
            const QString typed = name.left(n).toLower();
            const int want = expectedRow(list, typed);
            const int got = Search::FindListPrefix(typed, list);
            if (got != want && ++wrong <= 5)
                examples << typed + " -> " + QString::number(got) + ", not " + QString::number(want);
            list.lbSetCurSel(got);
        }
    }
    EXPECT_EQ(wrong, 0) << examples.join("; ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothNameLists, DemoNames, ::testing::Values(demo::COMMON_NAMES, demo::SCIENTIFIC_NAMES));

} // namespace
