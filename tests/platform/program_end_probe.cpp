// A small program on the program's own start and end (platform::runProgram),
// for program_end_test: it ends one way or another as its first argument
// asks, with a reader at work. What it has done goes to standard output, one
// line at a time as it happens; standard error is left to the program's end.
//
//   quiet              ends at once, with status 0 (where the toolkit starts)
//   fault-on-interface a fatal message on the interface thread while a reader
//                      works on and never stops
//   fault-while-ending a fatal message on a reader while the interface thread
//                      ends the reader's pool and waits for it
//   display-gone       runs until the display goes; its reader waits for the end
//   display-gone-xlib  the same, but the toolkit's connection is found broken
//                      by Xlib: once a line comes on standard input (the
//                      display gone by then), the interface thread asks the
//                      server through Xlib before the toolkit looks
//   keys-lost          no toolkit: a key sender on the display, opened twice,
//                      asks for a key's state until the display goes; its
//                      reader waits for the end, and the connection's handler
//                      that was there before says that it ran
#include "platform/key_sender.h"
#include "platform/program.h"
#include "platform/reader_pool.h"
#include "platform/virtual_keys.h"
#include "platform/x11_key_sender.h"

#include <QGuiApplication>
#include <QtGlobal>
#include <QtGui/qguiapplication_platform.h>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <future>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

#include <X11/Xlib.h>

namespace {

using namespace std::chrono_literals;
using platform::ReaderPool;

void say(const char* line)
{
    const std::string text = std::string(line) + "\n";
    [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
}

// A pool that lasts to the process's end, whatever way it comes.
ReaderPool& lastingPool() { return *new ReaderPool(1); }

// Starts a reader on pool that works until the pool is ended and then does
// atEnd (by default, says so); returns once it works.
void startReaderWaitingForTheEnd(ReaderPool& pool = lastingPool(),
                                 std::function<void()> atEnd = [] { say("the reader saw the end"); })
{
    auto started = std::make_shared<std::promise<void>>();
    std::future<void> working = started->get_future();
    pool.start([&pool, started, atEnd = std::move(atEnd)] {
        say("reading");
        started->set_value();
        while (!pool.ended())
            std::this_thread::sleep_for(2ms);
        atEnd();
    });
    working.wait();
}

// Starts a reader that never stops (a decode that takes long); returns once it works.
void startEndlessReader()
{
    auto started = std::make_shared<std::promise<void>>();
    std::future<void> working = started->get_future();
    lastingPool().start([started] {
        say("reading");
        started->set_value();
        std::mutex lock;
        std::condition_variable never;
        std::unique_lock<std::mutex> locker(lock);
        never.wait(locker, [] { return false; });
    });
    working.wait();
}

int onConnectionLostBefore(Display*)
{
    say("the handler before ran");
    ::_exit(3);
}

int keysLost()
{
    XSetIOErrorHandler(onConnectionLostBefore);
    startReaderWaitingForTheEnd();
    const std::unique_ptr<platform::KeySender> first = platform::openX11KeySender();
    const std::unique_ptr<platform::KeySender> second = platform::openX11KeySender();
    if (!first || !second) {
        say("no key sender");
        return 2;
    }
    say("ready");
    for (;;) {
        second->keyState(platform::VkCapital);
        std::this_thread::sleep_for(10ms);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "keys-lost")
        return keysLost();
    return platform::runProgram(argc, argv, [&mode] {
        if (mode == "quiet") {
            platform::endProgram();
        } else if (mode == "fault-on-interface") {
            startEndlessReader();
            qFatal("the probe's fault on the interface thread");
        } else if (mode == "fault-while-ending") {
            ReaderPool& pool = lastingPool();
            startReaderWaitingForTheEnd(pool, [] { qFatal("the probe's fault on a reader"); });
            pool.end();
            say("the pool's end returned");
        } else if (mode == "display-gone") {
            startReaderWaitingForTheEnd();
        } else if (mode == "display-gone-xlib") {
            startReaderWaitingForTheEnd();
            std::string line;
            std::getline(std::cin, line);
            auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
            if (!x11) {
                say("not on X");
                platform::endProgram();
                return;
            }
            XSync(x11->display(), False);
            say("the server answered");
        } else {
            say("no such mode");
            platform::endProgram();
        }
    });
}
