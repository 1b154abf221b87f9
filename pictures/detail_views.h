#pragma once
// The four-picture detail views: FORM3 shows the plant of the common-names
// page (Form1.DB_SHOW), FORM8 that of the scientific-names page
// (Form6.DB_SHOW), in a two-by-two grid, with an enlarged view of any one
// picture and SET AS WALLPAPER. A view keeps no plant data: where it came from
// is held only in which of its return and NEXT PLANT buttons are visible.
#include "platform/forms/page.h"

class NamePage;
class Form1;
class Form6;
class Form15;

// Where a detail view was opened from. It decides which return and NEXT PLANT
// buttons the view shows and which of them takes the focus; the view keeps no
// other record of it.
enum class DetailViewOrigin {
    CommonNames,            // FORM3: COMMON NAMES and its NEXT PLANT
    ScientificNames,        // FORM8: SCIENTIFIC NAMES and its NEXT PLANT
    SpecialSearches,        // either view: SPECIAL SEARCHES, focused, and its NEXT PLANT
    ThumbnailsPlantView,    // FORM3: THUMBNAILS and RETURN, RETURN focused
    ThumbnailsGrid,         // FORM3: THUMBNAILS, focused
};

class DetailView : public forms::Page {
public:
    forms::Frame& Frame1() { return ctl<forms::Frame>("Frame1"); }
    forms::CommandButton& closepicture() { return button("closepicture"); }
    forms::CommandButton& Command3() { return button("Command3"); }
    forms::Image& Image5() { return ctl<forms::Image>("Image5"); }
    forms::CommandButton& SPECIAL() { return button("SPECIAL"); }
    forms::CommandButton& btnRETURN() { return button("btnRETURN"); }
    forms::CommandButton& SSnextdetails() { return button("SSnextdetails"); }
    forms::Label& Label1() { return ctl<forms::Label>("Label1"); }
    forms::Image& Image1() { return ctl<forms::Image>("Image1"); }
    forms::Image& Image2() { return ctl<forms::Image>("Image2"); }
    forms::Image& Image3() { return ctl<forms::Image>("Image3"); }
    forms::Image& Image4() { return ctl<forms::Image>("Image4"); }

    // The four pictures from the side page's DB_SHOW boxes 5, 12, 13 and 14,
    // in this order. An opening passes over a picture that cannot be loaded
    // (it stays empty); NEXT PLANT wants the failure (failOnMissing).
    void LoadDetailPictures(bool failOnMissing = false);

    // The part of every opening after the opening page is hidden: the
    // origin's buttons made visible (COMMON NAMES or SCIENTIFIC NAMES hidden
    // for the other origins), the view shown, then the focus on the origin's
    // button where it names one. The view always opens on its four pictures:
    // an enlarged picture left open at an earlier visit shows an earlier plant.
    void ShowFor(DetailViewOrigin origin);

protected:
    DetailView(forms::PageDesign design);
    forms::CommandButton& button(const QString& n) { return ctl<forms::CommandButton>(n); }
    // The name page whose record the view shows.
    virtual NamePage& sidePage() = 0;
    virtual std::vector<forms::CommandButton*> facedButtons() = 0;

    void wire() override;
    void Form_Load() override;

    void enlarge(int box);
    // NEXT PLANT: the origin list one row on, then the pictures; past the end
    // or on any failure the view closes and the origin page shows.
    void ShowNextPlant(forms::ListBox& originList, const std::vector<forms::CommandButton*>& hideOnFailure,
                       forms::Page& originPage);
};

class FORM3 : public DetailView {
public:
    FORM3();
    forms::CommandButton& thumbnextpics() { return button("thumbnextpics"); }
    forms::CommandButton& COMMONnextdetails() { return button("COMMONnextdetails"); }
    forms::CommandButton& BACKTHUMBFULL() { return button("BACKTHUMBFULL"); }
    forms::CommandButton& THUMBBUTTON() { return button("THUMBBUTTON"); }

protected:
    NamePage& sidePage() override;
    std::vector<forms::CommandButton*> facedButtons() override;
    void wire() override;

private:
    void btnRETURN_Click();
    void COMMONnextdetails_Click();
    void THUMBBUTTON_Click();
    void BACKTHUMBFULL_Click();
    void thumbnextpics_Click();
    void SPECIAL_Click();
    void SSnextdetails_Click();
};

class FORM8 : public DetailView {
public:
    FORM8();
    forms::CommandButton& SCIENTIFICnextpics() { return button("SCIENTIFICnextpics"); }

protected:
    NamePage& sidePage() override;
    std::vector<forms::CommandButton*> facedButtons() override;
    void wire() override;

private:
    void btnRETURN_Click();
    void SCIENTIFICnextpics_Click();
    void SPECIAL_Click();
    void SSnextdetails_Click();
};

// OpenDetailView from the name pages (the common-names and scientific-names
// origins): FORM3 with COMMON NAMES and NEXT PLANT, or FORM8 with SCIENTIFIC
// NAMES and NEXT PLANT. From the full-screen view, that view is closed too.
void OpenCommonDetailView(Form1& from, bool fromFullScreen);
void OpenScientificDetailView(Form6& from, bool fromFullScreen);

// OpenDetailView from the special-searches page: FORM3 for its common-name
// results, FORM8 for its scientific-name results, with SPECIAL SEARCHES and
// NEXT PLANT and the focus on SPECIAL SEARCHES.
void OpenSpecialSearchesDetailView(DetailView& view, Form15& from);
