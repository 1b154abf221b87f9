#pragma once
// The bounds the program sets on the files it reads from the data and the
// disc, each with its reason. The files come from outside: a damaged or
// hostile one must not make the program take memory or time without end. A
// file beyond a bound is refused the way a damaged one is (an unreadable
// picture, a damaged database), before it is read whole or decoded.
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace platform::limits {

// ---- Pictures -------------------------------------------------------------

// The largest picture the program reads, in pixels: 64 megapixels, twice what
// the largest screens show. A file whose header declares more is refused
// before anything is decoded, by whichever reader reads it; its pixels alone
// would take 256 MB.
inline constexpr qint64 largestPicturePixels = qint64(1) << 26;

// The largest picture file the program reads, in bytes: 256 MB. A file of
// more is refused unread: no picture of largestPicturePixels takes that much
// in any format the program reads, so it holds none the program can show.
inline constexpr qint64 largestPictureFile = qint64(256) << 20;

// A progressive JPEG is decoded from at most 500 scans: a file can ask for
// any number of them, each a pass over the whole picture, so that a small
// file costs minutes of decoding. The number is the JPEG decoder's own, which
// the program turns on (TJFLAG_LIMITSCANS) for every JPEG it decodes.

// ---- The plant database -----------------------------------------------------

// The largest database file, in bytes: 1 GB, 2^19 pages of 2 KB, the most a
// Jet 3 file holds. A file over a page larger is refused before it is read;
// the check of the copy read refuses any file of more pages.
inline constexpr qint64 largestDatabaseFile = qint64(1) << 30;

// Columns of a table: 255, the most Jet 3 allows.
inline constexpr std::uint32_t largestTableColumns = 255;

// Pages of one table definition: 64 (128 KB). The definition of a table of 255
// columns with its indexes fits in a dozen or so; a longer chain is damage.
inline constexpr std::size_t largestDefinitionPages = 64;

// Indexes of a table: 1000. Jet 3 allows 32 a table; a count above this is
// damage, and it would size what the check reads of the definition.
inline constexpr std::uint32_t largestIndexCount = 1000;

} // namespace platform::limits
