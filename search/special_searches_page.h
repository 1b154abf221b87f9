#pragma once
// Form15, the special-searches page: five searches (family, flower colour and
// plant type from fixed drop-down lists, part of a common or of a scientific
// name typed into ENTERIN) fill one of two sorted result lists, List1 (common
// names) or List2 (scientific names), at one place. The selected row is the
// selected plant: its names, family and colour are bound through the page's
// own data control Data1, its picture shown, and the same name selected on
// the name page of the list's side (Form1 or Form6), which provides its
// information text and detail pictures. The page opens its own database
// connections, one for its load and one for each search.
#include "platform/db/database.h"
#include "platform/forms/data_control.h"
#include "platform/forms/page.h"
#include "platform/forms/richtextbox.h"

class Form15 : public forms::Page {
public:
    Form15();

    forms::Frame& framebigpicture() { return ctl<forms::Frame>("framebigpicture"); }
    forms::CommandButton& closepicture() { return button("closepicture"); }
    forms::CommandButton& setaswallpaper() { return button("setaswallpaper"); }
    forms::CommandButton& Command8() { return button("Command8"); }
    forms::Image& fullscreenpicture() { return image("fullscreenpicture"); }
    forms::Frame& Frame1() { return ctl<forms::Frame>("Frame1"); }
    forms::ListBox& List1() { return ctl<forms::ListBox>("List1"); }
    forms::CommandButton& LIST1DETAILS() { return button("LIST1DETAILS"); }
    forms::CommandButton& LIST2DETAILS() { return button("LIST2DETAILS"); }
    forms::RichTextBox& RichTextBox3() { return ctl<forms::RichTextBox>("RichTextBox3"); }
    forms::CommandButton& Command3() { return button("Command3"); }
    forms::RichTextBox& RichTextBox1() { return ctl<forms::RichTextBox>("RichTextBox1"); }
    forms::TextBox& Text1() { return ctl<forms::TextBox>("Text1"); }
    forms::CommandButton& Command1() { return button("Command1"); }
    forms::CommandButton& backtocontents() { return button("backtocontents"); }
    forms::CommandButton& Command2() { return button("Command2"); }
    forms::ComboBox& Combo3() { return ctl<forms::ComboBox>("Combo3"); }
    forms::DataControl& Data1() { return ctl<forms::DataControl>("Data1"); }
    forms::ListBox& List2() { return ctl<forms::ListBox>("List2"); }
    forms::TextBox& Text4() { return ctl<forms::TextBox>("Text4"); }
    forms::TextBox& ENTERIN() { return ctl<forms::TextBox>("ENTERIN"); }
    forms::ComboBox& Combo2() { return ctl<forms::ComboBox>("Combo2"); }
    forms::ComboBox& Combo1() { return ctl<forms::ComboBox>("Combo1"); }
    forms::Image& MINIMIZESCREENDOWN() { return image("MINIMIZESCREENDOWN"); }
    forms::Image& PARTSCIENTIFICDOWN() { return image("PARTSCIENTIFICDOWN"); }
    forms::Image& PARTCOMMONDOWN() { return image("PARTCOMMONDOWN"); }
    forms::Image& FAMILYSEARCHDOWN() { return image("FAMILYSEARCHDOWN"); }
    forms::Image& FLOWERCOLORDOWN() { return image("FLOWERCOLORDOWN"); }
    forms::Image& plantsearchdown() { return image("plantsearchdown"); }
    forms::Image& MINIMIZESCREENUP() { return image("MINIMIZESCREENUP"); }
    forms::Image& Image8() { return image("Image8"); }
    forms::Image& Image1() { return image("Image1"); }
    forms::Label& Label17() { return label("Label17"); }
    forms::Image& plantsearchup() { return image("plantsearchup"); }
    forms::Image& PARTSCIENTIFICUP() { return image("PARTSCIENTIFICUP"); }
    forms::Image& PARTCOMMONUP() { return image("PARTCOMMONUP"); }
    forms::Image& FLOWERCOLORUP() { return image("FLOWERCOLORUP"); }
    forms::Image& FAMILYSEARCHUP() { return image("FAMILYSEARCHUP"); }
    forms::Label& Label15() { return label("Label15"); }
    forms::Label& Label8() { return label("Label8"); }
    forms::Label& Label5() { return label("Label5"); }
    forms::Label& Label6() { return label("Label6"); }
    forms::Image& Image6() { return image("Image6"); }

    // The page's own variables: they keep their values while it is unloaded.
    // searchDone: 1 once a search has run to its end since the load or the
    // last MINIMIZE SCREEN; until then a search covers the page with Frame1.
    short searchDone = 0;
    // Two parameter queries the load prepares on a connection of their own
    // (flower colour like pstrState, common name like pstrState); nothing runs them.
    platform::db::QueryDef colorQuery;
    platform::db::QueryDef nameQuery;

protected:
    void wire() override;
    void Form_Load() override;

private:
    forms::CommandButton& button(const QString& n) { return ctl<forms::CommandButton>(n); }
    forms::Image& image(const QString& n) { return ctl<forms::Image>(n); }
    forms::Label& label(const QString& n) { return ctl<forms::Label>(n); }

    // What a search takes its value from and fills.
    struct SearchKind;
    void runSearch(const SearchKind& kind);
    // The selection step of List1 (scientific false) or List2 (true).
    void selectPlant(bool scientific);
    void highlightDropDown(forms::ComboBox& opened);
    void showFullScreenPicture();
    void openDetailView(bool scientific);

    // Handlers of the page itself.
    void Combo1_DropDown();
    void Combo2_DropDown();
    void Combo3_DropDown();
    void Image6_Click();
    void backtocontents_Click();
    void MINIMIZESCREENUP_MouseUp();
    // The five searches (the release of their picture buttons).
    void FAMILYSEARCHUP_MouseUp();
    void FLOWERCOLORUP_MouseUp();
    void plantsearchup_MouseUp();
    void PARTCOMMONUP_MouseUp();
    void PARTSCIENTIFICUP_MouseUp();
    // The selected plant.
    void List1_Click();
    void List2_Click();
    void List1_DblClick();
    void List2_DblClick();
    void LIST1DETAILS_Click();
    void LIST2DETAILS_Click();
    void Command1_Click();          // READ INFORMATION
    void Command3_Click();          // CLEAR  INFORMATION
    void Text1_Click();
    void Command2_Click();          // FULL SCREEN
    void Image8_Click();
    void closepicture_Click();
    void fullscreenpicture_Click();
    void setaswallpaper_Click();
    void Command8_Click();          // DETAIL VIEWS in the full-screen view
};

// The database path of the special searches: the program folder, a
// backslash unless it already ends with one, and KVDATA.mdb.
QString SpecialSearchesDatabasePath();
