/*
 * NamePage runs the body both name pages share: wire binds each control's event to a handler, and
 * Form_Load fits the page, opens the plant records ordered by the side's key and fills List1 and
 * List2. LoadPlantRecord turns a List1 selection into the DB_SHOW boxes, the picture and the two
 * documents. Most steps run inside tryStep, so one failing step does not stop the ones after it.
 * The search box and the list keep each other in step through Search, and the command handlers
 * show or hide the document boxes and the full-screen frame.
 */
#include "catalogue/name_page.h"

#include "catalogue/plant_database.h"
#include "catalogue/plant_record.h"
#include "catalogue/search.h"
#include "common/fit_document.h"
#include "common/fit_form.h"
#include "common/set_top_most.h"
#include "catalogue/common_names_page.h"
#include "common/wallpaper.h"
#include "platform/forms/screen.h"
#include "platform/paths.h"

using namespace forms;
namespace db = platform::db;
using Module2::plantDb;
using Module2::plantDbPath;
using Module2::plantRecords;

namespace {

// Only spaces are trimmed, not tabs: for "  AGAVE " b stops at 2 and e at 7, so mid(2, 5) gives
// "AGAVE".
QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ') ++b;
    while (e > b && s[e - 1] == u' ') --e;
    return s.mid(b, e - b);
}

// A document file read whole; a missing or unreadable one reads as empty.
QByteArray readDocument(const QString& path)
{
    return platform::readWholeFile(path).value_or(QByteArray());
}

} // namespace

QString plantRecordsQuery(const NameSide& side)
{
    // Every column, sorted by the key field, so for Form1 by common names; fillNameLists adds rows
    // in this order, so it is also the row order of List1.
    return QStringLiteral("SELECT * FROM KALVERA_DATA ORDER BY ") + PlantRecord::name(side.keyField);
}

NamePage::NamePage(const NameSide& side, PageDesign design) : Page(std::move(design)), side_(side) {}

void NamePage::wire()
{
    // Key handlers receive the key code by reference, so a handler can change it, as
    // txtSearch_KeyPress does when it clears Enter.
    List1().Click = [this] { List1_Click(); };
    List1().DblClick = [this] { List1_DblClick(); };
    List1().MouseDown = [this](const MouseArgs&) { List1_MouseDown(); };
    List1().KeyDown = [this](int& k, int s) { List1_KeyDown(k, s); };
    txtSearch().KeyDown = [this](int& k, int s) { txtSearch_KeyDown(k, s); };
    txtSearch().KeyPress = [this](int& k) { txtSearch_KeyPress(k); };
    txtSearch().Change = [this] { txtSearch_Change(); };
    Command2().Click = [this] { Command2_Click(); };
    Image1().Click = [this] { Image1_Click(); };
    closepicture().Click = [this] { closepicture_Click(); };
    fullscreenpicture().Click = [this] { fullscreenpicture_Click(); };
    setaswallpaper().Click = [this] { setaswallpaper_Click(); };
    Command4().Click = [this] { Command4_Click(); };
    Command6().Click = [this] { Command6_Click(); };
    Command1().Click = [this] { Command1_Click(); };
    Command3().Click = [this] { Command3_Click(); };
    Command10().Click = [this] { Command10_Click(); };
    Command5().Click = [this] { Command5_Click(); };
    Command8().Click = [this] { Command8_Click(); };
    backtocontents().Click = [this] { backtocontents_Click(); };
    Image3().Click = [this] { Image3_Click(); };
}

// ---- Load step -------------------------------------------------------------

void NamePage::Form_Load()
{
    FitFormToScreen(*this, sizeLabel());
    placeBackground(true);
    tryStep([&] { FitWindowToScreen(*this); });
    tryStep([&] { ApplyButtonFaces(facedButtons()); });
    placeBackground(false);
    // The path, the database and the recordset go into Module2's variables, not the page; if a
    // step fails, its variable keeps its earlier value and the load carries on.
    tryStep([&] { plantDbPath = Module2::PlantDatabaseName(); });
    tryStep([&] { plantDb = db::OpenDatabase(plantDbPath); });
    tryStep([&] {
        plantRecords = plantDb.OpenRecordset(plantRecordsQuery(side_), db::dbOpenDynaset);
    });
    // An empty table surfaces as NoCurrentRecord while the lists fill; the count then shows 0 and
    // the load stops before the search box and pointer steps. Any other database error falls
    // through to those steps.
    try {
        fillNameLists();
        List1().setListIndex(0);
    } catch (const db::Error& e) {
        if (e.number() == db::NoCurrentRecord) {
            record_count().setCaption(QStringLiteral("0"));     // an empty table
            return;
        }
    } catch (const std::exception&) {
        // Any other failure: the end steps below.
    }
    // The search box starts out holding the selected name.
    tryStep([&] { txtSearch().setText(List1().text()); });
    endLoadPointer();
}

void NamePage::fillNameLists()
{
    // The count is read at the last record, and the pass starts again from the first; n then sets
    // both the label and the number of rows added.
    plantRecords.MoveLast();
    const long n = plantRecords.RecordCount();
    record_count().setCaption(QString::number(n));
    plantRecords.MoveFirst();
    // One pass, n records; a field without a value reads as an empty text,
    // so one plant without a thumbnail does not end the lists there.
    for (long i = 0; i < n; ++i) {
        // Each record adds one row to List1 and one to List2 in the same order, so a row index
        // names the same plant in both.
        List1().AddItem(plantRecords.Fields(PlantRecord::name(side_.keyField)).ValueOrNull().value_or(QString()));
        List2().AddItem(plantRecords.Fields(PlantRecord::name(side_.secondField)).ValueOrNull().value_or(QString()));
        plantRecords.MoveNext();
    }
}

// ---- The current plant -------------------------------------------------------

void NamePage::LoadPlantRecord()
{
    // With no selection, for example after an empty search box sets the selection to -1, nothing
    // loads and the boxes keep the plant shown before.
    if (List1().ListIndex() < 0)
        return;
    Screen::setMousePointer(Screen::Pointer::Hourglass);
    const QString name = trimBlanks(List1().text());
    bool found = false;
    tryStep([&] {
        // If the search fails, found stays false, which blanks every box below.
        plantRecords.FindFirst(PlantRecord::name(side_.keyField) + QStringLiteral(" = ") + db::QuoteText(name));
        found = !plantRecords.NoMatch();
    });
    for (const PlantRecord::Field field : PlantRecord::AllFields) {
        // A field without a value shows as an empty box; so does every field
        // of a name without a record, so that nothing of the plant shown
        // before stays for the pages that read the boxes.
        if (!found || !tryStep([&] {
                DB_SHOW(field).setText(plantRecords.Fields(PlantRecord::name(field)).ValueOrNull().value_or(QString()));
            }))
            DB_SHOW(field).setText(QString());
    }
    // Decoded at the size the image shows it. A missing or unreadable picture
    // leaves the picture empty.
    if (!tryStep([&] {
            // The path comes from the APICTURE box just filled, so this step must come after the
            // field loop.
            Image1().setPicture(LoadPicture(DB_SHOW(PlantRecord::APICTURE).text(), Image1().shownPixels()));
        }))
        Image1().setPicture(Picture());
    // The documents also read their paths from the boxes; the search box is synced last, then the
    // side's hook runs.
    loadDocuments();
    Search::SyncSearchBoxFromList(List1(), txtSearch());
    afterSearchSync();
    Screen::setMousePointer(Screen::Pointer::Default);
}

void NamePage::loadDocuments()
{
    // The information is fitted in RichTextBox3 and copied to RichTextBox1 as RTF, so the box that
    // is shown gets the fitted text.
    const QByteArray information = readDocument(DB_SHOW(PlantRecord::GENERAL_NOTES).text());
    tryStep([&] {
        RichTextBox3().setTextRTF(information);
        FitDocumentToScreen(RichTextBox3(), true);
        RichTextBox1().setTextRTF(RichTextBox3().textRTF());
    });
    const QByteArray references = readDocument(DB_SHOW(PlantRecord::REFERENCES).text());
    tryStep([&] {
        // When Screen::widthOver15() is at most 800, the references go in unfitted; above that,
        // they are fitted through RichTextBox4 and copied the same way.
        if (Screen::widthOver15() <= 800) {
            RichTextBox2().setTextRTF(references);
        } else {
            RichTextBox4().setTextRTF(references);
            FitDocumentToScreen(RichTextBox4(), false);
            RichTextBox2().setTextRTF(RichTextBox4().textRTF());
        }
    });
}

// ---- The name list and the search box ----------------------------------------

void NamePage::List1_Click() { LoadPlantRecord(); }
void NamePage::List1_DblClick() { OpenDetailView(false); }
void NamePage::List1_KeyDown(int&, int) { Search::BeginListNavigation(); }
void NamePage::List1_MouseDown() { Search::BeginListNavigation(); }

void NamePage::txtSearch_KeyDown(int& keyCode, int) { Search::SearchKeyDown(List1(), keyCode); }

void NamePage::txtSearch_KeyPress(int& keyAscii)
{
    busyPointerForSearch(true);
    Search::SearchKeyPress(txtSearch());
    // Enter (13) with a selection copies the list's name into the box, selects all of it and sets
    // keyAscii to 0, which the caller receives by reference.
    if (keyAscii == 13 && List1().ListIndex() >= 0) {
        txtSearch().setText(List1().text());
        txtSearch().setSelStart(0);
        txtSearch().setSelLength(int(txtSearch().text().size()));
        keyAscii = 0;
    }
    busyPointerForSearch(false);
}

void NamePage::txtSearch_Change()
{
    busyPointerForSearch(true);
    Search::AutoCompleteSearch(List1(), txtSearch());
    const QString text = txtSearch().text();
    if (!text.isEmpty()) {
        // Non-empty text selects the first row starting with it, searching from the top (-1), and
        // scrolls that row to the top; empty text clears the selection and scrolls back to row 0.
        const int row = List1().lbSelectString(-1, text);
        List1().lbSetTopIndex(row);
    } else {
        List1().lbSetCurSel(-1);
        List1().lbSetTopIndex(0);
    }
    busyPointerForSearch(false);
}

// ---- Commands ----------------------------------------------------------------

void NamePage::showFullScreenPicture()
{
    busyPointerForFullScreen(true);
    // Decoded at the size the view shows it; a missing picture file opens the
    // view without a picture.
    if (!tryStep([&] {
            // The APICTURE path of the current plant is decoded at the view's shown size; the
            // frame opens even when the decode fails.
            fullscreenpicture().setPicture(
                LoadPicture(DB_SHOW(PlantRecord::APICTURE).text(), fullscreenpicture().shownPixels()));
        }))
        fullscreenpicture().setPicture(Picture());
    framebigpicture().setVisible(true);
    busyPointerForFullScreen(false);
}

void NamePage::Command2_Click() { showFullScreenPicture(); }
void NamePage::Image1_Click() { showFullScreenPicture(); }
void NamePage::closepicture_Click() { framebigpicture().setVisible(false); }
void NamePage::fullscreenpicture_Click() { framebigpicture().setVisible(false); }
// The wallpaper is taken from the full-screen view's image, as the view last loaded it.
void NamePage::setaswallpaper_Click() { SetDesktopWallpaper(fullscreenpicture()); }

void NamePage::Command4_Click()
{
    // The selected plant is loaded again before the information box and its clear button show;
    // with no selection, the earlier documents stay.
    List1_Click();
    RichTextBox1().setVisible(true);
    Command1().setVisible(true);
    tryStep([&] { List1().SetFocus(); });
}

void NamePage::Command6_Click()
{
    List1_Click();
    RichTextBox2().setVisible(true);
    Command3().setVisible(true);
    tryStep([&] { List1().SetFocus(); });
}

void NamePage::Command1_Click()
{
    RichTextBox1().setVisible(false);
    Command1().setVisible(false);
    tryStep([&] { List1().SetFocus(); });
}

void NamePage::Command3_Click()
{
    RichTextBox2().setVisible(false);
    Command3().setVisible(false);
    tryStep([&] { List1().SetFocus(); });
}

void NamePage::Command10_Click()
{
    txtSearch().setText(QString());
    tryStep([&] { txtSearch().SetFocus(); });
}

void NamePage::Command5_Click() { OpenDetailView(false); }
// Command8 sits in the full-screen view, so it passes true and the side hides that frame too.
void NamePage::Command8_Click() { OpenDetailView(true); }

void NamePage::Image3_Click()
{
    // Both pages keep the common-names page on top, loading it if need be.
    SetTopMost(page<Form1>().hWnd(), true);
}
