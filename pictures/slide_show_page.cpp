#include "pictures/slide_show_page.h"

#include "app/contents_page.h"
#include "common/fit_form.h"
#include "common/image_button_pair.h"
#include "pictures/slide_show_list.h"
#include "platform/forms/design_picture.h"
#include "platform/forms/mouse_move.h"
#include "platform/forms/screen.h"
#include "platform/paths.h"


using namespace forms;

// The design's artwork is compiled into the program's library.
static void initDesignArtwork() { Q_INIT_RESOURCE(slide_show); }

namespace {

const QColor lightYellow = rgb(0xFF, 0xFF, 0xC0);
const QColor red = rgb(0xFF, 0, 0);

// The timer's interval cannot pass this many milliseconds.
constexpr int longestInterval = 65535;

const QString leftArrow = QStringLiteral(":/pictures/artwork/arrow-left.png");
const QString rightArrow = QStringLiteral(":/pictures/artwork/arrow-right.png");

ControlDesign arrow(const QString& name, float l, float t, const QString& tip)
{
    return image(name, l, t, 570, 480).tip(tip);
}

ControlDesign caption(const QString& name, const QString& text, float l, float t, float w, float h)
{
    return label(name, text, l, t, w, h).font(TimesNewRoman, 12, Bold).foreColor(lightYellow);
}

PageDesign makeDesign()
{
    const QString backTip = QStringLiteral("MAKE SLIDESHOW GO BACKWARD (TAKES A MOMENT TO START)");
    const QString forwardTip = QStringLiteral("MAKES SLIDESHOW GO FOWARD (TAKES A MOMENT TO RESUME)");
    const QString slowerTip = QStringLiteral("MAKE SLIDESHOW GO SLOWER");
    const QString fasterTip = QStringLiteral("MAKE SLIDESHOW GO FASTER");
    PageDesign d;
    d.name = "SLIDESHOW";
    d.caption = "KALVERA ZAROVI CD";
    d.showInTaskbar = true;
    // The menu colour of the user's scheme.
    d.backSystem = SystemColor::Menu;
    d.controls = {
        image("imgPictures", 0, 0, 12000, 9000).behind(),
        arrow("BACK", 240, 120, backTip),
        arrow("back1", 210, 90, backTip).hidden(),
        arrow("FORWARD", 1200, 120, forwardTip),
        arrow("forward1", 1260, 90, forwardTip).hidden(),
        caption("Label3", "DIRECTION", 360, 600, 1455, 255),
        // Every step that shows it writes its text first.
        label("lblTimer", "Slide Timer:  3000 milliseconds.", 3960, 120, 3885, 330)
            .font(TimesNewRoman, 14.25, Bold).foreColor(red).autoSized().hidden(),
        image("PAUSE", 3960, 600, 1700, 400),
        image("PAUSE1", 3960, 600, 1700, 400).hidden(),
        image("CONTENTS", 6720, 600, 1695, 405).tip("RETURN TO THE CONTENTS PAGE"),
        image("CONTENTSDOWN", 6720, 600, 1695, 405).hidden(),
        arrow("SLOWER", 9960, 120, slowerTip),
        arrow("slower1", 9930, 90, slowerTip).hidden(),
        caption("Label1", "SLOWER", 9720, 600, 1155, 375),
        arrow("FASTER", 11160, 120, fasterTip),
        arrow("faster1", 11190, 90, fasterTip).hidden(),
        caption("Label2", "FASTER", 10960, 600, 1140, 375),
        label("Label4", "Label4", 2040, 3840, 1575, 615).hidden(),
        label("lblDuration", "", 3120, 480, 75, 240).autoSized().hidden(),
        listBox("files", 1560, 4440, 8055, 645).hidden(),
        timer("Timer1", 2000, false),
        timer("hidetimer", 10000),
        timer("labelTimer", 2000, false),
        timer("skipTimer", 1000, false),
    };
    return d;
}

// The pictures of the design, which travel with the program.
void loadDesignPictures(SLIDESHOW& s)
{
    initDesignArtwork();
    for (Image* i : {&s.BACK(), &s.back1(), &s.SLOWER(), &s.slower1()})
        i->setPicture(DesignPicture(leftArrow));
    for (Image* i : {&s.FORWARD(), &s.forward1(), &s.FASTER(), &s.faster1()})
        i->setPicture(DesignPicture(rightArrow));
    s.PAUSE().setPicture(DesignPicture(QStringLiteral(":/pictures/artwork/pause.png")));
    s.PAUSE1().setPicture(DesignPicture(QStringLiteral(":/pictures/artwork/resume.png")));
    s.CONTENTS().setPicture(DesignPicture(QStringLiteral(":/pictures/artwork/contents.png")));
    s.CONTENTSDOWN().setPicture(DesignPicture(QStringLiteral(":/pictures/artwork/contents-down.png")));
}

// An arrow acts at its press, after the page's steps before the swap, and
// has steps of the page at its release, after the swap back.
PairAction arrowAction(std::function<void()> beforeSwap, std::function<void()> atPress,
                       std::function<void()> atRelease)
{
    PairAction a = PairAction::atPress(std::move(atPress));
    if (beforeSwap)
        a.after(std::move(beforeSwap));
    a.onRelease = std::move(atRelease);
    return a;
}

} // namespace

SLIDESHOW::SLIDESHOW() : Page(makeDesign()) {}

void SLIDESHOW::wire()
{
    Timer1().Tick = [this] { Timer1_Timer(); };
    hidetimer().Tick = [this] { hidetimer_Timer(); };
    labelTimer().Tick = [this] { labelTimer_Timer(); };
    setMouseMove(imgPictures(), [this](const MouseArgs&) { imgPictures_MouseMove(); });
    const auto stopHiding = [this] { hidetimer().setEnabled(false); };
    wireImageButtonPair(BACK(), back1(), arrowAction(stopHiding, [this] { BACK_MouseDown(); },
                                                     [this] { BACK_MouseUp(); }));
    // FORWARD enables the hide timer at its press without stopping it first.
    wireImageButtonPair(FORWARD(), forward1(), arrowAction([this] { hidetimer().setEnabled(true); },
                                                           [this] { FORWARD_MouseDown(); },
                                                           [this] { FORWARD_MouseUp(); }));
    wireImageButtonPair(FASTER(), faster1(), arrowAction(stopHiding, [this] { FASTER_MouseDown(); },
                                                         [this] { FASTER_MouseUp(); }));
    wireImageButtonPair(SLOWER(), slower1(), arrowAction(stopHiding, [this] { SLOWER_MouseDown(); },
                                                         [this] { SLOWER_MouseUp(); }));
    PAUSE().MouseDown = [this](const MouseArgs&) { PAUSE_MouseDown(); };
    PAUSE().MouseUp = [this](const MouseArgs&) { PAUSE_MouseUp(); };
    PAUSE1().MouseDown = [this](const MouseArgs&) { PAUSE1_MouseDown(); };
    PAUSE1().MouseUp = [this](const MouseArgs&) { PAUSE1_MouseUp(); };
    wireImageButtonPair(CONTENTS(), CONTENTSDOWN(), PairAction::atRelease([this] { CONTENTS_MouseUp(); }));
}

void SLIDESHOW::Form_Load()
{
    // The design's own content: its pictures and the picture list.
    loadDesignPictures(*this);
    for (const char* entry : pictures::slideShowFiles)
        files().AddItem(QString::fromLatin1(entry));

    slideStep = 1;
    // Entry 0 as the page names it, decoded for the screen it fills; a
    // picture that cannot be read leaves the page's colour until the first
    // slide tick.
    tryStep([&] {
        const float tpp = Screen::twipsPerPixelX();
        const QSize screen(int(Screen::width() / tpp), int(Screen::height() / tpp));
        imgPictures().setPicture(LoadPicture(platform::programFolder() + QStringLiteral("\\PICS\\387ab\\A1.JPG"), screen));
    });
    setLeft(0);
    setTop(0);
    Timer1().setEnabled(true);
    imgPictures().setVisible(true);
    slideIndex = 1;
    FitFormToScreen(*this, Label4());
    tryStep([&] { FitWindowToScreen(*this); });
    // The first slide tick then shows a picture already read at the screen's size.
    prepareNextSlide();
}

QString SLIDESHOW::slidePath(int entry)
{
    return platform::programFolder() + QStringLiteral("\\PICS\\") + files().List(entry);
}

QString SLIDESHOW::positionCaption() const
{
    return QStringLiteral("DISPLAYING PICTURE: ") + QString::number(slideIndex + 1) + QStringLiteral(" OF 514");
}

void SLIDESHOW::showSpeedCaption()
{
    lblTimer().setCaption(QStringLiteral("Slide Timer:  ") + QString::number(Timer1().interval())
                          + QStringLiteral(" milliseconds."));
    lblTimer().setVisible(true);
    labelTimer().setEnabled(true);
}

void SLIDESHOW::prepareNextSlide()
{
    nextSlide_.prepare(slidePath(slideIndex), imgPictures());
}

// ---- The slide tick ---------------------------------------------------------

void SLIDESHOW::Timer1_Timer()
{
    // A backward show turns forward at the first picture.
    if (slideIndex == 0)
        slideStep = 1;
    tickCount += slideStep;
    if (tickCount == slideStep)
        Timer1().setInterval(4000);
    if (tickCount > 32000)
        tickCount = 2;
    lblTimer().setCaption(positionCaption());
    lblTimer().setVisible(true);
    imgPictures().setVisible(false);
    // A slide that cannot be read leaves the picture empty; the show goes on.
    // One the reader has not finished yet shows when it has, the page kept
    // answering meanwhile (the page may be gone by then).
    nextSlide_.take(slidePath(slideIndex), imgPictures(), [this](const Picture& slide) {
        if (isLoaded())
            imgPictures().setPicture(slide);
    });
    imgPictures().setVisible(true);
    slideIndex += slideStep;
    if (slideIndex == files().ListCount() - 1)
        slideIndex = 0;
    prepareNextSlide();
}

// ---- Hiding and showing the controls ------------------------------------------

void SLIDESHOW::hidetimer_Timer()
{
    for (Control* c : std::initializer_list<Control*>{&BACK(), &FORWARD(), &Label3(), &SLOWER(), &FASTER(),
                                                      &Label1(), &Label2(), &PAUSE(), &CONTENTS(), &PAUSE1()})
        c->setVisible(false);
}

void SLIDESHOW::imgPictures_MouseMove()
{
    hidetimer().setEnabled(false);
    for (Control* c : std::initializer_list<Control*>{&BACK(), &FORWARD(), &Label3(), &SLOWER(), &FASTER(),
                                                      &Label1(), &Label2(), &CONTENTS()})
        c->setVisible(true);
    PAUSE().setVisible(!PAUSE1().visible());
    hidetimer().setEnabled(true);
}

void SLIDESHOW::labelTimer_Timer()
{
    labelTimer().setEnabled(true);
}

// ---- Direction ------------------------------------------------------------------

// At the press, once the hide timer is stopped and the pressed arrow shows.
void SLIDESHOW::BACK_MouseDown()
{
    slideStep = -1;
    lblTimer().setCaption(positionCaption());
}

// At the release, once the raised arrow is back.
void SLIDESHOW::BACK_MouseUp()
{
    hidetimer().setEnabled(true);
}

void SLIDESHOW::FORWARD_MouseDown()
{
    slideIndex += 1;
    if (slideIndex == files().ListCount() - 1)
        slideIndex = 0;
    slideStep = 1;
    lblTimer().setCaption(positionCaption());
    prepareNextSlide();
}

void SLIDESHOW::FORWARD_MouseUp()
{
    hidetimer().setEnabled(true);
}

// ---- Speed ----------------------------------------------------------------------

void SLIDESHOW::FASTER_MouseDown()
{
    if (Timer1().interval() <= 8500)
        Timer1().setInterval(std::max(300, Timer1().interval() - 300));
    showSpeedCaption();
}

void SLIDESHOW::FASTER_MouseUp()
{
    hidetimer().setEnabled(true);
}

void SLIDESHOW::SLOWER_MouseDown()
{
    // The timer takes no more than 65535 ms: a step that would pass it is not taken.
    if (Timer1().interval() + 300 <= longestInterval)
        Timer1().setInterval(Timer1().interval() + 300);
    showSpeedCaption();
}

void SLIDESHOW::SLOWER_MouseUp()
{
    hidetimer().setEnabled(true);
}

// ---- Pause and resume -----------------------------------------------------------

void SLIDESHOW::PAUSE_MouseDown()
{
    hidetimer().setEnabled(false);
    Timer1().setEnabled(false);
}

void SLIDESHOW::PAUSE_MouseUp()
{
    PAUSE().setVisible(false);
    PAUSE1().setVisible(true);
    hidetimer().setEnabled(true);
}

void SLIDESHOW::PAUSE1_MouseDown()
{
    hidetimer().setEnabled(false);
    Timer1().setEnabled(true);
}

void SLIDESHOW::PAUSE1_MouseUp()
{
    PAUSE1().setVisible(false);
    PAUSE().setVisible(true);
    hidetimer().setEnabled(true);
    Timer1().setEnabled(true);
}

// ---- Back to the contents page ----------------------------------------------------

// At the release, once the raised picture is back.
void SLIDESHOW::CONTENTS_MouseUp()
{
    Timer1().setEnabled(false);
    Unload();
    page<Form11>().Show();
}
