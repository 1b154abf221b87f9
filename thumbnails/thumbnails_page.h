#pragma once
// FORM4, the thumbnails page: 49 thumbnails of the common-names page's plants,
// 7 by 7. Stand-in until the page is built: it is loaded hidden at the start,
// fitted, shows page 1 of the grid and leads back to the contents page.
#include "platform/forms/page.h"

class FORM4 : public forms::Page {
public:
    FORM4();
    forms::Label& Label10() { return ctl<forms::Label>("Label10"); }
    forms::CommandButton& Command1() { return ctl<forms::CommandButton>("Command1"); }
    forms::CommandButton& GREEN1() { return ctl<forms::CommandButton>("GREEN1"); }
    forms::CommandButton& RED1() { return ctl<forms::CommandButton>("RED1"); }
    forms::Image& cell(int k) { return ctl<forms::Image>(QStringLiteral("Image%1").arg(k)); }

    int thumbPage = 0;

protected:
    void wire() override;
    void Form_Load() override;

private:
    void FillThumbnailGrid(int firstRow);
    void Command1_Click();
};
