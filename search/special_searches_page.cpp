/*
 * Builds the special-searches page from a fixed control design and drives it. The constructor
 * takes makeDesign, and wire attaches the handlers and binds Data1's record fields to four labels
 * and the hidden Text4. Form_Load fills the three drop-downs and both result lists from
 * KVDATA.mdb. A search (runSearch) opens its own connection, refills List1 or List2 and points
 * Data1 at the file again. A click on a row (selectPlant) narrows Data1's record source to that
 * name and refreshes it, after which Text4 holds the picture file that Image1 and the full-screen
 * view load; searchDone decides whether Frame1 covers the page during a search.
 */
#include "search/special_searches_page.h"

#include "app/backdrop_page.h"
#include "app/contents_page.h"
#include "catalogue/common_names_page.h"
#include "catalogue/plant_record.h"
#include "catalogue/scientific_names_page.h"
#include "common/fit_document.h"
#include "common/fit_form.h"
#include "common/image_button_pair.h"
#include "common/set_top_most.h"
#include "common/wallpaper.h"
#include "pictures/detail_views.h"
#include "pictures/single_picture_pages.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/paths.h"
#include "search/pair_pictures.h"
#include "search/search_lists.h"

using namespace forms;
namespace db = platform::db;

namespace {

// grey is the page's background and the colour of a closed drop-down, pale that of the opened one,
// the lists and ENTERIN; red is for headings and drop-down text, darkRed for the bound labels and
// the input prompt.
const QColor grey = rgb(0xC0, 0xC0, 0xC0);
const QColor pale = rgb(0xE0, 0xE0, 0xE0);
const QColor red = rgb(0xC0, 0, 0);
const QColor darkRed = rgb(0x80, 0, 0);

// The six picture buttons: raised and pressed picture, carried by the design.
const char* const pairPictures[] = {
    "MINIMIZESCREENDOWN", "PARTSCIENTIFICDOWN", "PARTCOMMONDOWN", "FAMILYSEARCHDOWN", "FLOWERCOLORDOWN",
    "plantsearchdown", "MINIMIZESCREENUP", "plantsearchup", "PARTSCIENTIFICUP", "PARTCOMMONUP",
    "FLOWERCOLORUP", "FAMILYSEARCHUP",
};

// A label with no caption of its own: wire binds Label5, Label15, Label6 and Label8 to Data1, so
// their text is the current record's field.
ControlDesign boundLabel(const QString& name, float l, float t, float w, float h)
{
    return label(name, "", l, t, w, h).font(TimesNewRoman, 12.75, Bold).foreColor(darkRed);
}

// Unlike boundLabel, a heading keeps the fixed caption it is given and is bound to nothing.
ControlDesign heading(const QString& name, const QString& caption, float l, float t, float w, float h)
{
    return label(name, caption, l, t, w, h).font(TimesNewRoman, 12.75, Bold).foreColor(red);
}

// The three drop-downs share left 8000, width 3900 and height 345; only the top differs (Combo1
// 1080, Combo2 2700, Combo3 4260).
ControlDesign dropDown(const QString& name, float top)
{
    return comboBox(name, "", 8000, top, 3900, 345).font(TimesNewRoman, 9.75, Bold).backColor(pale).foreColor(red);
}

PageDesign makeDesign()
{
    PageDesign d;
    d.name = "Form15";
    d.caption = "KALVERA ZAROVI CD";
    d.backColor = grey;
    d.font = FontSpec{TimesNewRoman, 11.25f, Bold};
    // Several controls share a rectangle and are shown in turn: List1 and List2, LIST1DETAILS and
    // LIST2DETAILS, and each UP image with its hidden DOWN image. framebigpicture and Image6 each
    // span the whole 12000 by 9000 page.
    d.controls = {
        frame("framebigpicture", "Frame2", 0, 0, 12000, 9000).noBorder().hidden(),
        button("closepicture", "RETURN", 120, 8520, 1455, 400).in("framebigpicture")
            .font(TimesNewRoman, 12, Bold).tip("RETURN TO THE 'SPECIAL SEARCHES' PAGE"),
        button("setaswallpaper", "SET AS WALLPAPER", 120, 120, 2865, 420).in("framebigpicture")
            .font(TimesNewRoman, 12, Bold).backColor(grey).tip("SET AS WALLPAPER"),
        button("Command8", "DETAIL VIEWS", 120, 600, 2040, 400).in("framebigpicture")
            .font(TimesNewRoman, 12, Bold).backColor(grey).tip("VIEW 4 PICTURES"),
        image("fullscreenpicture", 0, 0, 12000, 9000).in("framebigpicture"),
        frame("Frame1", "Frame1", 120, 150, 11895, 8295).hidden(),
        listBox("List1", 120, 2200, 4395, 2085).sortedList().font(TimesNewRoman, 9.75, Bold).backColor(pale),
        button("LIST1DETAILS", "DETAIL VIEWS", 4620, 4370, 2040, 400).font(TimesNewRoman, 12, Bold)
            .backColor(grey).tip("VIEW 4 PICTURES").hidden(),
        button("LIST2DETAILS", "DETAIL VIEWS", 4620, 4370, 2040, 400).font(TimesNewRoman, 12, Bold)
            .backColor(grey).tip("VIEW 4 PICTURES").hidden(),
        richTextBox("RichTextBox3", 5280, 120, 615, 255).font(TimesNewRoman, 11.25f, Bold).hidden(),
        button("Command3", "CLEAR  INFORMATION", 7560, 170, 3735, 495).font(TimesNewRoman, 14.25, Bold).hidden(),
        richTextBox("RichTextBox1", 7005, 720, 4775, 8145).font(TimesNewRoman, 11.25f, Bold).scrollBar().hidden(),
        textBox("Text1", "", 6880, 80, 5020, 8890).backColor(rgb(0x75, 0xA9, 0xA6)).foreColor(rgb(0x75, 0xA9, 0xA6)).hidden(),
        button("Command1", "READ INFORMATION", 4560, 3600, 3375, 495).font(TimesNewRoman, 14.25, Bold),
        button("backtocontents", "CONTENTS PAGE", 9240, 120, 2625, 440).font(TimesNewRoman, 12.75, Bold)
            .tip("RETURN TO THE 'CONTENTS PAGE'"),
        button("Command2", "FULL SCREEN", 120, 4370, 1920, 375).font(TimesNewRoman, 12, Bold)
            .tip("VIEW FULL SCREEN PICTURE"),
        dropDown("Combo3", 4260),
        dataControl("Data1", "Data1", 3480, 5160, 3165, 855).hidden(),
        listBox("List2", 120, 2200, 4395, 2085).sortedList().font(TimesNewRoman, 9.75, Bold).backColor(pale),
        textBox("Text4", "", 2880, 7560, 2715, 735).hidden(),
        textBox("ENTERIN", "", 7440, 6480, 4065, 495).font(TimesNewRoman, 15, Bold).backColor(pale)
            .tip("TYPE IN ANY COMBINATION OF LETTERS TO NARROW SEARCH THEN CLICK ON BUTTONS BELOW"),
        dropDown("Combo2", 2700),
        dropDown("Combo1", 1080),
        image("MINIMIZESCREENDOWN", 7200, 8520, 4455, 465).hidden(),
        image("PARTSCIENTIFICDOWN", 7200, 7755, 4455, 495).hidden(),
        image("PARTCOMMONDOWN", 7200, 7080, 4455, 495).hidden(),
        image("FAMILYSEARCHDOWN", 7995, 1560, 3900, 495).hidden(),
        image("FLOWERCOLORDOWN", 7995, 3200, 3900, 495).hidden(),
        image("plantsearchdown", 7995, 4750, 3900, 495).hidden(),
        image("MINIMIZESCREENUP", 7200, 8520, 4455, 465),
        image("Image8", 120, 4370, 6540, 4605),
        image("Image1", 120, 4370, 6535, 4600),
        label("Label17", "Label17", 2040, 0, 2775, 495).hidden(),
        image("plantsearchup", 8000, 4750, 3900, 495),
        heading("Label13", "SEARCH BY PLANT TYPE", 7995, 3960, 3855, 255),
        image("PARTSCIENTIFICUP", 7200, 7755, 4455, 495),
        image("PARTCOMMONUP", 7200, 7080, 4455, 495),
        image("FLOWERCOLORUP", 8000, 3200, 3900, 495),
        image("FAMILYSEARCHUP", 8000, 1560, 3900, 495),
        heading("Label10", "SEARCH BY FLOWER COLOR", 7995, 2355, 3855, 255),
        label("Label9", "SPECIAL SEARCHES", 120, 1800, 4170, 375).font(TimesNewRoman, 18, Bold).foreColor(red),
        boundLabel("Label15", 4560, 1275, 3405, 615),
        boundLabel("Label8", 4905, 3160, 2955, 375),
        boundLabel("Label5", 720, 1275, 3615, 615),
        heading("Label14", "SCIENTIFIC NAME", 4560, 960, 2820, 255),
        heading("Label7", "FLOWER COLOR", 5040, 2880, 2490, 255),
        heading("Label3", "COMMON NAMES", 840, 960, 2745, 375),
        boundLabel("Label6", 4920, 2440, 3060, 555),
        heading("Label4", "FAMILY NAME", 5040, 2160, 2250, 375),
        label("Label11", "INPUT PARTIAL STRING", 8040, 6120, 3390, 255).font(TimesNewRoman, 12.75, Bold)
            .foreColor(darkRed),
        heading("Label12", "SEARCH BY PARTIAL STRING", 7800, 5520, 4065, 255),
        heading("Label1", "SEARCH BY FAMILY", 7995, 720, 3885, 255),
        image("Image6", 0, 0, 12000, 9000),
    };
    return d;
}

// A picture file loaded into an image, at the size the image shows it; one
// that is missing or cannot be read leaves the image empty.
void showPicture(Image& image, const QString& path)
{
    // If the load fails before setPicture runs, the image is emptied so the previous plant's
    // picture does not stay in view.
    if (!tryStep([&] { image.setPicture(LoadPicture(path, image.shownPixels())); }))
        image.setPicture(Picture());
}

} // namespace

QString SpecialSearchesDatabasePath()
{
    QString folder = platform::programFolder();
    if (!folder.endsWith(u'\\'))
        folder += u'\\';
    return folder + QStringLiteral("KVDATA.mdb");
}

namespace {

// The field a result list lists: SCIENTIFIC_NAMES in List2, COMMON_NAMES in List1.
PlantRecord::Field listedField(bool scientific)
{
    return scientific ? PlantRecord::SCIENTIFIC_NAMES : PlantRecord::COMMON_NAMES;
}

} // namespace

// What a search takes its value from and which list it fills.
struct Form15::SearchKind {
    const char* column;                  // the column the value is looked for in
    bool scientific;                     // List2, else List1 (listedField)
    // A null member also makes runSearch order the rows by the listed name and report an empty
    // result with a message.
    ComboBox& (Form15::*dropDown)();     // the drop-down list of the value; none: ENTERIN
};

Form15::Form15() : Page(makeDesign()) {}

// The bindings mean every Data1 refresh rewrites the labels and Text4, which the picture steps
// then read.
void Form15::wire()
{
    // What the design binds to the data control's record.
    Data1().bind(Label5(), PlantRecord::name(PlantRecord::COMMON_NAMES));
    Data1().bind(Label15(), PlantRecord::name(PlantRecord::SCIENTIFIC_NAMES));
    Data1().bind(Label6(), PlantRecord::name(PlantRecord::FAMILY));
    Data1().bind(Label8(), PlantRecord::name(PlantRecord::FLOWER_COLOR));
    // Text4 is hidden and only carries the APICTURE value of the current record, the file that
    // showPicture loads.
    Data1().bind(Text4(), PlantRecord::name(PlantRecord::APICTURE));

    Combo1().DropDown = [this] { Combo1_DropDown(); };
    Combo2().DropDown = [this] { Combo2_DropDown(); };
    Combo3().DropDown = [this] { Combo3_DropDown(); };
    Image6().Click = [this] { Image6_Click(); };
    backtocontents().Click = [this] { backtocontents_Click(); };
    // Each UP image is the visible face of its button; the DOWN image shows while it is held, and
    // the search runs at release.
    wireImageButtonPair(MINIMIZESCREENUP(), MINIMIZESCREENDOWN(),
                        PairAction::atRelease([this] { MINIMIZESCREENUP_MouseUp(); }));
    // The family search keeps its button pressed while it runs.
    wireImageButtonPair(FAMILYSEARCHUP(), FAMILYSEARCHDOWN(),
                        PairAction::atRelease([this] { FAMILYSEARCHUP_MouseUp(); }).keepingPressed());
    wireImageButtonPair(FLOWERCOLORUP(), FLOWERCOLORDOWN(),
                        PairAction::atRelease([this] { FLOWERCOLORUP_MouseUp(); }));
    wireImageButtonPair(plantsearchup(), plantsearchdown(),
                        PairAction::atRelease([this] { plantsearchup_MouseUp(); }));
    wireImageButtonPair(PARTCOMMONUP(), PARTCOMMONDOWN(),
                        PairAction::atRelease([this] { PARTCOMMONUP_MouseUp(); }));
    wireImageButtonPair(PARTSCIENTIFICUP(), PARTSCIENTIFICDOWN(),
                        PairAction::atRelease([this] { PARTSCIENTIFICUP_MouseUp(); }));

    List1().Click = [this] { List1_Click(); };
    List2().Click = [this] { List2_Click(); };
    List1().DblClick = [this] { List1_DblClick(); };
    List2().DblClick = [this] { List2_DblClick(); };
    // A double click on a row and the DETAIL VIEWS button of its list lead to the same
    // openDetailView call.
    LIST1DETAILS().Click = [this] { LIST1DETAILS_Click(); };
    LIST2DETAILS().Click = [this] { LIST2DETAILS_Click(); };
    Command1().Click = [this] { Command1_Click(); };
    Command3().Click = [this] { Command3_Click(); };
    Text1().Click = [this] { Text1_Click(); };
    Command2().Click = [this] { Command2_Click(); };
    Image8().Click = [this] { Image8_Click(); };
    closepicture().Click = [this] { closepicture_Click(); };
    fullscreenpicture().Click = [this] { fullscreenpicture_Click(); };
    setaswallpaper().Click = [this] { setaswallpaper_Click(); };
    Command8().Click = [this] { Command8_Click(); };
}

// ---- Load step -------------------------------------------------------------

void Form15::Form_Load()
{
    // What the design carries: the pictures of the six picture buttons and
    // the three fixed lists.
    for (const char* name : pairPictures)
        image(name).setPicture(PairPicture(name));
    // The three drop-downs take their entries from SearchLists, decoded as Latin-1.
    for (std::string_view s : SearchLists::families)
        Combo1().AddItem(QString::fromLatin1(s));
    for (std::string_view s : SearchLists::flowerColours)
        Combo2().AddItem(QString::fromLatin1(s));
    for (std::string_view s : SearchLists::plantTypes)
        Combo3().AddItem(QString::fromLatin1(s));

    FitFormToScreen(*this, Label17());
    // Each step from here on runs under tryStep, so a step that fails is passed over and the load
    // goes on with the next.
    tryStep([&] { FitWindowToScreen(*this); });
    tryStep([&] { Image6().setPicture(LoadPicture("selection words.bmp")); });
    tryStep([&] {
        ApplyButtonFaces({&LIST1DETAILS(), &LIST2DETAILS(), &backtocontents(), &Command1(), &Command2(),
                          &Command3(), &Command8(), &setaswallpaper(), &closepicture()});
    });
    tryStep([&] {
        LIST1DETAILS().setVisible(false);
        // With searchDone at 0, the first search after the load covers the page with Frame1 while
        // it runs.
        searchDone = 0;
    });
    QString path;
    tryStep([&] { path = SpecialSearchesDatabasePath(); });
    // List1 is the list shown first; List2 occupies the same place and stays hidden until a
    // scientific search.
    tryStep([&] { List2().setVisible(false); });
    // One connection serves both list fills and is closed before Data1 is pointed at the same
    // file.
    db::Database loadDb;
    tryStep([&] { loadDb = db::OpenDatabase(path); });
    tryStep([&] {
        db::Recordset rs = loadDb.OpenRecordset(
            QStringLiteral("SELECT COMMON_NAMES FROM KALVERA_DATA ORDER BY COMMON_NAMES"), db::dbOpenSnapshot);
        // Each row's AddItem runs under its own tryStep, so a row that fails costs only that row,
        // not the rest of the list.
        rs.MoveFirst();
        // A name without a value is passed over.
        for (; !rs.IsEOF(); rs.MoveNext())
            tryStep([&] { List1().AddItem(rs.Fields(PlantRecord::name(PlantRecord::COMMON_NAMES)).Value()); });
    });
    tryStep([&] {
        db::Recordset rs = loadDb.OpenRecordset(
            QStringLiteral("SELECT SCIENTIFIC_NAMES FROM KALVERA_DATA WHERE FAMILY LIKE '**'"), db::dbOpenDynaset);
        for (; !rs.IsEOF(); rs.MoveNext())
            tryStep([&] { List2().AddItem(rs.Fields(PlantRecord::name(PlantRecord::SCIENTIFIC_NAMES)).Value()); });
    });
    loadDb.Close();
    tryStep([&] { Data1().setDatabaseName(path); });
    // The common-names list starts with its first row selected.
    tryStep([&] { List1().setListIndex(0); });
    tryStep([&] {
        db::Database queryDb = db::OpenDatabase(path);
        colorQuery = queryDb.CreateQueryDef(QString(), QStringLiteral(
            "PARAMETERS pstrState Text; SELECT COMMON_NAMES FROM KALVERA_DATA WHERE FLOWER_COLOR LIKE pstrState ORDER BY ID"));
        nameQuery = queryDb.CreateQueryDef(QString(), QStringLiteral(
            "PARAMETERS pstrState Text; SELECT COMMON_NAMES FROM KALVERA_DATA WHERE COMMON_NAMES LIKE pstrState ORDER BY ID"));
    });
    tryStep([&] {
        // Each drop-down starts on its first entry, which is the value a search uses if the user
        // never opens that list.
        Combo1().setListIndex(0);
        Combo2().setListIndex(0);
        Combo3().setListIndex(0);
    });
    tryStep([&] { Screen::setMousePointer(Screen::Pointer::Default); });
}

// ---- The page's own handlers -------------------------------------------------

void Form15::highlightDropDown(ComboBox& opened)
{
    // The opened list turns pale and the other two grey; opening Combo2, for example, leaves
    // Combo1 and Combo3 grey.
    for (ComboBox* c : {&Combo1(), &Combo2(), &Combo3()})
        c->setBackColor(c == &opened ? pale : grey);
}

void Form15::Combo1_DropDown() { highlightDropDown(Combo1()); }
void Form15::Combo2_DropDown() { highlightDropDown(Combo2()); }
void Form15::Combo3_DropDown() { highlightDropDown(Combo3()); }

// A click on the full-page Image6 puts Form1's window on top.
void Form15::Image6_Click() { SetTopMost(page<Form1>().hWnd(), true); }

void Form15::backtocontents_Click()
{
    // SHADOW is loaded and shown before this page and the other pages unload.
    page<SHADOW>().Load();
    page<SHADOW>().Show();
    Unload();
    page<Form1>().Unload();
    page<Form6>().Unload();
    page<Form12>().Unload();
    page<FORM3>().Unload();
    page<FORM8>().Unload();
    page<Form11>().Show();
    // Reset after Unload, since the page's variables survive it; the next visit's first search
    // shows Frame1 again.
    searchDone = 0;
}

void Form15::MINIMIZESCREENUP_MouseUp()
{
    page<Form11>().Unload();
    page<Form1>().Hide();
    page<Form6>().Hide();
    setMinimized(true);
    page<SHADOW>().Unload();
    // Reset as in backtocontents, so the first search after a restore covers the page again.
    searchDone = 0;
}

// ---- The five searches -------------------------------------------------------

void Form15::FAMILYSEARCHUP_MouseUp() { runSearch({PlantRecord::name(PlantRecord::FAMILY), true, &Form15::Combo1}); }
// The five searches: family reads Combo1 and fills List2; flower colour reads Combo2 and plant
// type reads Combo3 (column KindColumn), both filling List1. The two partial searches read ENTERIN
// and fill List1 (common) or List2 (scientific).
void Form15::FLOWERCOLORUP_MouseUp() { runSearch({PlantRecord::name(PlantRecord::FLOWER_COLOR), false, &Form15::Combo2}); }
void Form15::plantsearchup_MouseUp() { runSearch({PlantRecord::KindColumn, false, &Form15::Combo3}); }
void Form15::PARTCOMMONUP_MouseUp() { runSearch({PlantRecord::name(PlantRecord::COMMON_NAMES), false, nullptr}); }
void Form15::PARTSCIENTIFICUP_MouseUp() { runSearch({PlantRecord::name(PlantRecord::SCIENTIFIC_NAMES), true, nullptr}); }

void Form15::runSearch(const SearchKind& kind)
{
    // The picture button is already up again (the family search's comes up
    // when this returns).
    if (searchDone != 1)
        Frame1().setVisible(true);
    // Frame1 covers the page only while the first search since a reset runs; later searches leave
    // it hidden.
    Screen::setMousePointer(Screen::Pointer::Hourglass);
    ListBox& list = kind.scientific ? List2() : List1();
    const QString listed = PlantRecord::name(listedField(kind.scientific));
    // A search that cannot open the database or run its query ends with what
    // it found so far, without a message; the page stays as usable as before.
    tryStep([&] { SetTopMost(page<Form1>().hWnd(), true); });
    // Any failure inside this step abandons the rest of it, including the picture, focus and
    // message. The pointer reset, searchDone and Frame1 below still run.
    tryStep([&] {
        if (kind.dropDown)
            highlightDropDown((this->*kind.dropDown)());
        // The list is emptied before the query runs, so a failed query leaves it empty or partly
        // filled. The other list is hidden because both share one place.
        list.Clear();
        list.setVisible(true);
        (kind.scientific ? List1() : List2()).setVisible(false);

        const QString path = SpecialSearchesDatabasePath();
        db::Database searchDb = db::OpenDatabase(path);
        // The value is bound as a parameter, never written into the query's
        // text, and its pattern characters are matched as themselves.
        QString sql = QStringLiteral("PARAMETERS pstrState Text; SELECT ") + listed
                      + QStringLiteral(" FROM KALVERA_DATA WHERE ") + kind.column + QStringLiteral(" LIKE pstrState");
        // Only the typed searches get an ORDER BY on the listed name.
        if (!kind.dropDown)
            sql += QStringLiteral(" ORDER BY ") + listed;
        db::QueryDef query = searchDb.CreateQueryDef(QString(), sql);
        const QString value = kind.dropDown ? (this->*kind.dropDown)().text() : ENTERIN().text();
        // The value gets a * on each side so it matches anywhere in the column; typed ROS, which
        // has no pattern characters, becomes *ROS*.
        query.Parameters("pstrState") = QStringLiteral("*") + db::LikeLiteral(value) + QStringLiteral("*");
        db::Recordset rs = query.OpenRecordset(db::dbOpenDynaset);
        for (; !rs.IsEOF(); rs.MoveNext())
            if (const std::optional<QString> name = rs.Fields(listed).ValueOrNull())   // a record without the name cannot be listed
                list.AddItem(*name);
        searchDb.Close();
        // Data1 is pointed at the same file again before any selection refreshes it.
        Data1().setDatabaseName(path);

        if (kind.dropDown) {
            if (list.ListCount() > 0)
                list.setListIndex(0);
            // Image1 gets the picture named in Text4 at this moment, the one of Data1's current
            // record.
            showPicture(Image1(), Text4().text());
            // Under its own tryStep, so a failing SetFocus does not end the search step.
            tryStep([&] { ENTERIN().SetFocus(); });
        } else {
            showPicture(Image1(), Text4().text());
            if (list.ListCount() > 0) {
                list.setListIndex(0);
            } else {
                // Only a typed search with no rows brings the message; ENTERIN is then cleared for
                // a new try.
                MsgBox(QStringLiteral("NO SIMILAR RECORDS.  TRY AGAIN!"), QStringLiteral("   ERROR!    NO MATCH!"));
                ENTERIN().setText(QString());
                tryStep([&] { ENTERIN().SetFocus(); });
            }
        }
    });
    Screen::setMousePointer(Screen::Pointer::Default);
    // Set even when the search step failed, so Frame1 is not shown again until a reset.
    searchDone = 1;
    Frame1().setVisible(false);
}

// ---- The selected plant ------------------------------------------------------

void Form15::selectPlant(bool scientific)
{
    ListBox& list = scientific ? List2() : List1();
    (scientific ? LIST2DETAILS() : LIST1DETAILS()).setVisible(true);
    (scientific ? LIST1DETAILS() : LIST2DETAILS()).setVisible(false);
    Screen::setMousePointer(Screen::Pointer::Hourglass);
    const QString plantName = list.text();
    // The name comes from the database itself; written as a literal, its quotes doubled.
    Data1().setRecordSource(QStringLiteral("SELECT * FROM KALVERA_DATA WHERE ") + PlantRecord::name(listedField(scientific))
                            + QStringLiteral(" = ") + db::QuoteText(plantName));
    try {
        // Without the rethrow, the name page and information text below would be updated for a
        // record that Data1 did not load.
        Data1().Refresh();
    } catch (...) {
        // The bound labels are empty; whoever selected the row hears of the failure.
        Image1().setPicture(Picture());
        Screen::setMousePointer(Screen::Pointer::Default);
        throw;
    }
    // After the refresh, Text4 holds the selected record's picture file through its binding.
    showPicture(Image1(), Text4().text());
    // The scientific list's side is Form6 and the common list's is Form1; setting its List1 text
    // selects the name there before its RichTextBox1 is read.
    NamePage& side = scientific ? static_cast<NamePage&>(page<Form6>()) : static_cast<NamePage&>(page<Form1>());
    side.List1().setText(plantName);
    // The text goes through the hidden RichTextBox3 to be fitted to the screen; its RTF, fitted
    // formatting included, is then copied into the visible RichTextBox1.
    RichTextBox3().setText(side.RichTextBox1().text());
    FitDocumentToScreen(RichTextBox3(), true);
    RichTextBox1().setTextRTF(RichTextBox3().textRTF());
    Screen::setMousePointer(Screen::Pointer::Default);
}

void Form15::List1_Click() { selectPlant(false); }
void Form15::List2_Click() { selectPlant(true); }
void Form15::List1_DblClick() { openDetailView(false); }
void Form15::List2_DblClick() { openDetailView(true); }
void Form15::LIST1DETAILS_Click() { openDetailView(false); }
void Form15::LIST2DETAILS_Click() { openDetailView(true); }

void Form15::Command1_Click()
{
    // Reruns the selection of whichever list is showing; if its refresh throws, the information
    // panel below is not opened.
    if (List2().visible())
        List2_Click();
    else
        List1_Click();
    SetTopMost(page<Form1>().hWnd(), true);
    Command1().setVisible(false);
    // Text1 has the same fore and back colour and lies behind RichTextBox1, so it shows as a plain
    // backdrop; a click on it closes the panel like CLEAR INFORMATION.
    Text1().setVisible(true);
    RichTextBox1().setVisible(true);
    Command3().setVisible(true);
    tryStep([&] { Command3().SetFocus(); });
}

void Form15::Command3_Click()
{
    RichTextBox1().setVisible(false);
    Text1().setVisible(false);
    Command3().setVisible(false);
    Command1().setVisible(true);
}

void Form15::Text1_Click() { Command3_Click(); }

void Form15::showFullScreenPicture()
{
    // The same file as Image1's, reloaded at the size of the full-page image.
    showPicture(fullscreenpicture(), Text4().text());
    framebigpicture().setVisible(true);
}

void Form15::Command2_Click() { showFullScreenPicture(); }
void Form15::Image8_Click() { showFullScreenPicture(); }
void Form15::closepicture_Click() { framebigpicture().setVisible(false); }
void Form15::fullscreenpicture_Click() { framebigpicture().setVisible(false); }
// The wallpaper is the picture the full-screen image holds, which showFullScreenPicture loaded.
void Form15::setaswallpaper_Click() { SetDesktopWallpaper(fullscreenpicture()); }

void Form15::Command8_Click()
{
    // Before any row has been selected both DETAIL VIEWS buttons are hidden, and the click does
    // nothing.
    if (LIST1DETAILS().visible()) {
        openDetailView(false);
        framebigpicture().setVisible(false);
    } else if (LIST2DETAILS().visible()) {
        openDetailView(true);
        framebigpicture().setVisible(false);
    }
}

void Form15::openDetailView(bool scientific)
{
    // The callback hides Form1 and this page; OpenDetailView decides when it runs.
    OpenDetailView(scientific ? DetailViewOrigin::SpecialSearchesScientific : DetailViewOrigin::SpecialSearchesCommon,
                   [&] {
                       page<Form1>().Hide();
                       Hide();
                   });
}
