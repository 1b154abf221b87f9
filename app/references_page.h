#pragma once
// REFERENCES: the bibliography page. The bibliography is data of the program,
// held in the design of the page's text box Text2 and shown as it is; each
// opening shows it afresh, whatever was typed into the box before.
#include "platform/forms/page.h"

#include <QString>

// The bibliography as the program carries it: upper-case ASCII, lines ending
// in CR LF, entries separated by an empty line.
const QString& bibliography();

class REFERENCES : public forms::Page {
public:
    REFERENCES();

    forms::CommandButton& TERVANDOL() { return ctl<forms::CommandButton>("TERVANDOL"); }
    forms::TextBox& Text2() { return ctl<forms::TextBox>("Text2"); }
    forms::CommandButton& Command1() { return ctl<forms::CommandButton>("Command1"); }
    forms::TextBox& Text1() { return ctl<forms::TextBox>("Text1"); }
    forms::Label& Label2() { return ctl<forms::Label>("Label2"); }
    forms::Label& Label1() { return ctl<forms::Label>("Label1"); }
    forms::Image& Image1() { return ctl<forms::Image>("Image1"); }

protected:
    void wire() override;
    void Form_Load() override;

private:
    void Command1_Click();
    void TERVANDOL_Click();
};
