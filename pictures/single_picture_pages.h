#pragma once
// The single-picture pages: Form2 (common-names side), Form7 (scientific-names
// side) and Form12 (special searches), each a picture over the whole page
// (Image1) with a few buttons over it. No page of the program shows or fills
// them; the CONTENTS PAGE buttons of the name pages and of the special
// searches unload them.
#include "platform/forms/page.h"

class SinglePicturePage : public forms::Page {
public:
    forms::Image& Image1() { return ctl<forms::Image>("Image1"); }
    forms::CommandButton& Command3() { return button("Command3"); }
    forms::Label& Label1() { return ctl<forms::Label>("Label1"); }

protected:
    explicit SinglePicturePage(forms::PageDesign design);
    forms::CommandButton& button(const QString& n) { return ctl<forms::CommandButton>(n); }
    virtual std::vector<forms::CommandButton*> facedButtons() = 0;
    void wire() override;
    void Form_Load() override;

private:
    void Command3_Click();          // SET AS WALLPAPER
};

class Form2 : public SinglePicturePage {
public:
    Form2();
    forms::CommandButton& Command1() { return button("Command1"); }
    forms::CommandButton& Command2() { return button("Command2"); }
    forms::TextBox& Text1() { return ctl<forms::TextBox>("Text1"); }

protected:
    std::vector<forms::CommandButton*> facedButtons() override;
    void wire() override;

private:
    void Command1_Click();          // COMMON NAMES
    void Command2_Click();          // DETAIL  VIEWS
    void Image1_Click();
};

class Form7 : public SinglePicturePage {
public:
    Form7();
    forms::CommandButton& Command1() { return button("Command1"); }
    forms::CommandButton& Command2() { return button("Command2"); }
    forms::CommandButton& SPECIAL() { return button("SPECIAL"); }
    forms::TextBox& Text1() { return ctl<forms::TextBox>("Text1"); }

protected:
    std::vector<forms::CommandButton*> facedButtons() override;
    void wire() override;

private:
    void Command1_Click();          // SCIENTIFIC  NAMES
    void Command2_Click();          // DETAIL   VIEWS
    void SPECIAL_Click();
};

class Form12 : public SinglePicturePage {
public:
    Form12();
    forms::CommandButton& SPECIAL() { return button("SPECIAL"); }
    forms::CommandButton& Command8() { return button("Command8"); }

protected:
    std::vector<forms::CommandButton*> facedButtons() override;
    void wire() override;

private:
    void SPECIAL_Click();
};
