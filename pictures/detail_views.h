#pragma once
// The four-picture detail views: FORM3 shows the plant of the common-names
// page (Form1.DB_SHOW), FORM8 that of the scientific-names page
// (Form6.DB_SHOW), in a two-by-two grid, with an enlarged view of any one
// picture and SET AS WALLPAPER. A view keeps no plant data: where it came from
// is held only in which of its return and NEXT PLANT buttons are visible.
#include "platform/forms/page.h"

#include <functional>
#include <vector>

class NamePage;

// Where a detail view was opened from, and where its return buttons lead back
// to. It decides which view opens, which of its return and NEXT PLANT buttons
// it shows and which of them takes the focus; the view keeps no other record
// of it. Every way out of the view hides the buttons of its own origin.
enum class DetailViewOrigin {
    CommonNames,                // FORM3: COMMON NAMES and its NEXT PLANT
    ScientificNames,            // FORM8: SCIENTIFIC NAMES and its NEXT PLANT
    SpecialSearchesCommon,      // FORM3: SPECIAL SEARCHES, focused, and its NEXT PLANT
    SpecialSearchesScientific,  // FORM8: the same
    ThumbnailsPlantView,        // FORM3: THUMBNAILS and RETURN, RETURN focused
    ThumbnailsGrid,             // FORM3: THUMBNAILS, focused
};

// OpenDetailView: the opening of a detail view from its origin, in this order:
// the busy pointer (from the thumbnails grid the click timer has set it before
// the plant was selected); the opening page's step before the backdrop, where
// it has one; SHADOW shown; the opening page's own steps, which hide the
// pages it names and close what it shows of itself; the view's buttons set
// for the origin; the view shown; the origin's button focused where it names
// one; the view's four pictures loaded; the default pointer.
void OpenDetailView(DetailViewOrigin origin, const std::function<void()>& hideOpener,
                    const std::function<void()>& beforeBackdrop = {});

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

    // The view's part of an opening: the origin's buttons made visible
    // (COMMON NAMES or SCIENTIFIC NAMES hidden for the other origins), the
    // view shown, then the focus on the origin's button where it names one.
    // The view always opens on its four pictures: an enlarged picture left
    // open at an earlier visit shows an earlier plant.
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
    // The view's part of every way out of it: the buttons of the origin
    // hidden (in the order of the origin's table row), then alsoHidden, then
    // the view.
    void Leave(DetailViewOrigin origin, const std::vector<forms::Control*>& alsoHidden = {});
    // NEXT PLANT: the origin list one row on, then the pictures; past the end
    // or on any failure the view is left for its origin (alsoHidden with it)
    // and the origin page shows.
    void ShowNextPlant(forms::ListBox& originList, DetailViewOrigin origin, forms::Page& originPage,
                       const std::vector<forms::Control*>& alsoHidden = {});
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
