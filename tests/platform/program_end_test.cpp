// The program's end, tried on a small program of its own (program_end_probe.cpp)
// with a reader at work: a fault ends it at once with the toolkit's abort and
// its message, whatever its readers do and on whichever thread it comes; a
// display that cannot be opened, or no platform for the toolkit, gives one
// line and status 1; a display that goes ends it with status 1, saying
// nothing, once its readers have seen the end, and so does the key sender's
// connection breaking, through the handler that was there before.
#include "support/own_x_server.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

namespace {

// Long enough for a machine busy with other builds; a probe that has not
// ended by then hangs.
constexpr int patienceMs = 60000;

struct Outcome {
    bool ended = false;
    bool crashed = false;
    int code = -1;              // the exit status, or the signal that ended it
    QByteArray out, err;
};

class Probe {
public:
    explicit Probe(const QString& mode, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
    {
        process_.setProcessEnvironment(env);
        // An abort is expected: no core dump left behind.
        process_.setChildProcessModifier([] {
            const rlimit none{0, 0};
            ::setrlimit(RLIMIT_CORE, &none);
        });
        process_.start(QStringLiteral(KALVERA_PROGRAM_END_PROBE), {mode});
    }
    ~Probe()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(patienceMs);
        }
    }

    void tell(const QByteArray& line)
    {
        process_.write(line + "\n");
        process_.waitForBytesWritten(patienceMs);
    }

    // Whether the probe said this line within the patience.
    bool waitForLine(const QByteArray& line)
    {
        const QDeadlineTimer deadline(patienceMs);
        for (;;) {
            out_ += process_.readAllStandardOutput();
            if (out_.split('\n').contains(line))
                return true;
            if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
                return false;
            process_.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)));
        }
    }

    // How the probe ended; a probe that did not end within the patience is killed.
    Outcome end()
    {
        Outcome o;
        o.ended = process_.waitForFinished(patienceMs);
        if (!o.ended) {
            process_.kill();
            process_.waitForFinished(patienceMs);
        }
        o.crashed = process_.exitStatus() == QProcess::CrashExit;
        o.code = process_.exitCode();
        o.out = out_ + process_.readAllStandardOutput();
        o.err = process_.readAllStandardError();
        return o;
    }

private:
    QProcess process_;
    QByteArray out_;
};

std::string describe(const Outcome& o)
{
    return std::string(!o.ended ? "did not end (killed)" : o.crashed ? "killed by signal " : "exit status ")
        + (o.ended ? std::to_string(o.code) : "") + "\nstdout:\n" + o.out.toStdString() + "stderr:\n"
        + o.err.toStdString();
}

// An X server of the test's own (see support/own_x_server.h), to take away.
class OwnDisplay {
public:
    bool start()
    {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty())
            return false;
        name_ = support::startOwnXServer(server_, QStringLiteral("320x240x24"), patienceMs);
        return !name_.isEmpty();
    }
    const QString& name() const { return name_; }
    void takeAway()
    {
        server_.terminate();
        server_.waitForFinished(patienceMs);
    }
    ~OwnDisplay()
    {
        if (server_.state() != QProcess::NotRunning) {
            server_.kill();
            server_.waitForFinished(patienceMs);
        }
    }

private:
    QProcess server_;
    QString name_;
};

QProcessEnvironment environment(const std::vector<std::pair<QString, QString>>& set, const QStringList& unset = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : unset)
        env.remove(name);
    for (const auto& [name, value] : set)
        env.insert(name, value);
    return env;
}

} // namespace

// A fault is not waited out: the readers are left as they are (one that never
// stops, or the one the interface thread is waiting for, on which the fault
// comes), the message goes to standard error, and the toolkit aborts.
TEST(ProgramEnd, AFaultAbortsWithItsMessageWhateverTheReadersDo)
{
    struct Case {
        const char* mode;
        const char* message;
    };
    const Case cases[] = {
        {"fault-on-interface", "kalvera: the probe's fault on the interface thread\n"},
        {"fault-while-ending", "kalvera: the probe's fault on a reader\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Probe probe(c.mode, environment({{"QT_QPA_PLATFORM", "offscreen"}}));
        ASSERT_TRUE(probe.waitForLine("reading")) << describe(probe.end());
        const Outcome o = probe.end();
        EXPECT_TRUE(o.ended && o.crashed && o.code == SIGABRT) << describe(o);
        EXPECT_TRUE(o.err.contains(c.message)) << describe(o);
        EXPECT_FALSE(o.out.contains("the pool's end returned")) << describe(o);
    }
}

// Where the toolkit cannot start (no display to open, no platform), the
// program says so in one line and ends with status 1, no abort.
TEST(ProgramEnd, NoDisplayOrNoPlatformGivesOneLineAndStatusOne)
{
    struct Case {
        const char* what;
        QProcessEnvironment env;
        QByteArray line;        // the whole line, or its start
    };
    const Case cases[] = {
        {"no DISPLAY", environment({{"QT_QPA_PLATFORM", "xcb"}}, {"DISPLAY", "WAYLAND_DISPLAY"}),
         "kalvera: cannot open the display: DISPLAY is not set\n"},
        {"a display that cannot be opened", environment({{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":65000"}}),
         "kalvera: cannot open the display :65000\n"},
        {"no such platform", environment({{"QT_QPA_PLATFORM", "no-such-platform"}}), "kalvera: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Probe probe("quiet", c.env);
        const Outcome o = probe.end();
        EXPECT_TRUE(o.ended && !o.crashed && o.code == 1) << describe(o);
        EXPECT_EQ(o.err.count('\n'), 1) << describe(o);
        EXPECT_TRUE(o.err.endsWith('\n') && o.err.startsWith(c.line)) << describe(o);
        EXPECT_TRUE(o.out.isEmpty()) << describe(o);
    }
}

// The display going away ends the program with status 1 and nothing on
// standard error, and only after its readers were told of the end, whichever
// library finds the connection broken first: the toolkit's own reader (the
// window system's warning before its exit is still seen by the program), or
// Xlib on the interface thread (whose default handler would print the error).
TEST(ProgramEnd, TheDisplayGoneEndsItWithStatusOneOnceTheReadersSawTheEnd)
{
    for (const char* mode : {"display-gone", "display-gone-xlib"}) {
        SCOPED_TRACE(mode);
        OwnDisplay display;
        if (!display.start())
            GTEST_SKIP() << "no Xvfb to take away";
        Probe probe(mode, environment({{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", display.name()}},
                                      {"WAYLAND_DISPLAY"}));
        ASSERT_TRUE(probe.waitForLine("reading")) << describe(probe.end());
        display.takeAway();
        probe.tell("go");
        const Outcome o = probe.end();
        EXPECT_TRUE(o.ended && !o.crashed && o.code == 1) << describe(o);
        EXPECT_TRUE(o.out.contains("the reader saw the end\n"))
            << "the program did not see its connection's end before the window system ended it\n" << describe(o);
        EXPECT_TRUE(o.err.isEmpty()) << describe(o);
    }
}

// The key sender's connection breaking: the readers are ended, and the
// handler of a broken connection that was there before runs after (it is
// installed once, however many senders are opened).
TEST(ProgramEnd, TheKeysConnectionLostEndsTheReadersAndHandsOnToTheHandlerBefore)
{
    OwnDisplay display;
    if (!display.start())
        GTEST_SKIP() << "no Xvfb to take away";
    Probe probe("keys-lost", environment({{"DISPLAY", display.name()}}));
    ASSERT_TRUE(probe.waitForLine("ready")) << describe(probe.end());
    display.takeAway();
    const Outcome o = probe.end();
    EXPECT_TRUE(o.ended && !o.crashed && o.code == 3) << describe(o);
    EXPECT_TRUE(o.out.contains("the reader saw the end\nthe handler before ran\n")) << describe(o);
}
