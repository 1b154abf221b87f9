// The demo program folder: made once on a scratch folder, then checked the
// way the program will use it: the fixed file names, the database rows, the
// stored paths, the slide-show list and the documents.
#include "demo_folder.h"
#include "folder_files.h"
#include "image_files.h"
#include "pictures/slide_show_list.h"
#include "platform/paths.h"
#include "platform/rtf/rtf.h"
#include "plant_records.h"
#include "plant_table.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <map>

namespace {

// The length is passed because a string_view need not be null-terminated.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// The folder made once for all tests of this file (no videos: they need ffmpeg
// and are the slowest part; the generator's own run covers them).
class DemoFolderTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, so every test reads the same folder and the same first-run
    // result.
    static void SetUpTestSuite()
    {
        folder_ = new QTemporaryDir;
        result_ = new demo::FolderResult(demo::makeDemoFolder(folder_->path(), {.videos = false}));
    }
    static void TearDownTestSuite()
    {
        // The result is freed before the folder that holds its files.
        delete result_;
        delete folder_;
    }
    static QString path(const QString& relative) { return QDir(folder_->path()).filePath(relative); }

    static QTemporaryDir* folder_;
    static demo::FolderResult* result_;
};

QTemporaryDir* DemoFolderTest::folder_ = nullptr;
demo::FolderResult* DemoFolderTest::result_ = nullptr;

// A stored Windows path found below root as the program finds its files
// (platform::resolvePath); empty when no file is there.
QString findIgnoringCase(const QString& root, const QString& stored)
{
    // Joins with a backslash, the form the program stores, and lets resolvePath map it. A missing
    // file or a directory gives an empty string.
    const QString path = platform::resolvePath(root + u'\\' + stored);
    return QFileInfo(path).isFile() ? path : QString();
}

// One line of mdb-export's CSV: fields in double quotes, quotes doubled inside.
QStringList csvFields(const QString& line)
{
    // Example: the line "a ""b""",c becomes the two fields a "b" and c. The first quote opens the
    // field, each doubled quote adds one quote, the lone quote closes it, and the comma splits.
    // Each line is parsed on its own.
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
            field += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

// The table as mdb-export reads it, one map of field to value per row.
std::vector<std::map<QString, QString>> exportTable(const QString& database)
{
    QProcess mdb;
    mdb.start(QStringLiteral("mdb-export"), {database, QStringLiteral("KALVERA_DATA")});
    // A timeout or a non-zero exit returns no rows, which the row-count assertion then reports.
    if (!mdb.waitForFinished(60'000) || mdb.exitCode() != 0)
        return {};
    const QStringList lines = QString::fromUtf8(mdb.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    std::vector<std::map<QString, QString>> rows;
    const QStringList header = csvFields(lines.value(0));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList values = csvFields(lines[i]);
        std::map<QString, QString> row;
        for (qsizetype f = 0; f < header.size(); ++f)
            row[header[f]] = values.value(f);
        rows.push_back(row);
    }
    return rows;
}

TEST_F(DemoFolderTest, GeneratorSucceedsAndASecondRunDoesNothing)
{
    ASSERT_TRUE(result_->ok) << result_->messages.join(u'\n').toStdString();
    // The first run must have done real work.
    EXPECT_FALSE(result_->upToDate);
    const QDateTime before = QFileInfo(path(demo::stampFileName)).lastModified();

    // A second run on the complete folder must write nothing and leave the stamp file's time
    // untouched.
    const demo::FolderResult again = demo::makeDemoFolder(folder_->path(), {.videos = false});
    EXPECT_TRUE(again.ok);
    EXPECT_TRUE(again.upToDate);
    EXPECT_EQ(again.filesWritten, 0);
    EXPECT_EQ(QFileInfo(path(demo::stampFileName)).lastModified(), before);
}

TEST_F(DemoFolderTest, EveryFixedNameExistsExactlyAsThePagesSpellIt)
{
    for (const demo::FolderFile& file : demo::folderFiles()) {
        if (file.kind == demo::FileKind::Video)
            continue;
        const QFileInfo info(path(text(file.name)));
        // Exactly that name in its folder, not one that differs in case or blanks.
        EXPECT_TRUE(info.dir().entryList().contains(info.fileName())) << file.name;
        if (file.kind == demo::FileKind::Picture) {
            const QImage image(info.filePath());
            // Each picture must have exactly the size listed for it.
            EXPECT_EQ(image.size(), file.size) << file.name;
        } else {
            QFile document(info.filePath());
            ASSERT_TRUE(document.open(QIODevice::ReadOnly)) << file.name;
            // Every non-picture file must begin with this RTF header.
            EXPECT_TRUE(document.readAll().startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl")) << file.name;
        }
    }
    // Names with blanks and mixed case, checked in the top folder.
    for (const char* name : {"contents BACKGROUND 800x600 .BMP", "selection words.bmp", "GRAYSTONE_2.GIF",
                             "BACKGROUNDINFO 1024.jpg", "recognitions 800.JPG", "features1.rtf"})
        EXPECT_TRUE(QDir(folder_->path()).entryList().contains(QString::fromLatin1(name))) << name;
}

TEST_F(DemoFolderTest, DatabaseHoldsEveryPlantWithPathsThatResolveOnlyWithoutCase)
{
    // Skipped rather than failed when the tool is absent.
    if (QStandardPaths::findExecutable(QStringLiteral("mdb-export")).isEmpty())
        GTEST_SKIP() << "mdb-export is not installed";
    const auto rows = exportTable(path(QStringLiteral("KVDATA.mdb")));
    ASSERT_EQ(rows.size(), 514u);

    QSet<QString> commonNames, scientificNames, ids;
    bool apostrophe = false;
    const QStringList pathFields = {"GENERAL_NOTES", "APICTURE", "LEAF_VIEW", "STEM_VIEW",
                                    "OTHER_DETAIL", "FLOWER_VIEW", "REFERENCES"};
    for (const auto& row : rows) {
        commonNames << row.at("COMMON_NAMES");
        scientificNames << row.at("SCIENTIFIC_NAMES");
        ids << row.at("ID");
        apostrophe = apostrophe || row.at("COMMON_NAMES").contains(u'\'');
        // Common names are stored in upper case.
        EXPECT_EQ(row.at("COMMON_NAMES"), row.at("COMMON_NAMES").toUpper());
        for (const QString& field : pathFields) {
            const QString stored = row.at(field);
            EXPECT_FALSE(findIgnoringCase(folder_->path(), stored).isEmpty()) << field.toStdString() << ": " << stored.toStdString();
            // The stored case differs from the file's, so only a lookup that ignores case finds it.
            EXPECT_FALSE(QFileInfo::exists(path(QString(stored).replace(u'\\', u'/')))) << stored.toStdString();
        }
    }
    EXPECT_EQ(commonNames.size(), 514);
    EXPECT_EQ(scientificNames.size(), 514);
    EXPECT_EQ(ids.size(), 514);
    EXPECT_TRUE(apostrophe);
    // Checks the degree sign only in the first row's GPS text.
    EXPECT_TRUE(rows.front().at("GPS_LOCATION").contains(u'\u00B0')) << "non-ASCII text survives the database";

    // Every entry of the special searches' fixed lists finds a plant, with the
    // searches' own test: the value anywhere in the field, ignoring case.
    const std::pair<const char*, std::span<const std::string_view>> lists[] = {
        {"FAMILY", demo::plantFamilies()}, {"FLOWER_COLOR", demo::flowerColors()}, {"KIND", demo::plantKinds()}};
    for (const auto& [field, values] : lists) {
        for (const std::string_view value : values) {
            // The same test the special searches use: a case-insensitive substring anywhere in the
            // field.
            const bool found = std::any_of(rows.begin(), rows.end(), [&](const auto& row) {
                return row.at(field).contains(text(value), Qt::CaseInsensitive);
            });
            EXPECT_TRUE(found) << field << " " << value;
        }
    }
}

TEST_F(DemoFolderTest, SlideShowListHasItsTellingRowsAndEveryPictureIsThere)
{
    const auto& files = pictures::slideShowFiles;
    // 515 entries, one more than the 514 plants. Entry 514 is not looked up on disk below.
    ASSERT_EQ(files.size(), 515u);
    EXPECT_STREQ(files[0], "387AB\\A1.JPG");
    EXPECT_STREQ(files[1], "385MM\\M1.JPG");
    EXPECT_STREQ(files[301], "060opc\\OP1.JPG");
    EXPECT_STREQ(files[513], "309YS\\Y1.JPG");
    EXPECT_STREQ(files[514], "515EMPTY\\F1.JPG");

    // Three digits, letters, a backslash, letters and "1.JPG"; the entry must then be 11 to 15
    // characters long.
    const QRegularExpression form(QStringLiteral("^(\\d{3})[A-Za-z]+\\\\[A-Za-z]+1\\.JPG$"));
    QSet<int> numbers;
    for (size_t i = 0; i < files.size(); ++i) {
        const QString entry = QString::fromLatin1(files[i]);
        const auto match = form.match(entry);
        ASSERT_TRUE(match.hasMatch()) << entry.toStdString();
        EXPECT_GE(entry.size(), 11);
        EXPECT_LE(entry.size(), 15);
        numbers << match.captured(1).toInt();
        // Passes for upper-case entries and for entry 301, which must differ from its upper-case
        // form.
        EXPECT_EQ(entry != entry.toUpper(), i == 301) << "only entry 301 is in lower case: " << entry.toStdString();
        if (i < 514) {
            EXPECT_FALSE(findIgnoringCase(path(QStringLiteral("PICS")), entry).isEmpty()) << entry.toStdString();
        }
    }
    // 515 distinct numbers with minimum 1 and maximum 515 means each of 1 to 515 appears exactly
    // once.
    EXPECT_EQ(numbers.size(), 515);
    EXPECT_EQ(*std::min_element(numbers.begin(), numbers.end()), 1);
    EXPECT_EQ(*std::max_element(numbers.begin(), numbers.end()), 515);
    // The page opens entry 0 as "387ab\A1.JPG" at its load.
    EXPECT_FALSE(findIgnoringCase(path(QStringLiteral("PICS")), QStringLiteral("387ab\\A1.JPG")).isEmpty());
}

TEST_F(DemoFolderTest, PlantDocumentsReadAsRichTextWithBoldItalicAndLongText)
{
    int longer = 0;
    for (const demo::DemoPlant& plant : demo::demoPlants()) {
        // Each plant must have an Information document.
        const auto information = std::find_if(plant.files.begin(), plant.files.end(),
                                              [](const auto& f) { return f.view == demo::PlantView::Information; });
        ASSERT_NE(information, plant.files.end());
        QFile file(path(information->diskPath));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << information->diskPath.toStdString();
        QTextDocument doc;
        rtf::read(file.readAll(), doc);
        const QString plain = doc.toPlainText();
        // Each document's text must begin with the plant's common name.
        ASSERT_TRUE(plain.startsWith(plant.fields[demo::COMMON_NAMES])) << plain.left(80).toStdString();
        // Counts documents longer than 2000 characters.
        longer += plain.size() > 2000;
        if (plant.id == 1) {
            bool bold = false, italic = false;
            for (QTextBlock b = doc.begin(); b != doc.end(); b = b.next())
                for (auto it = b.begin(); !it.atEnd(); ++it) {
                    // Any fragment at Bold weight or heavier counts as bold.
                    bold = bold || it.fragment().charFormat().fontWeight() >= QFont::Bold;
                    italic = italic || it.fragment().charFormat().fontItalic();
                }
            EXPECT_TRUE(bold);
            EXPECT_TRUE(italic);
            EXPECT_TRUE(plain.contains(u'\u00B0')) << "the \\'b0 escape reads back as a degree sign";
        }
    }
    EXPECT_GE(longer, 20) << "several information documents are longer than 2000 characters";
}

TEST(GifEncoder, DecodesToTheSamePixelsAsQtsPaletteConversion)
{
    // Noise, so that the string table fills and the encoder must clear it.
    QImage image(300, 200, QImage::Format_RGB32);
    // A fixed seed, so the noise is the same on every run.
    QRandomGenerator random(5);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, x < 150 ? random.generate() | 0xFF000000u : qRgb(x, y, (x * y) & 0xFF));
    const QImage decoded = QImage::fromData(demo::encodeGif(image), "GIF").convertToFormat(QImage::Format_RGB32);
    // The expected pixels come from Qt's own conversion to an 8-bit palette with diffuse
    // dithering, so the encoder must reproduce that palette and dithering exactly.
    const QImage expected = image.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither)
                                .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(decoded.size(), image.size());
    EXPECT_EQ(decoded, expected);
}

TEST_F(DemoFolderTest, SameBytesOnEveryRun)
{
    // Independent runs with other numbers of threads: every file equals the
    // first run's.
    QTemporaryDir second;
    // A separate folder built with 3 threads; the shared folder used the default options.
    ASSERT_TRUE(demo::makeDemoFolder(second.path(), {.videos = false, .threads = 3}).ok);
    // A folder with a file missing is not complete: the next run makes it again.
    ASSERT_TRUE(QFile::remove(QDir(second.path()).filePath(QStringLiteral("selection words.bmp"))));
    // After one file is removed, the folder no longer counts as up to date, so this run with 5
    // threads must rebuild.
    const demo::FolderResult again = demo::makeDemoFolder(second.path(), {.videos = false, .threads = 5});
    ASSERT_TRUE(again.ok);
    EXPECT_FALSE(again.upToDate);
    int compared = 0;
    // Each file of the first folder is compared byte for byte with the file at the same relative
    // path in the second.
    for (QDirIterator it(folder_->path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext(); ++compared) {
        const QString a = it.next();
        QFile fa(a), fb(QDir(second.path()).filePath(QDir(folder_->path()).relativeFilePath(a)));
        ASSERT_TRUE(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly)) << a.toStdString();
        ASSERT_EQ(fa.readAll(), fb.readAll()) << a.toStdString();
    }
    // The listed files plus one for the stamp file.
    EXPECT_EQ(compared, demo::demoFolderFiles(false).size() + 1);   // and the stamp
}

} // namespace
