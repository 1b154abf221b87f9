#pragma once
// The fixture of the tests that build pages. The program keeps some state for
// its whole run (the page objects, the plant database handles, the search
// state, the mouse pointer) and lets tests put stand-ins in place of the
// screen, the desktop, the message box, the media engine, the keyboard, the
// program folder and the drives. A test derived from PageTest starts with all
// of that as at the program's start and the screen at a test size, and leaves
// it so again, with the current folder it found.
//
// Stand-ins and folders are set up by the test itself (in its constructor,
// members or SetUp). A fixture that overrides TearDown calls PageTest::TearDown
// first, and puts back what it changed itself afterwards: the pages are let
// go of while everything they may use is still in place.
#include <QSize>
#include <QString>
#include <gtest/gtest.h>

namespace testing_support {

class PageTest : public ::testing::Test {
protected:
    // The screen the test starts with, in pixels at 15 twips per pixel.
    explicit PageTest(QSize screen = {800, 600});
    // Unloads and drops every page while the test's stand-ins and folders are
    // still there, then puts every program-wide setting back.
    void TearDown() override;

private:
    QString oldCurrent_;
};

} // namespace testing_support
