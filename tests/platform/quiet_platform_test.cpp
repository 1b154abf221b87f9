// The program logs nothing: the single-instance lock in a session without a
// runtime folder, a web address with no browser to open it and the programs
// started for the user say nothing on standard error.
#include "platform/desktop.h"
#include "platform/program.h"
#include "support/fixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What a step writes on standard error.
template <class Step>
std::string standardErrorOf(Step step)
{
    // The scratch folder outlives the read at the end, so the capture file is still there when it
    // is opened.
    testing_support::ScratchFolder scratch;
    const QByteArray file = scratch.file("stderr").toLocal8Bit();
    // Flushing first keeps output buffered before the step from landing in the capture file.
    fflush(stderr);
    // A duplicate of descriptor 2 is kept so that standard error can be put back after the step.
    const int saved = dup(2);
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Once descriptor 2 refers to the file, the descriptor from open is no longer needed and can
    // be closed.
    dup2(fd, 2);
    ::close(fd);
    step();
    // Flush again so everything the step wrote reaches the file before descriptor 2 is restored.
    fflush(stderr);
    dup2(saved, 2);
    ::close(saved);
    QFile f(QString::fromLocal8Bit(file));
    f.open(QIODevice::ReadOnly);
    // If the step wrote nothing, this returns an empty string, which is what the tests expect.
    return f.readAll().toStdString();
}

// Sets environment variables for one test and puts them back.
class Environment {
public:
    // The old value is recorded before it changes, so the destructor can restore it.
    void set(const char* name, const QByteArray& value)
    {
        keep(name);
        qputenv(name, value);
    }
    void unset(const char* name)
    {
        keep(name);
        qunsetenv(name);
    }
    ~Environment()
    {
        // A variable that was unset before is unset again rather than set to an empty value.
        for (auto& [name, value] : old_)
            value ? qputenv(name.constData(), *value) : qunsetenv(name.constData());
    }

private:
    void keep(const char* name)
    {
        // Both whether the variable is set and its value are recorded, so a variable that is set
        // but empty comes back as set.
        old_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    }
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> old_;
};

bool claimInAnotherProcess(const char* name)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(platform::claimSingleInstance(name) ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    // This is true only when the child exits normally with status 0, meaning its claim succeeded.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(Quiet, WithoutARuntimeFolderTheLockGoesToTheUsersCacheSilently)
{
    testing_support::ScratchFolder home;
    Environment env;
    // With both XDG folders unset and HOME pointing at the scratch folder, any lock file must land
    // under that folder.
    env.unset("XDG_RUNTIME_DIR");
    env.unset("XDG_CACHE_HOME");
    env.set("HOME", home.path().toLocal8Bit());
    const char* name = "kalvera-quiet-test-lock";
    bool claimed = false;
    EXPECT_EQ(standardErrorOf([&] { claimed = platform::claimSingleInstance(name); }), "");
    EXPECT_TRUE(claimed);
    QStringList locks;
    // The search includes hidden entries and subfolders, so a lock inside a hidden cache folder is
    // still found.
    for (QDirIterator it(home.path(), {"*.lock"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        locks << it.next();
    EXPECT_EQ(locks.size(), 1) << locks.join(' ').toStdString();
    EXPECT_FALSE(claimInAnotherProcess(name));      // it still keeps a second copy out
}

TEST(Quiet, NoBrowserFoundSaysNothing)
{
    testing_support::ScratchFolder nothing;
    Environment env;
    // PATH names only an empty folder, so no browser program can be found.
    env.set("PATH", nothing.path().toLocal8Bit());
    bool opened = true;
    EXPECT_EQ(standardErrorOf([&] { opened = platform::desktop().openUrl("http://www.kalvera.example/"); }), "");
    EXPECT_FALSE(opened);
}

TEST(Quiet, BrowsersAndStartedProgramsSpeakToNobody)
{
    testing_support::ScratchFolder bin;
    const QString record = bin.file("record");
    const QString script = bin.write("xdg-open", "#!/bin/sh\necho \"$@\" >> '" + record.toUtf8()
                                                  + "'\necho 'a complaint of its own' >&2\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Environment env;
    // The script's folder comes first, so it is found before any opener installed on the system.
    env.set("PATH", bin.path().toLocal8Bit() + ":/usr/bin:/bin");
    const std::string said = standardErrorOf([&] {
        EXPECT_TRUE(platform::desktop().openUrl("http://www.kalvera.example/"));
        EXPECT_TRUE(platform::desktop().startProgram(script, {"started"}));
        auto calls = [&] { QFile f(record); return f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : 0; };
        // Poll up to 250 times 20 ms, about 5 s, until both the browser call and the started
        // program have each written a line.
        for (int i = 0; i < 250 && calls() < 2; ++i)
            QTest::qWait(20);
        QTest::qWait(100);      // their complaints, had they come through
    });
    EXPECT_EQ(said, "");
    QFile f(record);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray calls = f.readAll();
    EXPECT_TRUE(calls.contains("http://www.kalvera.example/\n")) << calls.constData();
    EXPECT_TRUE(calls.contains("started\n")) << calls.constData();
}

} // namespace
