#pragma once
// The two name pages, Form1 (common names) and Form6 (scientific names), are
// twins: each lists every plant by one of its names, shows the selected
// plant's record beside its main picture, opens its information or references
// document over the record, shows the picture full-screen (wallpaper, detail
// views) and leads back to the contents page. What differs between them is
// the NameSide of each page and the few steps the pages override.
#include "catalogue/plant_record.h"
#include "platform/forms/page.h"
#include "platform/forms/richtextbox.h"

struct NameSide {
    QString pageName;           // "Form1" / "Form6"
    PlantRecord::Field keyField;        // COMMON_NAMES / SCIENTIFIC_NAMES: query order, List1 rows
    PlantRecord::Field secondField;     // LEAF_VIEW / APICTURE: List2 rows
    QString sizeLabel;          // Label2 / Label1
    bool scientific = false;
};

class NamePage : public forms::Page {
public:
    NamePage(const NameSide& side, forms::PageDesign design);
    const NameSide& side() const { return side_; }

    forms::Frame& framebigpicture() { return ctl<forms::Frame>("framebigpicture"); }
    forms::CommandButton& setaswallpaper() { return button("setaswallpaper"); }
    forms::CommandButton& Command8() { return button("Command8"); }
    forms::CommandButton& closepicture() { return button("closepicture"); }
    forms::Image& fullscreenpicture() { return ctl<forms::Image>("fullscreenpicture"); }
    forms::RichTextBox& RichTextBox1() { return rtf("RichTextBox1"); }
    forms::RichTextBox& RichTextBox2() { return rtf("RichTextBox2"); }
    forms::RichTextBox& RichTextBox3() { return rtf("RichTextBox3"); }
    forms::RichTextBox& RichTextBox4() { return rtf("RichTextBox4"); }
    forms::CommandButton& backtocontents() { return button("backtocontents"); }
    forms::CommandButton& Command1() { return button("Command1"); }
    forms::CommandButton& Command2() { return button("Command2"); }
    forms::CommandButton& Command3() { return button("Command3"); }
    forms::CommandButton& Command4() { return button("Command4"); }
    forms::CommandButton& Command5() { return button("Command5"); }
    forms::CommandButton& Command6() { return button("Command6"); }
    forms::CommandButton& Command10() { return button("Command10"); }
    forms::ListBox& List1() { return ctl<forms::ListBox>("List1"); }
    forms::ListBox& List2() { return ctl<forms::ListBox>("List2"); }
    forms::TextBox& txtSearch() { return ctl<forms::TextBox>("txtSearch"); }
    forms::TextBox& DB_SHOW(int i) { return ctl<forms::TextBox>("DB_SHOW", i); }
    forms::Frame& Frame1() { return ctl<forms::Frame>("Frame1"); }
    forms::Label& sizeLabel() { return ctl<forms::Label>(side_.sizeLabel); }
    forms::Label& record_count() { return ctl<forms::Label>("record_count"); }
    forms::Image& Image1() { return ctl<forms::Image>("Image1"); }
    forms::Image& Image3() { return ctl<forms::Image>("Image3"); }

    // What selecting a name in List1 does: the record, picture and documents.
    void LoadPlantRecord();

protected:
    void wire() override;
    void Form_Load() override;

    // The steps that differ between the twins.
    virtual void placeBackground(bool beforeWindowStep) = 0;
    virtual std::vector<forms::CommandButton*> facedButtons() = 0;
    virtual void busyPointerForSearch(bool on) { (void)on; }
    virtual void busyPointerForFullScreen(bool on) { (void)on; }
    virtual void endLoadPointer() {}
    virtual void afterSearchSync() {}
    virtual void OpenDetailView(bool fromFullScreen) = 0;
    virtual void backtocontents_Click() = 0;

    // Handlers shared by both pages.
    void List1_Click();
    void List1_DblClick();
    void List1_KeyDown(int& keyCode, int shift);
    void List1_MouseDown();
    void txtSearch_KeyDown(int& keyCode, int shift);
    void txtSearch_KeyPress(int& keyAscii);
    void txtSearch_Change();
    void Command2_Click();       // FULL SCREEN
    void Image1_Click();
    void closepicture_Click();   // RETURN in the full-screen view
    void fullscreenpicture_Click();
    void setaswallpaper_Click();
    void Command4_Click();       // READ MORE INFORMATION
    void Command6_Click();       // READ  REFERENCES
    void Command1_Click();       // CLEAR INFORMATION
    void Command3_Click();       // CLEAR REFERENCES
    void Command10_Click();      // "X"
    void Command5_Click();       // VIEW FOUR DETAIL PICTURES
    void Command8_Click();       // DETAIL VIEWS in the full-screen view
    void Image3_Click();         // the background

private:
    forms::CommandButton& button(const QString& n) { return ctl<forms::CommandButton>(n); }
    forms::RichTextBox& rtf(const QString& n) { return ctl<forms::RichTextBox>(n); }
    void showFullScreenPicture();
    void loadDocuments();
    void fillNameLists();

    NameSide side_;
};

// The query a name page's load opens its records with: every plant, in the
// order of the page's key.
QString plantRecordsQuery(const NameSide& side);

// The words over a name page's list, a picture of the program folder.
inline constexpr char SelectionWordsPicture[] = "selection words.bmp";

// The design of a name page; the twins differ as the side says.
forms::PageDesign namePageDesign(const NameSide& side);
