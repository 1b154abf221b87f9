#pragma once
// SHADOW: the black full-screen backdrop that stands behind the pages, so the
// desktop never shows between two of them. A click on it shows the contents page.
#include "platform/forms/page.h"

class SHADOW : public forms::Page {
public:
    SHADOW();
    forms::Label& Label2() { return ctl<forms::Label>("Label2"); }
    forms::Image& Image1() { return ctl<forms::Image>("Image1"); }

protected:
    void wire() override;
    void Form_Load() override;

private:
    void Image1_Click();
};
