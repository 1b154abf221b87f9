#include "platform/forms/read_ahead.h"

#include "platform/db/database.h"
#include "platform/forms/page.h"
#include "platform/paths.h"

#include <QFile>
#include <QHash>
#include <QTimer>

#include <algorithm>
#include <mutex>

namespace forms {

namespace {

// A picture read ahead and not yet taken.
struct Held {
    FileStamp stamp;
    QSize shownPixels;          // what it was decoded for
    Picture picture;
    bool jpeg = false;          // a JPEG, which a small control has decoded smaller
};

} // namespace

struct ReadAhead::State {
    // Guards pictures, missed and ended.
    mutable std::mutex lock;
    QHash<QString, Held> pictures;
    QStringList missed;
    bool ended = false;
    // The database's own part, under its own lock.
    platform::db::ConnectionsAhead connections;

    bool hasEnded() const
    {
        const std::lock_guard<std::mutex> locker(lock);
        return ended;
    }
};

namespace {

using State = ReadAhead::State;

// The read-aheads that last, for LoadPicture to look in. Never destroyed: a
// step may load a picture while the program ends. Its lock is taken before
// a read-ahead's own.
struct Live {
    std::mutex lock;
    std::vector<State*> states;
};

Live& live()
{
    static auto* states = new Live;
    return *states;
}

bool startsAsJpeg(const QString& path)
{
    const std::unique_ptr<QFile> file = platform::openRegularFile(path);
    return file && file->read(2) == QByteArray("\xFF\xD8", 2);
}

// Whether the read-ahead was ended, by its owner or by the program's end
// (which ends its readers): a long read stops early.
bool over(const State& state, const platform::ReaderPool& readers)
{
    return state.hasEnded() || readers.ended();
}

// Decodes the file as LoadPicture would for shownPixels, and keeps it when
// the file stayed the same throughout.
void readPicture(State& state, const platform::ReaderPool& readers, const QString& name, QSize shownPixels)
{
    // Names are resolved here, on the reader: the file-name rules are the
    // same on every thread (see platform::resolvePath).
    if (name.isEmpty() || over(state, readers))
        return;
    const QString path = platform::resolvePath(name);
    const FileStamp before = stampOf(path);
    if (before.size < 0)
        return;
    Picture picture;
    try {
        picture = DecodePictureFile(path, shownPixels, name);
    } catch (...) {
        return;                 // the step meets the failure itself
    }
    const bool jpeg = startsAsJpeg(path);
    if (!(stampOf(path) == before))
        return;
    const std::lock_guard<std::mutex> locker(state.lock);
    if (!state.ended)
        state.pictures.insert(path, Held{before, shownPixels, std::move(picture), jpeg});
}

void readDatabase(State& state, const platform::ReaderPool& readers, const QString& name, const QString& query,
                  const std::vector<ReadAhead::Column>& columns,
                  const std::function<void(QString, QSize)>& picture)
{
    if (over(state, readers))
        return;
    try {
        platform::db::Recordset records = state.connections.open(name, query);
        int rows = 0;
        for (const ReadAhead::Column& c : columns)
            rows = std::max(rows, c.rows);
        for (int row = 0; row < rows && !records.IsEOF() && !over(state, readers); ++row) {
            for (const ReadAhead::Column& c : columns)
                if (row < c.rows)
                    if (const std::optional<QString> file = records.Fields(c.field).ValueOrNull()) {
                        if (c.picture)
                            picture(*file, c.shownPixels);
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

// The two readers: the database and its pictures beside the pictures named alone.
constexpr int readerCount = 2;

} // namespace

ReadAhead::ReadAhead()
    : state_(std::make_shared<State>()), readers_(readerCount), pageTimer_(std::make_unique<QTimer>())
{
    {
        Live& l = live();
        const std::lock_guard<std::mutex> locker(l.lock);
        l.states.push_back(state_.get());
    }
    pageTimer_->setSingleShot(true);
    QObject::connect(pageTimer_.get(), &QTimer::timeout, pageTimer_.get(), [this] { buildNextPage(); });
}

ReadAhead::~ReadAhead() { end(); }

void ReadAhead::end()
{
    pages_.clear();
    pageTimer_->stop();
    // Told first: a long read sees the end and stops before it is waited for.
    QHash<QString, Held> pictures;
    {
        const std::lock_guard<std::mutex> locker(state_->lock);
        state_->ended = true;
        pictures.swap(state_->pictures);
    }
    readers_.end();
    {
        Live& l = live();
        const std::lock_guard<std::mutex> locker(l.lock);
        std::erase(l.states, state_.get());
    }
    state_->connections.clear();
    // The pictures go here, outside the lock.
}

void ReadAhead::picture(const QString& name, QSize shownPixels)
{
    readers_.start([state = state_, readers = &readers_, name, shownPixels] {
        readPicture(*state, *readers, name, shownPixels);
    });
}

void ReadAhead::database(const QString& name, const QString& query, std::vector<Column> columns)
{
    // The readers outlive their jobs: a job may start more on them.
    platform::ReaderPool* readers = &readers_;
    readers_.start([state = state_, readers, name, query, columns = std::move(columns)] {
        readDatabase(*state, *readers, name, query, columns, [&state, readers](const QString& file, QSize shownPixels) {
            readers->start([state, readers, file, shownPixels] { readPicture(*state, *readers, file, shownPixels); });
        });
    });
}

void ReadAhead::page(std::function<Page&()> which)
{
    if (state_->hasEnded())
        return;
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

void ReadAhead::waitForDone() { readers_.waitForDone(); }

QStringList ReadAhead::unclaimed() const
{
    QStringList left;
    {
        const std::lock_guard<std::mutex> locker(state_->lock);
        for (auto it = state_->pictures.cbegin(); it != state_->pictures.cend(); ++it)
            left << QStringLiteral("picture ") + it.key();
    }
    left << state_->connections.unclaimed();
    left.sort();
    return left;
}

QStringList ReadAhead::missed() const
{
    QStringList missed;
    {
        const std::lock_guard<std::mutex> locker(state_->lock);
        missed = state_->missed;
    }
    missed << state_->connections.missed();
    missed.sort();
    return missed;
}

namespace detail {

std::optional<Picture> takePictureAhead(const QString& path, QSize shownPixels, const FileStamp& stamp)
{
    Live& l = live();
    const std::lock_guard<std::mutex> locker(l.lock);
    for (State* state : l.states) {
        const std::lock_guard<std::mutex> stateLocker(state->lock);
        auto it = state->pictures.find(path);
        if (it == state->pictures.end())
            continue;
        if (!(it->stamp == stamp)) {
            state->pictures.erase(it);      // changed since: the step reads it again
            continue;
        }
        // Decoded for another size: taken only when it is at its own size and
        // a picture for this size would be too (a JPEG whose half size still
        // covers the control is decoded smaller for it).
        if (it->shownPixels != shownPixels) {
            const QSize own = it->picture.pixelSize();
            if (it->picture.reduced()
                || (it->jpeg && shownPixels.isValid() && (own.width() + 1) / 2 >= shownPixels.width()
                    && (own.height() + 1) / 2 >= shownPixels.height()))
                continue;
        }
        Picture picture = std::move(it->picture);
        state->pictures.erase(it);
        return picture;
    }
    // The step reads the file itself.
    for (State* state : l.states) {
        const std::lock_guard<std::mutex> stateLocker(state->lock);
        state->missed << QStringLiteral("picture ") + path;
    }
    return std::nullopt;
}

} // namespace detail

} // namespace forms
