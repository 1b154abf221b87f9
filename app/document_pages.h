#pragma once
// The three document pages, intro (INTRODUCTION), INFO (ABOUT) and FEATURES:
// one rich-text document each over a full-page background, both chosen by the
// screen width, a CONTENTS PAGE button and the web-site button. They share one
// design and one load step; a DocumentPageKind row says how each differs.
#include "platform/forms/page.h"
#include "platform/forms/richtextbox.h"

#include <QString>

// What tells the three document pages apart.
struct DocumentPageKind {
    QString pageName;
    QString title;                      // caption of Label1
    float titleLeft, titleTop, titleWidth, titleHeight;
    float titleSize;                    // points
    bool windowColoured;                // page colour: window background, else button face
    QString baseDocument;               // narrow and middle screens
    QString wideDocument;               // wide screens
    bool isFeatures;                    // FEATURES' own box sizes, tip and way back
};

// The information pages choose their artwork by w (forms::Screen::widthOver15):
// below 900 the 800-pixel pictures, from 900 the larger ones.
bool narrowScreen();

// The background of the document pages and the bibliography for this screen.
QString infoBackgroundPicture();

class DocumentPage : public forms::Page {
public:
    explicit DocumentPage(const DocumentPageKind& kind);

    forms::RichTextBox& RichTextBox1() { return ctl<forms::RichTextBox>("RichTextBox1"); }
    forms::CommandButton& TERVANDOL() { return ctl<forms::CommandButton>("TERVANDOL"); }
    forms::TextBox& Text1() { return ctl<forms::TextBox>("Text1"); }
    forms::CommandButton& Command1() { return ctl<forms::CommandButton>("Command1"); }
    forms::Label& Label1() { return ctl<forms::Label>("Label1"); }
    forms::Label& Label2() { return ctl<forms::Label>("Label2"); }
    forms::Image& Image1() { return ctl<forms::Image>("Image1"); }

protected:
    void wire() override;
    void Form_Load() override;

private:
    void Command1_Click();
    void TERVANDOL_Click();

    const DocumentPageKind& kind_;
};

class intro : public DocumentPage {
public:
    intro();
};

class INFO : public DocumentPage {
public:
    INFO();
};

class FEATURES : public DocumentPage {
public:
    FEATURES();
};
