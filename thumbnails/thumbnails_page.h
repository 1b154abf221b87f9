#pragma once
// FORM4, the thumbnails page: the plants of the common-names page's lists as
// thumbnails, 49 to a page (7 by 7) on eleven pages chosen with the numbered
// page buttons; over the grid, the full-screen plant view of the current plant
// with its information panel, SET AS WALLPAPER and DETAIL VIEWS.
//
// A click or double click on a thumbnail acts 200 ms later, on a timer tick:
// a click opens the plant view, a double click the detail view FORM3.
// The page is loaded hidden at the start and stays loaded until its own
// CONTENTS PAGE or the contents page's CLOSE unloads it.
//
// thumbnails_page.cpp: the design, the load, the grid fill and CONTENTS PAGE;
// plant_view.cpp: the plant view, the information panel and their actions;
// page_buttons.cpp: the eleven page buttons;
// thumbnail_clicks.cpp: the clicks on the thumbnails and the two timers.
#include "platform/forms/page.h"
#include "platform/forms/richtextbox.h"

#include <cstdint>

class FORM4 : public forms::Page {
public:
    FORM4();

    static constexpr int cellCount = 49;
    static constexpr int pageCount = 11;

    forms::CommandButton& Command8() { return button("Command8"); }     // DETAIL VIEWS
    forms::Frame& Frame2() { return ctl<forms::Frame>("Frame2"); }     // the loading overlay
    forms::RichTextBox& RichTextBox3() { return ctl<forms::RichTextBox>("RichTextBox3"); }
    forms::Label& Label2() { return ctl<forms::Label>("Label2"); }
    forms::CommandButton& Command3() { return button("Command3"); }     // CLEAR  INFORMATION
    forms::Frame& Frame1() { return ctl<forms::Frame>("Frame1"); }     // the plant view
    forms::Timer& Timer1() { return ctl<forms::Timer>("Timer1"); }
    forms::Timer& Timer2() { return ctl<forms::Timer>("Timer2"); }
    forms::CommandButton& Command2() { return button("Command2"); }     // SET AS WALLPAPER
    forms::RichTextBox& RichTextBox1() { return ctl<forms::RichTextBox>("RichTextBox1"); }
    forms::TextBox& Text1() { return ctl<forms::TextBox>("Text1"); }
    forms::CommandButton& INFO() { return button("INFO"); }
    forms::CommandButton& closepicture() { return button("closepicture"); }  // RETURN
    forms::Image& plant() { return ctl<forms::Image>("plant"); }
    forms::CommandButton& Command1() { return button("Command1"); }     // CONTENTS PAGE
    forms::CommandButton& GREEN(int n) { return button(QStringLiteral("GREEN%1").arg(n)); }
    forms::CommandButton& RED(int n) { return button(QStringLiteral("RED%1").arg(n)); }
    forms::Label& Label10() { return ctl<forms::Label>("Label10"); }
    forms::Label& Label1() { return ctl<forms::Label>("Label1"); }
    // The cells Image1 to Image49 and their markers Imagex(0) to Imagex(48).
    forms::Image& Image(int k) { return ctl<forms::Image>(QStringLiteral("Image%1").arg(k)); }
    forms::Image& Imagex(int i) { return ctl<forms::Image>("Imagex", i); }

    // The page's own variables (16-bit, as the page keeps them).
    std::int16_t thumbPage = 0;
    std::int16_t thumbIndex = 0;
    std::int16_t plantListIndex = 0;
    std::int16_t thumbCode = 0;
    QString wallpaperPath;

    // Cells 1 to 49 from rows firstRow to firstRow + 48 of Form1's lists.
    void FillThumbnailGrid(int firstRow);

protected:
    void wire() override;
    void Form_Load() override;

private:
    forms::CommandButton& button(const QString& n) { return ctl<forms::CommandButton>(n); }

    void Command1_Click();                  // CONTENTS PAGE

    // The plant view and its information panel.
    void INFO_Click();
    void Command3_Click();
    void Text1_Click();
    void RichTextBox1_Click();
    void closepicture_Click();
    void plant_Click();
    void CloseInformationPanel();
    void Command2_Click();                  // SET AS WALLPAPER
    void Command8_Click();                  // DETAIL VIEWS

    // The page buttons.
    void GREEN_Click(int n);

    // The thumbnails and their timers.
    void Image_Click(int k);
    void Image_DblClick(int k);
    void Timer1_Timer();
    void Timer2_Timer();
    void actOnCode(forms::Timer& timer, int firstCell, int lastCell);
    bool SelectThumbnailPlant(int n);
    void ShowThumbnailPlantView();
    void OpenThumbnailDetailView();
};
