#pragma once
// The page model. Each page is a class with exactly one program-wide instance,
// reached as page<Form1>(). A page is not loaded, or loaded and then visible or
// hidden. Any use of a page that is not loaded (showing, hiding or loading it,
// reading or setting one of its controls or properties, its window) loads it
// first: the window and its controls are made hidden from the design and the
// page's load step runs to its end; then the use goes on.
//
// Unload discards the window and controls and runs no code of the page;
// unloading a page that is not loaded does nothing. A page may unload itself
// inside its own handler: the handler runs on to its end, the page's timers
// stop at once and no pending tick of them arrives later. The page object,
// and with it the page's own variables, lives on across unloads; only
// Pages::release makes the next use create a fresh object.
#include "platform/forms/controls.h"
#include "platform/forms/design.h"

#include <QAnyStringView>
#include <QString>
#include <map>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

class QWidget;

namespace forms {

class PageWindow;

class Page {
public:
    explicit Page(PageDesign design);
    virtual ~Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    const QString& name() const { return design_.name; }
    const PageDesign& design() const { return design_; }
    bool isLoaded() const { return loaded_; }

    void Load();        // load without showing; nothing when loaded

    // Builds the page's window and controls ahead of its load, hidden, and
    // runs nothing of the page: no load step, no handler (handlers are wired
    // by the load). The load then takes them as they were built, unless the
    // screen or the colour scheme they were built for changed since; then it
    // builds anew. The design's timers start with the load, not before.
    void Prepare();
    // Whether the controls being made belong to a page built ahead of its load.
    bool preparing() const { return preparing_; }
    void Show();        // modeless, in front of the program's other windows
    void Hide();
    void Unload();

    // Whether the page is shown; a page not loaded is not (and is not loaded by asking).
    bool visible() const;
    // The page's window (loads the page).
    QWidget* hWnd();
    // The window if loaded, else null; for the forms layer and tests.
    QWidget* window() const;

    // Place and size of the page in twips (loads the page).
    float left();
    float top();
    float width();
    float height();
    void setLeft(float twips);
    void setTop(float twips);
    void setWidth(float twips);
    void setHeight(float twips);
    // The inner area in twips.
    float scaleWidth();
    float scaleHeight();
    bool minimized();
    void setMinimized(bool m);
    void setBackColor(const QColor& c);
    QString caption();

    // Every control of the page in the page's order (those in frames and each
    // element of an array included).
    const std::vector<Control*>& Controls();

    // A control by name (and index within its array); loads the page.
    template <class T>
    T& ctl(QAnyStringView controlName, int index = -1)
    {
        Control& c = find(controlName, index);
        if (auto* t = dynamic_cast<T*>(&c))
            return *t;
        throw std::logic_error("control " + controlName.toString().toStdString() + " is of another kind");
    }

    // The controls by name, then index; a name is looked up as it is written,
    // without a copy of it.
    struct ByName {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const std::pair<A, int>& a, const std::pair<B, int>& b) const
        {
            const int c = QAnyStringView::compare(a.first, b.first);
            return c < 0 || (c == 0 && a.second < b.second);
        }
    };
    using ControlsByName = std::map<std::pair<QString, int>, Control*, ByName>;

    // For the window: events of the page itself.
    void windowResized();

protected:
    // Connects the page's handlers to its freshly made controls; runs at each
    // load, before the load step.
    virtual void wire() {}
    virtual void Form_Load() {}
    virtual void Form_Resize() {}

private:
    Control& find(QAnyStringView controlName, int index);
    void build();
    void buildWindow();
    void showWindowTraits();
    void buildControls();
    std::unique_ptr<Control> makeControl(const ControlDesign& d);
    void applyStacking();
    void applyTabOrder();
    void focusFirstInTabOrder();
    void placeWindow();

    struct Built;
    bool takePrepared();
    static void dropBuilt(std::unique_ptr<Built> built);
    static void warmFonts(const std::vector<Control*>& controls);

    PageDesign design_;
    bool loaded_ = false;
    bool preparing_ = false;
    std::unique_ptr<Built> prepared_;       // window and controls built ahead of the load
    PageWindow* window_ = nullptr;
    std::vector<std::unique_ptr<Control>> owned_;
    std::vector<Control*> controls_;
    ControlsByName byName_;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

// The program-wide page objects.
class Pages {
public:
    template <class P>
    static P& get()
    {
        std::unique_ptr<Page>& slot = pageSlots()[std::type_index(typeid(P))];
        if (!slot)
            slot = std::make_unique<P>();
        return static_cast<P&>(*slot);
    }

    // Unloads the page and lets go of its object: its variables start afresh
    // at the next use. The object itself goes once the current event is handled,
    // so a page may be released from inside its own handler.
    template <class P>
    static void release() { releaseSlot(std::type_index(typeid(P))); }

    // The pages loaded now, in the order they were loaded.
    static std::vector<Page*> loaded();

    // Tests: unload and drop every page object, and whatever waits to be deleted.
    static void releaseAll();

    // For Page.
    static void noteLoaded(Page* p);
    static void noteUnloaded(Page* p);
    static void bury(std::unique_ptr<Control> control);

private:
    static std::map<std::type_index, std::unique_ptr<Page>>& pageSlots();
    static void releaseSlot(std::type_index type);
    static void scheduleBurial();
};

template <class P>
P& page() { return Pages::get<P>(); }

} // namespace forms
