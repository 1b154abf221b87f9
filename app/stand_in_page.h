#pragma once
// A page whose own design is not built yet: it shows its title over the
// backdrop and leads back to the contents page, so that every button of the
// contents page opens something. Each stand-in is replaced by its page.
#include "platform/forms/page.h"

class StandInPage : public forms::Page {
public:
    StandInPage(const QString& name, const QString& title,
                std::vector<forms::ControlDesign> extraControls = {});
    forms::Label& Label1() { return ctl<forms::Label>("Label1"); }
    forms::CommandButton& Command1() { return ctl<forms::CommandButton>("Command1"); }

protected:
    void wire() override;
    void Form_Load() override;
};
