#pragma once
// Reading done ahead of the steps that need it, while a page waits: the files
// that the next steps will open are read on readers of their own, so that the
// steps, when their turn comes, find the work done. A step reads nothing
// differently for it: a picture read ahead is handed to LoadPicture only when
// its file is unchanged (size and modification time) and it is exactly the
// picture LoadPicture would decode for the step; a database read ahead is
// handed to OpenDatabase on the same rule, as a connection with the rows of
// the query read ahead on it (see platform::db::ConnectionsAhead). Anything
// else, a file changed meanwhile, or not read yet, is read by the step itself
// as always.
//
// The ReadAhead owns its readers and all they read. end(), which its
// destructor runs and the program's end reaches through the readers (see
// platform::endAllReaders), drops what has not started, waits for what has
// (a long read sees the end and stops early), and lets go of what no step
// took.
//
// Pages can be built ahead too (see Page::Prepare): on this thread, one at a
// time, in the idle moments of the waiting page once it has shown.
#include "platform/forms/file_stamp.h"
#include "platform/forms/picture.h"
#include "platform/reader_pool.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace forms {

class Page;

class ReadAhead {
public:
    ReadAhead();
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The picture file (named as LoadPicture takes names) decoded as
    // LoadPicture decodes it for a control of shownPixels (none: at its own size).
    void picture(const QString& name, QSize shownPixels = QSize());

    // The database file (named as OpenDatabase takes names) opened and the
    // query run on it, and then the files that the first rows of the query
    // name: for each column, the file its field names in each of the first
    // `rows` rows, a picture decoded as picture() decodes it for shownPixels,
    // or another file looked up (its folder listed).
    struct Column {
        QString field;
        int rows = 0;
        bool picture = true;
        QSize shownPixels = QSize();
    };
    void database(const QString& name, const QString& query, std::vector<Column> columns);

    // The page that which() gives built ahead of its load, after the pages
    // asked for before it.
    void page(std::function<Page&()> which);

    // Waits until everything asked for is read (for tests).
    void waitForDone();

    // Reads and builds nothing more: drops what has not started, waits for
    // what has, and lets go of everything read that no step took.
    void end();

    // For tests: what was read ahead and waits for its step ("picture PATH",
    // "database PATH", "rows SQL"), and what the steps read themselves while
    // this read-ahead lasted (the same words).
    QStringList unclaimed() const;
    QStringList missed() const;

    struct State;

private:
    void buildNextPage();

    std::shared_ptr<State> state_;
    platform::ReaderPool readers_;
    std::deque<std::function<Page&()>> pages_;
    std::unique_ptr<QTimer> pageTimer_;
};

namespace detail {

// LoadPicture's part: the picture of the file at path read ahead, when the
// file still has stamp and the picture was decoded for shownPixels, or at its
// own size as a picture for shownPixels would be too. Handed over once.
std::optional<Picture> takePictureAhead(const QString& path, QSize shownPixels, const FileStamp& stamp);

} // namespace detail

} // namespace forms
