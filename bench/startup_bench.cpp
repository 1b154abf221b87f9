// The start of the real program on the demo folder, under a virtual X
// display of 800 x 600: from exec to the contents page's window mapped, less
// the splash page's fixed 2000 ms. Its floor, in the same run and in turn
// with it: exec of a bare Qt program to its full-screen window mapped. The
// figures at the end give, over the rounds, the ratio of the two, and each
// one's processor time and peak memory up to its window.
//
// Each start runs in its own runtime folder (the single-instance lock); the
// display is one of its own (support/own_x_server.h), never another's.
#include "demo_folder.h"
#include "support/own_x_server.h"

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
#include <algorithm>
#include <vector>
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
    double peakKiB = 0;         // the most memory it had held by then (resident)
};

// The most resident memory a process has held, in KiB.
double peakResident(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    return 0;
}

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
                    result.peakKiB = peakResident(process.processId());
                }
            }
            std::free(e);
        }
    }
    process.kill();
    process.waitForFinished(5000);
    return result;
}

// Each round starts the bare window and the program in turn, so that both
// meet the machine as it is at that moment. The round's time is the
// program's time beyond the splash; beside it the bare window's, their
// ratio, and the processor time and peak memory of each, which a busy
// machine disturbs much less.
struct Figures {
    std::vector<double> program, bare, ratio, programProcessor, bareProcessor, programPeak, barePeak;
};
Figures figures;

void StartAlternately(benchmark::State& state)
{
    for (auto _ : state) {
        const Start b = startUntilMapped(QStringLiteral(KALVERA_BARE_WINDOW), {QString::fromLatin1(caption)});
        const Start p = startUntilMapped(QDir(folder).filePath("kalvera"), {});
        if (b.seconds < 0 || p.seconds < 0) {
            state.SkipWithError(b.seconds < 0 ? "the bare window did not come up" : "the contents page did not come up");
            break;
        }
        const double beyond = p.seconds - splashMilliseconds / 1000;
        state.SetIterationTime(beyond);
        figures.program.push_back(beyond * 1000);
        figures.bare.push_back(b.seconds * 1000);
        figures.ratio.push_back(beyond / b.seconds);
        figures.programProcessor.push_back(p.processor * 1000);
        figures.bareProcessor.push_back(b.processor * 1000);
        figures.programPeak.push_back(p.peakKiB / 1024);
        figures.barePeak.push_back(b.peakKiB / 1024);
    }
}
BENCHMARK(StartAlternately)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double lowest(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
double highest(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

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
    display = support::startOwnXServer(xvfb, QStringLiteral("800x600x24"), 60000);
    if (display.isEmpty()) {
        std::fprintf(stderr, "Xvfb gave no display\n");
        return 1;
    }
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
    benchmark::RunSpecifiedBenchmarks();
    if (!figures.ratio.empty()) {
        const auto line = [](const char* what, const std::vector<double>& v, const char* unit) {
            std::printf("%-44s median %7.2f%s  (%.2f to %.2f)\n", what, median(v), unit, lowest(v), highest(v));
        };
        std::printf("%zu rounds, the bare window and the program in turn:\n", figures.ratio.size());
        line("program, beyond the splash's 2000 ms", figures.program, " ms");
        line("bare Qt window", figures.bare, " ms");
        line("ratio (program beyond the splash / bare)", figures.ratio, "");
        line("processor time, program", figures.programProcessor, " ms");
        line("processor time, bare Qt window", figures.bareProcessor, " ms");
        line("peak resident memory, program", figures.programPeak, " MiB");
        line("peak resident memory, bare Qt window", figures.barePeak, " MiB");
    }
    xcb_disconnect(x);
    xvfb.terminate();
    xvfb.waitForFinished(5000);
    return 0;
}
