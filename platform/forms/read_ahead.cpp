#include "platform/forms/read_ahead.h"

#include "platform/db/database.h"
#include "platform/forms/page.h"
#include "platform/paths.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace forms {

struct ReadAhead::State {
    bool dropped = false;       // under heldLock(): nothing read is kept any more
    std::mutex jobsLock;
    std::condition_variable jobsDone;
    int jobs = 0;               // asked for and not yet read
};

namespace {

// A picture read ahead and not yet taken.
struct Held {
    FileStamp stamp;
    Picture picture;            // at its own size
    bool jpeg = false;          // a JPEG, which a small control has decoded smaller
    const ReadAhead::State* owner = nullptr;
};

QMutex& heldLock()
{
    static QMutex lock;
    return lock;
}

QHash<QString, Held>& held()
{
    static QHash<QString, Held> pictures;
    return pictures;
}

// Two readers: the database and its pictures beside the pictures named alone.
QThreadPool& readers()
{
    struct Readers : QThreadPool {
        Readers() { setMaxThreadCount(2); }
    };
    static Readers pool;
    return pool;
}

// Runs work on a reader, counted as one of state's jobs.
void run(const std::shared_ptr<ReadAhead::State>& state, std::function<void()> work)
{
    {
        const std::lock_guard<std::mutex> locker(state->jobsLock);
        ++state->jobs;
    }
    readers().start([state, work = std::move(work)] {
        work();
        const std::lock_guard<std::mutex> locker(state->jobsLock);
        if (--state->jobs == 0)
            state->jobsDone.notify_all();
    });
}

bool dropped(const ReadAhead::State& state)
{
    const QMutexLocker locker(&heldLock());
    return state.dropped;
}

bool startsAsJpeg(const QString& path)
{
    const std::unique_ptr<QFile> file = platform::openRegularFile(path);
    return file && file->read(2) == QByteArray("\xFF\xD8", 2);
}

// Decodes the file as LoadPicture would at its own size, and keeps it when
// the file stayed the same throughout.
void readPicture(ReadAhead::State& state, const QString& name)
{
    if (name.isEmpty() || dropped(state))
        return;
    const QString path = platform::resolvePath(name);
    const FileStamp before = stampOf(path);
    if (before.size < 0)
        return;
    Picture picture;
    try {
        picture = DecodePictureFile(path, QSize(), name);
    } catch (...) {
        return;                 // the step meets the failure itself
    }
    const bool jpeg = startsAsJpeg(path);
    if (!(stampOf(path) == before))
        return;
    const QMutexLocker locker(&heldLock());
    if (!state.dropped)
        held().insert(path, Held{before, std::move(picture), jpeg, &state});
}

void readDatabase(ReadAhead::State& state, const QString& name, const QString& query,
                  const std::vector<ReadAhead::Column>& columns, const std::function<void(QString)>& picture)
{
    namespace db = platform::db;
    if (dropped(state))
        return;
    try {
        const db::Database database = db::OpenDatabaseAhead(name);
        db::Recordset records = database.OpenRecordsetAhead(query);
        int rows = 0;
        for (const ReadAhead::Column& c : columns)
            rows = std::max(rows, c.rows);
        for (int row = 0; row < rows && !records.IsEOF() && !dropped(state); ++row) {
            for (const ReadAhead::Column& c : columns)
                if (row < c.rows)
                    if (const std::optional<QString> file = records.Fields(c.field).ValueOrNull()) {
                        if (c.picture)
                            picture(*file);
                        else
                            platform::resolvePath(*file);
                    }
            records.MoveNext();
        }
    } catch (...) {
        // The step opens the file itself and meets what went wrong.
    }
}

// The first page is built a while after the waiting page was asked for,
// when it has shown; the next ones leave a moment between them for the
// waiting page's own timers.
constexpr int firstPageAfterMs = 250;
constexpr int betweenPagesMs = 30;

} // namespace

ReadAhead::ReadAhead() : state_(std::make_shared<State>()), pageTimer_(std::make_unique<QTimer>())
{
    pageTimer_->setSingleShot(true);
    QObject::connect(pageTimer_.get(), &QTimer::timeout, pageTimer_.get(), [this] { buildNextPage(); });
}

ReadAhead::~ReadAhead()
{
    const QMutexLocker locker(&heldLock());
    state_->dropped = true;
    for (auto it = held().begin(); it != held().end();)
        it = it->owner == state_.get() ? held().erase(it) : std::next(it);
}

void ReadAhead::picture(const QString& name)
{
    std::shared_ptr<State> state = state_;
    run(state, [state, name] { readPicture(*state, name); });
}

void ReadAhead::database(const QString& name, const QString& query, std::vector<Column> columns)
{
    std::shared_ptr<State> state = state_;
    run(state, [state, name, query, columns = std::move(columns)] {
        readDatabase(*state, name, query, columns, [&state](const QString& file) {
            run(state, [state, file] { readPicture(*state, file); });
        });
    });
}

void ReadAhead::page(std::function<Page&()> which)
{
    pages_.push_back(std::move(which));
    if (pages_.size() == 1)     // none waiting: the timer is not running
        pageTimer_->start(firstPageAfterMs);
}

void ReadAhead::buildNextPage()
{
    if (pages_.empty())
        return;
    const std::function<Page&()> which = std::move(pages_.front());
    pages_.pop_front();
    which().Prepare();
    if (!pages_.empty())
        pageTimer_->start(betweenPagesMs);
}

void ReadAhead::waitForDone()
{
    std::unique_lock<std::mutex> locker(state_->jobsLock);
    state_->jobsDone.wait(locker, [this] { return state_->jobs == 0; });
}

namespace detail {

std::optional<Picture> takePictureAhead(const QString& path, QSize shownPixels, const FileStamp& stamp)
{
    const QMutexLocker locker(&heldLock());
    auto it = held().find(path);
    if (it == held().end())
        return std::nullopt;
    if (!(it->stamp == stamp)) {
        held().erase(it);       // changed since: the step reads it again
        return std::nullopt;
    }
    // A JPEG whose half size still covers the control is decoded smaller for it.
    const QSize own = it->picture.pixelSize();
    if (it->jpeg && shownPixels.isValid() && (own.width() + 1) / 2 >= shownPixels.width()
        && (own.height() + 1) / 2 >= shownPixels.height())
        return std::nullopt;
    Picture picture = std::move(it->picture);
    held().erase(it);
    return picture;
}

} // namespace detail

} // namespace forms
