// The start of the real program on the demo folder, under a virtual X
// display of 800 x 600: from exec to the contents page's window mapped, less
// the splash page's fixed 2000 ms. Its floor, in the same run: exec of a bare
// Qt program to its full-screen window mapped.
//
// Each start runs in its own runtime folder (the single-instance lock); the
// display is taken with Xvfb -displayfd, so it is never another's.
#include "demo_folder.h"

#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double splashMilliseconds = 2000;
const char* const caption = "KALVERA ZAROVI CD";

QString display;
QString folder;                 // the demo folder, with the program copied into it
QString programToStart = QStringLiteral(KALVERA_PROGRAM);
xcb_connection_t* x = nullptr;
xcb_atom_t wmName = 0;

QString windowName(xcb_window_t w)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        x, xcb_get_property(x, 0, w, wmName, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
    QString name;
    if (reply) {
        name = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                 xcb_get_property_value_length(reply));
        std::free(reply);
    }
    return name;
}

// The processor time a process has had so far, all its threads, in seconds
// (the scheduler's own count, in nanoseconds).
double processorTime(qint64 pid)
{
    double seconds = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(task + "/schedstat"));
        if (f.open(QIODevice::ReadOnly))
            seconds += f.readAll().split(' ').value(0).toDouble() / 1e9;
    }
    return seconds;
}

struct Start {
    double seconds = -1;        // from the start to the window mapped; negative when none came in 20 s
    double processor = 0;       // the program's processor time by then
};

// Starts the program and waits for the first window with the caption mapped.
Start startUntilMapped(const QString& program, const QStringList& arguments)
{
    QTemporaryDir runtime;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("QT_QPA_PLATFORM", "xcb");
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    xcb_flush(x);
    const Clock::time_point start = Clock::now();
    process.start(program, arguments);
    Start result;
    double& seconds = result.seconds;
    const Clock::time_point give_up = start + std::chrono::seconds(20);
    pollfd pfd{xcb_get_file_descriptor(x), POLLIN, 0};
    while (seconds < 0 && Clock::now() < give_up) {
        ::poll(&pfd, 1, 50);
        while (xcb_generic_event_t* e = xcb_poll_for_event(x)) {
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY && seconds < 0) {
                const Clock::time_point mapped = Clock::now();
                if (windowName(reinterpret_cast<xcb_map_notify_event_t*>(e)->window) == QLatin1String(caption)) {
                    seconds = std::chrono::duration<double>(mapped - start).count();
                    result.processor = processorTime(process.processId());
                }
            }
            std::free(e);
        }
    }
    process.kill();
    process.waitForFinished(5000);
    return result;
}

// The time beyond the splash; beside it, the processor time the program took
// to get there, which a busy machine disturbs much less.
void ProgramBeyondSplash(benchmark::State& state)
{
    double processor = 0;
    for (auto _ : state) {
        const Start s = startUntilMapped(QDir(folder).filePath("kalvera"), {});
        if (s.seconds < 0) {
            state.SkipWithError("the contents page did not come up");
            break;
        }
        state.SetIterationTime(s.seconds - splashMilliseconds / 1000);
        processor += s.processor;
    }
    state.counters["processor_ms"] = benchmark::Counter(processor * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(ProgramBeyondSplash)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(2);

void BareQtWindow(benchmark::State& state)
{
    double processor = 0;
    for (auto _ : state) {
        const Start s = startUntilMapped(QStringLiteral(KALVERA_BARE_WINDOW), {QString::fromLatin1(caption)});
        if (s.seconds < 0) {
            state.SkipWithError("the bare window did not come up");
            break;
        }
        state.SetIterationTime(s.seconds);
        processor += s.processor;
    }
    state.counters["processor_ms"] = benchmark::Counter(processor * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(2);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> best, processor;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !r.error_occurred) {
                const std::string name = r.run_name.function_name;
                const double t = r.GetAdjustedRealTime();
                if (!best.count(name) || t < best[name])
                    best[name] = t;
                const double p = r.counters.at("processor_ms");
                if (!processor.count(name) || p < processor[name])
                    processor[name] = p;
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");      // the demo folder's pictures are painted here
    QGuiApplication app(argc, argv);
    QTemporaryDir demo;
    demo::FolderOptions options;
    options.videos = false;
    if (!demo::makeDemoFolder(demo.path(), options).ok) {
        std::fprintf(stderr, "the demo folder could not be made\n");
        return 1;
    }
    folder = demo.path();
    // --program=PATH starts another build of the program (an earlier one, to compare).
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--program=", 10) == 0)
            programToStart = QString::fromLocal8Bit(argv[i] + 10);
    QFile::copy(programToStart, QDir(folder).filePath("kalvera"));
    QFile::setPermissions(QDir(folder).filePath("kalvera"), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser
                                                               | QFile::ExeUser);

    QProcess xvfb;
    xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"});
    if (!xvfb.waitForReadyRead(10000)) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    display = ":" + QString::fromLatin1(xvfb.readLine().trimmed());
    x = xcb_connect(display.toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "no connection to %s\n", qPrintable(display));
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, 7, "WM_NAME"), nullptr);
    wmName = atom->atom;
    std::free(atom);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double program = reporter.best["ProgramBeyondSplash"], bare = reporter.best["BareQtWindow"];
    if (program > 0 && bare > 0)
        std::printf("start beyond the splash's 2000 ms: %.0f ms (goal at most 60); a bare Qt window: %.0f ms; "
                    "ratio %.2f\nprocessor time to the window mapped: program %.0f ms, bare Qt window %.0f ms\n",
                    program, bare, program / bare, reporter.processor["ProgramBeyondSplash"],
                    reporter.processor["BareQtWindow"]);
    xcb_disconnect(x);
    xvfb.terminate();
    xvfb.waitForFinished(5000);
    return 0;
}
