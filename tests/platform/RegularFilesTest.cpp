// Every reader of a file the user, the program's own data or the command
// line names takes only regular files: a pipe in a file's place would keep it
// waiting for ever (the start, the New Card dialog and the spell check hung
// on one), a link to /dev/zero would have it read until memory ran out.
// Each reader meets both; a reader caught by either fails here rather than
// hanging the test run or taking the machine's memory (ReadWatch).
#include "ReadWatch.h"
#include "TestSupport.h"

#include "document/CQuindleDoc.h"
#include "document/CardContent.h"
#include "document/CardFile.h"
#include "document/CardLayout.h"
#include "export/WebPage.h"
#include "picture/CMetaFile.h"
#include "platform/PictureFile.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordingPrompt.h"
#include "spellchecker/NsSemSDK.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

struct Reader
{
    const char* what;
    QString fileName; // the name the reader finds the file under
    // Reads the file at the path; true when it did not take it for a file of
    // its kind.
    std::function<bool(const QString& path)> refuses;
};

// The spelling library's folder of the program (a pointer to Debian's en_US).
QString dictionaryFolder()
{
    return ProgramFile(QStringLiteral("/LDB"));
}

bool loadsWithout(const QString& folder, const QString& userDictionary)
{
    try {
        NsSemSDK::Owned<NsSemSDK::IDestructible> database(
            NsSemSDK::LoadSpellCheckerDB(folder, userDictionary));
        return database != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

TEST(RegularFiles, NoReaderWaitsOnAPipeOrReadsADeviceWhereAFileShouldBe)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("regular-files"));
    const QString page = dir + QStringLiteral("/page.html");
    const Reader readers[] = {
        {"a picture file", QStringLiteral("photo.jpg"),
         [](const QString& path) { return LoadPictureFile(path).isNull(); }},
        {"a metafile", QStringLiteral("drawing.wmf"),
         [](const QString& path) { return !CMetaFile().Load(path); }},
        {"a greeting picture", QStringLiteral("greeting.png"),
         [](const QString& path) { return CardContent::LoadGreeting(path).isNull(); }},
        {"a greeting metafile", QStringLiteral("greeting.wmf"),
         [](const QString& path) { return CardContent::LoadGreeting(path).isNull(); }},
        {"the verses", QStringLiteral("verse.dat"),
         [](const QString& path) { return !ProfileFile().Load(path); }},
        {"a card", QStringLiteral("card.mrtc"),
         [](const QString& path) {
             RecordingPrompt quiet;
             CQuindleDoc doc;
             return CardFile::Read(path, doc).reason == FileOutcome::Reason::CannotOpen;
         }},
        {"a template's layout", QStringLiteral("party.mrtt"),
         [](const QString& path) { return !CardFile::ReadLayout(path).has_value(); }},
        {"the web page's template", WebPage::kTemplateName,
         [&page](const QString& path) {
             return WebPage::WritePage(page, path, FoldQuarterSide).reason == FileOutcome::Reason::CannotOpen &&
                    !QFile::exists(page);
         }},
        // The learned words are the user's: without them the check still runs.
        {"the spelling user dictionary", QStringLiteral("user.src"),
         [](const QString& path) { return loadsWithout(dictionaryFolder(), path); }},
        {"the spelling dictionary's pointer", QStringLiteral("dictionary.conf"),
         [](const QString& path) { return !loadsWithout(QFileInfo(path).absolutePath(), QString()); }},
        {"a spelling dictionary", QStringLiteral("en_US.aff"),
         [](const QString& path) {
             TestSupport::WriteFile(QFileInfo(path).absolutePath() + QStringLiteral("/en_US.dic"),
                                    "1\nword\n");
             return !loadsWithout(QFileInfo(path).absolutePath(), QString());
         }},
        {"adding to the spelling user dictionary", QStringLiteral("user.src"),
         [](const QString& path) {
             NsSemSDK::Owned<NsSemSDK::IDestructible> database(
                 NsSemSDK::LoadSpellCheckerDB(dictionaryFolder(), path));
             return !NsSemSDK::AddToUserDictionary(database.get(), QStringLiteral("wrold"));
         }},
    };
    const struct
    {
        const char* what;
        std::function<bool(const QString&)> make;
    } fakes[] = {{"a pipe", NotAFile::MakePipe}, {"a link to /dev/zero", NotAFile::MakeEndlessLink}};

    int folder = 0;
    for (const Reader& reader : readers) {
        for (const auto& fake : fakes) {
            const QString here = dir + QStringLiteral("/%1").arg(++folder);
            ASSERT_TRUE(QDir().mkpath(here));
            const QString path = here + QLatin1Char('/') + reader.fileName;
            ASSERT_TRUE(fake.make(path)) << fake.what;
            const ReadWatch watch({path});
            EXPECT_TRUE(reader.refuses(path)) << reader.what << " in " << fake.what;
            EXPECT_FALSE(watch.Expired()) << reader.what << " waited on " << fake.what;
        }
    }
}
