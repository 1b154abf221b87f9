#include "platform/forms/page.h"

#include "platform/forms/control_factory.h"
#include "platform/forms/screen.h"
#include "platform/forms/steps.h"
#include "platform/forms/system_colors.h"
#include "platform/window_system.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPalette>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace forms {

class PageWindow : public QWidget {
public:
    PageWindow(Page* page, Qt::WindowFlags flags) : QWidget(nullptr, flags), page_(page) {}

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        if (page_)
            page_->windowResized();
    }
    // The program ends only through its own CLOSE; the window manager's close
    // request changes nothing.
    void closeEvent(QCloseEvent* e) override { e->ignore(); }

public:
    Page* page_;
};

namespace {

int toPixels(float twips) { return int(std::lround(twips / Screen::twipsPerPixelX())); }

// These lists live to the end of the process: pages are unloaded by the
// program (CLOSE) and let go of by Pages::releaseAll (the tests), never by the
// exit handlers. The window system's library ends the program with exit() when
// its connection breaks, in the middle of an event; pages torn down then would
// bury their controls in lists that may be gone already.
std::vector<Page*>& loadedList()
{
    static auto* pages = new std::vector<Page*>;
    return *pages;
}

std::vector<std::unique_ptr<Control>>& buriedControls()
{
    static auto* dead = new std::vector<std::unique_ptr<Control>>;
    return *dead;
}

std::vector<std::unique_ptr<Page>>& buriedPages()
{
    static auto* dead = new std::vector<std::unique_ptr<Page>>;
    return *dead;
}

bool isWindowless(Kind k) { return k == Kind::Label || k == Kind::Image || k == Kind::Timer; }

} // namespace

// A page's window and controls, while they wait for its load.
struct Page::Built {
    PageWindow* window = nullptr;
    std::vector<std::unique_ptr<Control>> owned;
    std::vector<Control*> controls;
    ControlsByName byName;
    // What the building read of the screen and the scheme.
    ScreenMetrics screen;
    QPalette scheme;
};

namespace {

bool sameScreen(const ScreenMetrics& a, const ScreenMetrics& b)
{
    return a.widthTwips == b.widthTwips && a.heightTwips == b.heightTwips && a.twipsPerPixel == b.twipsPerPixel;
}

} // namespace

Page::Page(PageDesign design) : design_(std::move(design)) {}

Page::~Page()
{
    if (loaded_)
        Unload();
    dropBuilt(std::move(prepared_));
}

void Page::Prepare()
{
    if (loaded_ || prepared_)
        return;
    auto built = std::make_unique<Built>();
    built->screen = Screen::metrics();
    built->scheme = QGuiApplication::palette();
    preparing_ = true;
    build();
    preparing_ = false;
    // Until the load, the window reports nothing to the page.
    window_->page_ = nullptr;
    built->window = std::exchange(window_, nullptr);
    built->owned = std::move(owned_);
    built->controls = std::move(controls_);
    built->byName = std::move(byName_);
    owned_.clear();
    controls_.clear();
    byName_.clear();
    // The page's place and size stay as the build left them: nothing reads
    // or sets them before the load, which takes the build.
    prepared_ = std::move(built);
    warmFonts(prepared_->controls);
    // The window's style and its window on the screen, unshown, as its first
    // showing would make them: the showing then only maps it.
    prepared_->window->ensurePolished();
    prepared_->window->winId();
}

// Readies the fonts of the controls built ahead, as their first text would:
// each face and size is opened and the printable ASCII characters measured.
void Page::warmFonts(const std::vector<Control*>& controls)
{
    static const QString sample = [] {
        QString s;
        for (char16_t c = 0x20; c < 0x7f; ++c)
            s += QChar(c);
        return s;
    }();
    QSet<QString> done;
    for (const Control* c : controls) {
        if (!c->widget())
            continue;
        const QFont& font = c->widget()->font();
        const QString key = font.key();
        if (done.contains(key))
            continue;
        done.insert(key);
        QFontMetricsF(font).horizontalAdvance(sample);
    }
}

// Lets go of a build that no load will take, as an unload lets go of its controls.
void Page::dropBuilt(std::unique_ptr<Built> built)
{
    if (!built)
        return;
    for (auto& c : built->owned)
        c->kill();
    for (auto& c : built->owned)
        Pages::bury(std::move(c));
    built->window->deleteLater();
}

// Takes the window and controls built ahead when the screen and the scheme
// are still those they were built for; otherwise lets them go.
bool Page::takePrepared()
{
    std::unique_ptr<Built> built = std::move(prepared_);
    if (!built)
        return false;
    if (!sameScreen(built->screen, Screen::metrics()) || built->scheme != QGuiApplication::palette()) {
        dropBuilt(std::move(built));
        return false;
    }
    window_ = built->window;
    window_->page_ = this;
    owned_ = std::move(built->owned);
    controls_ = std::move(built->controls);
    byName_ = std::move(built->byName);
    // The design's timers start now, as they would with controls made now.
    for (Control* c : controls_)
        if (c->kind() == Kind::Timer)
            c->applyDesign();
    return true;
}

void Page::Load()
{
    if (loaded_)
        return;
    loaded_ = true;
    if (!takePrepared())
        build();
    Pages::noteLoaded(this);
    wire();
    Form_Load();
}

// The window and controls as the design gives them, at the design's place and size.
void Page::build()
{
    left_ = design_.left;
    top_ = design_.top;
    width_ = design_.width;
    height_ = design_.height;
    buildWindow();
    buildControls();
    showWindowTraits();
}

void Page::buildWindow()
{
    Qt::WindowFlags flags = Qt::Window;
    if (design_.border == BorderStyle::None)
        flags |= Qt::FramelessWindowHint;
    else
        flags |= Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    window_ = new PageWindow(this, flags);
    window_->setObjectName(design_.name);
    QPalette pal = window_->palette();
    // A scheme colour is read at each load, as the controls read theirs.
    pal.setColor(QPalette::Window, systemColor(design_.backSystem).value_or(design_.backColor));
    window_->setPalette(pal);
    window_->setAutoFillBackground(true);
    if (design_.centreOnScreen) {
        left_ = (Screen::width() - width_) / 2;
        top_ = (Screen::height() - height_) / 2;
    }
    placeWindow();
}

// The caption and the frame as the window system shows them. Telling it makes
// the page's X window, which takes a while on a program's first page; the
// controls come first, so that the design's timers run from the start of the
// load.
void Page::showWindowTraits()
{
    platform::setWindowCaption(window_, design_.caption);
    if (design_.border == BorderStyle::FixedDialog)
        platform::setFixedDialogFrame(window_, !design_.caption.isEmpty());
}

void Page::placeWindow()
{
    if (!window_)
        return;
    const QSize size(std::max(1, toPixels(width_)), std::max(1, toPixels(height_)));
    // A fixed frame keeps the size the page gives it: the user cannot change it.
    if (design_.border == BorderStyle::FixedDialog)
        window_->setFixedSize(size);
    window_->setGeometry(QRect(QPoint(toPixels(left_), toPixels(top_)), size));
}

void Page::buildControls()
{
    // Frames first, so that every control finds its container whatever its
    // row; the page's order of controls stays the design's.
    std::vector<std::unique_ptr<Control>> made(design_.controls.size());
    for (bool frames : {true, false}) {
        for (size_t i = 0; i < design_.controls.size(); ++i) {
            const ControlDesign& d = design_.controls[i];
            if ((d.kind == Kind::Frame) != frames)
                continue;
            made[i] = makeControl(d);
            byName_[{d.name, d.index}] = made[i].get();
        }
    }
    for (auto& c : made) {
        controls_.push_back(c.get());
        owned_.push_back(std::move(c));
    }
    applyStacking();
    applyTabOrder();
}

std::unique_ptr<Control> Page::makeControl(const ControlDesign& d)
{
    QWidget* parent = window_;
    if (!d.container.isEmpty()) {
        auto it = byName_.find({d.container, -1});
        if (it != byName_.end() && it->second->widget())
            parent = it->second->widget();
    }
    // A timer belongs to the page's window, also one that a frame holds.
    std::unique_ptr<Control> c = forms::makeControl(*this, d, d.kind == Kind::Timer ? window_ : parent);
    c->applyDesign();
    if (!d.pictureFile.isEmpty()) {
        tryStep([&] {
            if (auto* img = dynamic_cast<Image*>(c.get()))
                img->setPicture(LoadPicture(d.pictureFile));
            else if (auto* btn = dynamic_cast<CommandButton*>(c.get()))
                btn->setPicture(LoadPicture(d.pictureFile));
        });
    }
    return c;
}

void Page::applyStacking()
{
    // Within each container the first control of the design lies in front;
    // windowed controls lie in front of labels and images whatever their order.
    // Raising from the back to the front: windowless ones last-to-first, then
    // windowed ones last-to-first.
    for (bool windowless : {true, false})
        for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
            if ((*it)->widget() && isWindowless((*it)->kind()) == windowless)
                (*it)->widget()->raise();
    for (Control* c : controls_)
        if (c->design().behindAll && c->widget())
            c->widget()->lower();
}

void Page::applyTabOrder()
{
    std::vector<Control*> ordered;
    for (Control* c : controls_)
        if (c->design().tabIndex >= 0 && c->widget())
            ordered.push_back(c);
    std::stable_sort(ordered.begin(), ordered.end(), [](Control* a, Control* b) {
        return a->design().tabIndex < b->design().tabIndex;
    });
    for (size_t i = 1; i < ordered.size(); ++i)
        QWidget::setTabOrder(ordered[i - 1]->widget(), ordered[i]->widget());
}

void Page::Show()
{
    Load();
    if (!loaded_)
        return;             // the load step unloaded the page again
    if (window_->isMinimized())
        window_->showNormal();
    else
        window_->show();
    // The headless platform of the tests cannot raise windows and says so.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        window_->raise();
    window_->activateWindow();
    if (!window_->focusWidget())
        focusFirstInTabOrder();
}

// A page shown for the first time after its load starts with the focus on
// the first control of its tab order that can take it (shown and enabled).
// The toolkit itself would take the first one created.
void Page::focusFirstInTabOrder()
{
    Control* first = nullptr;
    for (Control* c : controls_) {
        QWidget* w = c->widget();
        if (c->design().tabIndex < 0 || !w || !w->isVisibleTo(window_) || !w->isEnabled()
            || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (!first || c->design().tabIndex < first->design().tabIndex)
            first = c;
    }
    if (first)
        first->widget()->setFocus(Qt::TabFocusReason);
}

void Page::Hide()
{
    Load();
    if (window_)
        window_->hide();
}

void Page::Unload()
{
    if (!loaded_)
        return;
    loaded_ = false;
    for (Control* c : controls_)
        c->kill();
    controls_.clear();
    byName_.clear();
    for (auto& c : owned_)
        Pages::bury(std::move(c));
    owned_.clear();
    if (window_) {
        window_->page_ = nullptr;
        window_->hide();
        window_->deleteLater();
        window_ = nullptr;
    }
    Pages::noteUnloaded(this);
}

bool Page::visible() const { return window_ && window_->isVisible(); }

QWidget* Page::hWnd()
{
    Load();
    return window_;
}

QWidget* Page::window() const { return window_; }

float Page::left() { Load(); return left_; }
float Page::top() { Load(); return top_; }
float Page::width() { Load(); return width_; }
float Page::height() { Load(); return height_; }
void Page::setLeft(float v) { Load(); left_ = v; placeWindow(); }
void Page::setTop(float v) { Load(); top_ = v; placeWindow(); }
void Page::setWidth(float v) { Load(); width_ = v; placeWindow(); }
void Page::setHeight(float v) { Load(); height_ = v; placeWindow(); }

float Page::scaleWidth()
{
    Load();
    return window_ ? float(window_->width()) * Screen::twipsPerPixelX() : width_;
}

float Page::scaleHeight()
{
    Load();
    return window_ ? float(window_->height()) * Screen::twipsPerPixelX() : height_;
}

bool Page::minimized()
{
    Load();
    return window_ && window_->isMinimized();
}

void Page::setMinimized(bool m)
{
    Load();
    if (!window_)
        return;
    if (m)
        window_->showMinimized();
    else if (window_->isMinimized())
        window_->showNormal();
}

void Page::setBackColor(const QColor& c)
{
    Load();
    design_.backColor = c;
    design_.backSystem = SystemColor::None;
    if (window_) {
        QPalette pal = window_->palette();
        pal.setColor(QPalette::Window, c);
        window_->setPalette(pal);
    }
}

QString Page::caption()
{
    Load();
    return design_.caption;
}

const std::vector<Control*>& Page::Controls()
{
    Load();
    return controls_;
}

Control& Page::find(QAnyStringView controlName, int index)
{
    Load();
    auto it = byName_.find(std::pair<QAnyStringView, int>(controlName, index));
    if (it == byName_.end())
        throw std::logic_error("page " + name().toStdString() + " has no control "
                               + controlName.toString().toStdString() + "(" + std::to_string(index) + ")");
    return *it->second;
}

void Page::windowResized()
{
    if (loaded_)
        Form_Resize();
}

// ---- Pages -----------------------------------------------------------------

std::map<std::type_index, std::unique_ptr<Page>>& Pages::pageSlots()
{
    static auto* all = new std::map<std::type_index, std::unique_ptr<Page>>;   // see loadedList
    return *all;
}

std::vector<Page*> Pages::loaded() { return loadedList(); }

void Pages::noteLoaded(Page* p) { loadedList().push_back(p); }

void Pages::noteUnloaded(Page* p)
{
    auto& list = loadedList();
    list.erase(std::remove(list.begin(), list.end(), p), list.end());
}

void Pages::bury(std::unique_ptr<Control> control)
{
    buriedControls().push_back(std::move(control));
    scheduleBurial();
}

void Pages::releaseSlot(std::type_index type)
{
    auto it = pageSlots().find(type);
    if (it == pageSlots().end() || !it->second)
        return;
    it->second->Unload();
    buriedPages().push_back(std::move(it->second));
    pageSlots().erase(it);
    scheduleBurial();
}

void Pages::scheduleBurial()
{
    static bool scheduled = false;
    if (scheduled)
        return;
    scheduled = true;
    // Deleted once the event that unloaded them is handled, so that a handler
    // of the page can run on to its end.
    QTimer::singleShot(0, [] {
        scheduled = false;
        buriedControls().clear();
        buriedPages().clear();
    });
}

void Pages::releaseAll()
{
    for (auto& [type, p] : pageSlots())
        if (p)
            p->Unload();
    pageSlots().clear();
    buriedControls().clear();
    buriedPages().clear();
    loadedList().clear();
}

} // namespace forms
