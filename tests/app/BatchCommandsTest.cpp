// The command line's card export, end to end: the real program, run the way
// a script would run it.
#include "SampleCards.h"
#include "TestSupport.h"

#include "app/CommandLine.h"
#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "platform/CommandGuard.h"
#include "platform/RecordingPrompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace {

struct Outcome
{
    int exitCode = -1;
    QString err;
};

Outcome greeting(const QStringList& arguments, const QString& tmpdir = QString())
{
    QProcess process;
    // As a script run from a bare login would: Qt finds no runtime folder,
    // which it must not tell the user about.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!tmpdir.isNull())
        environment.insert(QStringLiteral("TMPDIR"), tmpdir);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(GREETING_BUILD_DIR "/greeting"), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    Outcome run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

class BatchExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One folder per test: CTest runs them side by side.
        m_folder = TestSupport::FreshFolder(
            QStringLiteral("batch-export-") +
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        SampleCards::FillEveryKind(m_card);
        m_current = m_folder + QStringLiteral("/current.mrtc");
        EXPECT_TRUE(TestSupport::WriteFile(m_current, SampleCards::CardBytes(m_card)));
    }

    QString path(const char* name) const { return m_folder + QLatin1Char('/') + QLatin1String(name); }

    QString m_folder;
    QString m_current;
    CQuindleDoc m_card;
};

} // namespace

TEST_F(BatchExport, AnEarlierCardComesOutCurrent)
{
    const QString old = path("old.mrtc");
    EXPECT_TRUE(
        TestSupport::WriteFile(old, SampleCards::EarlierVersionBytes(m_card, QStringLiteral("2.0.0"), true)));
    for (const char* name : {"out.mrtc", "out.mrtt"}) {
        SCOPED_TRACE(name);
        const Outcome run = greeting({QStringLiteral("--export"), old, path(name)});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // The reader's note on a card of an earlier version, as one line
        // naming the card, in the command line's own words (the window's box
        // may be reworded without changing it).
        EXPECT_EQ(run.err, old + QStringLiteral(": This file is created with an earlier version of Quenlow "
                                                "Mirthel. You can open it, but after you save the file you "
                                                "have to use this version or the latest version to modify "
                                                "your card.\n"));

        const QByteArray written = TestSupport::ReadFile(path(name));
        EXPECT_EQ(written.mid(36, 6), QByteArray("\x05"
                                                 "3.0.0"));
        CQuindleDoc back;
        RecordingPrompt prompt;
        ASSERT_TRUE(CardFile::Read(path(name), back).done());
        EXPECT_TRUE(prompt.shown().isEmpty());
        EXPECT_EQ(back.Elements().size(), m_card.Elements().size());
        EXPECT_EQ(back.FoldType(), m_card.FoldType());
        EXPECT_EQ(back.Elements()[7]->m_text, m_card.Elements()[7]->m_text);
    }
}

TEST_F(BatchExport, ACurrentCardIsCopiedExactly)
{
    const Outcome run = greeting({QStringLiteral("--export"), m_current, path("copy.mrtc")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
    EXPECT_EQ(TestSupport::ReadFile(path("copy.mrtc")), TestSupport::ReadFile(m_current));
}

TEST_F(BatchExport, FailuresSayWhyAndWriteNothing)
{
    const QString damaged = path("damaged.mrtc");
    const QByteArray whole = TestSupport::ReadFile(m_current);
    EXPECT_TRUE(TestSupport::WriteFile(damaged, whole.left(whole.size() / 2)));
    const QString existing = path("existing.mrtc");
    EXPECT_TRUE(TestSupport::WriteFile(existing, QByteArray("keep me")));
    const QString notACard = path("picture.mrtc");
    {
        // A picture given a card's name: its first bytes pass for the card's
        // header strings, the version does not match, then nothing fits.
        QImage picture(40, 40, QImage::Format_RGB32);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                picture.setPixel(x, y, qRgb(x * 6, y * 6, (x * y) & 255));
        ASSERT_TRUE(picture.save(notACard, "PNG"));
    }
    const QString existingSheet = path("sheet1.png"); // the half fold writes sheet1.png and sheet2.png
    EXPECT_TRUE(TestSupport::WriteFile(existingSheet, QByteArray("keep me")));
    const QString unwritable = m_current + QStringLiteral("/inside.png");

    struct Case
    {
        const char* what;
        QStringList arguments;
        QString message;   // the whole of standard error
        QString untouched; // an output that must not appear or change
    };
    const Case cases[] = {
        {"a damaged card",
         {QStringLiteral("--export"), damaged, path("from-damaged.mrtc")},
         damaged +
             QStringLiteral(" is damaged: the card's fold and sheet size were lost; nothing was written."),
         path("from-damaged.mrtc")},
        {"a file that is not a card",
         {QStringLiteral("--export"), notACard, path("from-picture.png")},
         notACard + QStringLiteral(" is not a card file, or it is damaged; nothing was written."),
         path("from-picture.png")},
        {"a card that is not there",
         {QStringLiteral("--export"), path("missing.mrtc"), path("from-missing.mrtc")},
         QStringLiteral("Cannot open the card file %1: No such file or directory").arg(path("missing.mrtc")),
         path("from-missing.mrtc")},
        {"a card file nobody can write",
         {QStringLiteral("--export"), m_current, m_current + QStringLiteral("/inside.mrtc")},
         QStringLiteral("Could not write %1/inside.mrtc: Not a directory.").arg(m_current),
         QString()},
        {"a picture nobody can write",
         {QStringLiteral("--export"), m_current, unwritable, QStringLiteral("--dpi"), QStringLiteral("100")},
         // and the system's reason, in the system's words
         QStringLiteral("Could not write %1: ").arg(unwritable),
         QString()},
        {"an output that exists",
         {QStringLiteral("--export"), m_current, existing},
         existing + QStringLiteral(" exists; add --overwrite to replace it."),
         existing},
        {"a numbered sheet that exists",
         {QStringLiteral("--export"), m_current, path("sheet.png"), QStringLiteral("--dpi"),
          QStringLiteral("100")},
         existingSheet + QStringLiteral(" exists; add --overwrite to replace it."),
         path("sheet2.png")},
        {"an output of another kind",
         {QStringLiteral("--export"), m_current, path("card.txt")},
         QStringLiteral("Cannot export to \"%1\": the output must end in .mrtc, .mrtt, .pdf, .html, .htm, "
                        ".bmp, .jpg, .jpeg, "
                        ".gif, .png, .tif or .tiff.")
             .arg(path("card.txt")),
         path("card.txt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome run = greeting(c.arguments);
        EXPECT_NE(run.exitCode, 0);
        if (c.message.endsWith(QLatin1Char(' '))) {
            EXPECT_TRUE(run.err.startsWith(c.message)) << run.err.toStdString();
            EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        } else {
            EXPECT_EQ(run.err, c.message + QLatin1Char('\n'));
        }
        if (c.untouched == existing) {
            EXPECT_EQ(TestSupport::ReadFile(existing), QByteArray("keep me"));
        } else if (!c.untouched.isEmpty()) {
            EXPECT_FALSE(QFile::exists(c.untouched));
        }
    }
    EXPECT_EQ(TestSupport::ReadFile(existingSheet), QByteArray("keep me"));

    // Asked to, it replaces the existing file.
    const Outcome run =
        greeting({QStringLiteral("--export"), m_current, existing, QStringLiteral("--overwrite")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(TestSupport::ReadFile(existing), TestSupport::ReadFile(m_current));
}

TEST(BatchCommandLine, AMistakenCommandLineShowsTheUsage)
{
    const Outcome run = greeting({QStringLiteral("--export"), QStringLiteral("only-one.mrtc")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("--export needs a card file and an output file")));
    EXPECT_TRUE(run.err.contains(QStringLiteral("Usage:")));
}

TEST_F(BatchExport, PicturesAndPdfOfThePrintableSheets)
{
    // As a quarter fold the card prints on one sheet, 2W x 2H at the resolution asked.
    m_card.SetFoldType(0);
    EXPECT_TRUE(TestSupport::WriteFile(m_current, SampleCards::CardBytes(m_card)));
    const QSize sheet(2 * m_card.SectionWidth(), 2 * m_card.SectionHeight());
    for (const char* name : {"card.png", "card.jpeg", "card.tif", "card.bmp", "card.gif"}) {
        SCOPED_TRACE(name);
        const Outcome run = greeting({QStringLiteral("--export"), m_current, path(name),
                                      QStringLiteral("--dpi"), QStringLiteral("100")});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        QImageReader reader(path(name));
        EXPECT_EQ(reader.size(), sheet);
        const QByteArray format = QByteArray(name).mid(5) == "jpeg" ? "jpeg" : QByteArray(name).mid(5);
        EXPECT_EQ(reader.format(), format == "tif" ? QByteArray("tiff") : format);
    }

    const Outcome pdf = greeting({QStringLiteral("--export"), m_current, path("card.pdf")});
    EXPECT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();
    EXPECT_TRUE(TestSupport::ReadFile(path("card.pdf")).startsWith("%PDF"));

    // A second export does not replace the first without --overwrite.
    const Outcome again = greeting({QStringLiteral("--export"), m_current, path("card.png")});
    EXPECT_NE(again.exitCode, 0);
    EXPECT_EQ(again.err, path("card.png") + QStringLiteral(" exists; add --overwrite to replace it.\n"));
    const Outcome replaced =
        greeting({QStringLiteral("--export"), m_current, path("card.png"), QStringLiteral("--overwrite"),
                  QStringLiteral("--dpi"), QStringLiteral("200")});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    EXPECT_EQ(QImageReader(path("card.png")).size(), sheet * 2);
}

TEST_F(BatchExport, AVectorPdfHoldsItsTexts)
{
    const Outcome run =
        greeting({QStringLiteral("--export"), m_current, path("card.pdf"), QStringLiteral("--vector")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    const QByteArray pdf = TestSupport::ReadFile(path("card.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(pdf.contains("/Font")); // the texts went in as texts

    const Outcome picture =
        greeting({QStringLiteral("--export"), m_current, path("card.png"), QStringLiteral("--vector")});
    EXPECT_NE(picture.exitCode, 0);
    EXPECT_EQ(picture.err, QStringLiteral("--vector writes a PDF file, not %1.\n").arg(path("card.png")));
    EXPECT_FALSE(QFileInfo::exists(path("card.png")));
}

// The same card exported twice is the same file twice, but for the moment it
// was made: a vector PDF's fonts used to be numbered in an order that changed
// from run to run.
TEST_F(BatchExport, ACardExportedTwiceGivesTheSameFileTwice)
{
    // A shipped card with texts in several fonts.
    const QString card = QStringLiteral(GREETING_BUILD_DIR "/Templates/Birthday Cake.mrtt");
    ASSERT_TRUE(QFileInfo::exists(card));
    const auto made = [&](const char* name) {
        const Outcome run =
            greeting({QStringLiteral("--export"), card, path(name), QStringLiteral("--vector")});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        QByteArray pdf = TestSupport::ReadFile(path(name));
        for (const char* stamp :
             {R"(/CreationDate ?\([^)]*\))", R"(/ModDate ?\([^)]*\))", R"(/ID ?\[[^\]]*\])"})
            pdf = QString::fromLatin1(pdf)
                      .replace(QRegularExpression(QLatin1String(stamp)), QString())
                      .toLatin1();
        return pdf;
    };
    const QByteArray first = made("first.pdf");
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(first == made("second.pdf"));
}

TEST_F(BatchExport, TwoSheetsAndSectionPicturesAreNumbered)
{
    ASSERT_EQ(m_card.FoldType(), 2); // the sample is a half-fold side-flip: two sheets
    const QString half = m_current;
    Outcome run = greeting({QStringLiteral("--export"), half, path("sheet.png"), QStringLiteral("--dpi"),
                            QStringLiteral("100")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(path("sheet1.png")));
    EXPECT_TRUE(QFile::exists(path("sheet2.png")));
    EXPECT_FALSE(QFile::exists(path("sheet.png")));

    run = greeting({QStringLiteral("--export"), half, path("part.jpg"), QStringLiteral("--sections"),
                    QStringLiteral("--dpi"), QStringLiteral("100")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (int s = 1; s <= 4; ++s) {
        QImageReader reader(path("part") + QString::number(s) + QStringLiteral(".jpg"));
        EXPECT_EQ(reader.size(), QSize(m_card.SectionWidth(), m_card.SectionHeight())) << s;
    }
}

// A TMPDIR naming no folder is left out: the export goes through the
// system's temporary folder and Qt says nothing about a runtime folder it
// could not make there.
TEST_F(BatchExport, ATemporaryFolderThatIsNotThereIsLeftOut)
{
    const QString missing = m_folder + QStringLiteral("/no-such-folder/tmp");
    // Qt's fallback for a runtime folder under a temporary folder that is
    // not there: the top of the file system (made there when it may be).
    const passwd* user = getpwuid(geteuid());
    ASSERT_NE(user, nullptr);
    const QString atTheTop = QStringLiteral("/runtime-") + QString::fromLocal8Bit(user->pw_name);
    const bool wasThere = QFileInfo::exists(atTheTop);
    for (const char* name : {"sheet.pdf", "sheet.png"}) {
        const Outcome run = greeting({QStringLiteral("--export"), m_current, path(name)}, missing);
        EXPECT_EQ(run.exitCode, 0) << name;
        EXPECT_EQ(run.err, QString()) << name;
    }
    EXPECT_GT(QFileInfo(path("sheet.pdf")).size(), 0);
    EXPECT_FALSE(QDir(m_folder).entryList({QStringLiteral("sheet*.png")}, QDir::Files).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(m_folder + QStringLiteral("/no-such-folder")));
    if (!wasThere) {
        EXPECT_FALSE(QFileInfo::exists(atTheTop));
    }
}

// A PDF that cannot be written is told as every other file is, without the
// window's advice to close the file in another program.
TEST_F(BatchExport, APdfThatCannotBeWrittenSaysWhyOnOneLine)
{
    for (const bool vector : {false, true}) {
        const QString out = path(vector ? "full-vector.pdf" : "full.pdf");
        QStringList arguments{QStringLiteral("--export"), m_current, out, QStringLiteral("--dpi"),
                              QStringLiteral("100")};
        if (vector)
            arguments << QStringLiteral("--vector");
        Outcome run;
        {
            const TestSupport::FileSizeLimit full(16 * 1024);
            run = greeting(arguments);
        }
        EXPECT_NE(run.exitCode, 0) << vector;
        EXPECT_EQ(run.err, QStringLiteral("Could not write %1: File too large.\n").arg(out)) << vector;
        EXPECT_FALSE(QFile::exists(out)) << vector;
    }
}

// Section pictures on a full disk: one line, and nothing the picture
// libraries would have printed of their own.
TEST_F(BatchExport, SectionPicturesOnAFullDiskSayWhyOnOneLine)
{
    for (const char* name : {"full.png", "full.tif", "full.jpg"}) {
        const QString out = path(name);
        Outcome run;
        {
            const TestSupport::FileSizeLimit full(16 * 1024);
            run = greeting({QStringLiteral("--export"), m_current, out, QStringLiteral("--sections")});
        }
        EXPECT_NE(run.exitCode, 0) << name;
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("Could not write "))) << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith(QStringLiteral(": File too large.\n"))) << run.err.toStdString();
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
    }
}

TEST_F(BatchExport, ANameThatIsNoTextInTheFileSystemsEncodingIsRefused)
{
    // The shell hands the program the bytes as they are: "card", 0xFF,
    // ".png", which no UTF-8 text holds. Taken as text it would be written
    // as "card\uFFFD.png", a file nobody named.
    const auto run = [this](const QString& script) {
        QProcess shell;
        shell.setWorkingDirectory(m_folder);
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script,
                                                QStringLiteral(GREETING_BUILD_DIR "/greeting"), m_current});
        EXPECT_TRUE(shell.waitForFinished(60000));
        return Outcome{shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : -1,
                       QString::fromLocal8Bit(shell.readAllStandardError())};
    };
    const QStringList before = QDir(m_folder).entryList(QDir::Files);
    const Outcome out = run(QStringLiteral("exec \"$0\" --export \"$1\" \"$(printf 'card\\377.png')\""));
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_EQ(out.err,
              QStringLiteral("The name card\uFFFD.png is not valid text in the file system's encoding; "
                             "nothing was written.\n"));
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files), before);

    // The card to read, likewise.
    const Outcome in = run(QStringLiteral("exec \"$0\" --export \"$(printf 'old\\377.mrtc')\" out.png"));
    EXPECT_EQ(in.exitCode, 1);
    EXPECT_TRUE(in.err.startsWith(QStringLiteral("The name old\uFFFD.mrtc is not valid text")))
        << qPrintable(in.err);
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files), before);

    // A name in good UTF-8, however unusual, is the file it names.
    const Outcome good =
        run(QStringLiteral("exec \"$0\" --export \"$1\" \"$(printf 'card\\303\\251.png')\""));
    EXPECT_EQ(good.exitCode, 0) << qPrintable(good.err);
    EXPECT_TRUE(QFileInfo::exists(m_folder + QStringLiteral("/card\u00e91.png"))); // the first sheet
}

TEST(BatchCommandLine, TheNamesKeepTheBytesTheyWereGivenIn)
{
    const CommandLine c = CommandLine::Parse(
        QList<QByteArray>{"--export", "--overwrite", "a\xff.mrtc", QByteArray("b\xc3\xa9.png")});
    ASSERT_EQ(c.action, CommandLine::Action::Export);
    EXPECT_EQ(c.cardBytes, QByteArray("a\xff.mrtc"));
    EXPECT_FALSE(c.CardNameIsFaithful());
    EXPECT_EQ(c.output, QStringLiteral("b\u00e9.png"));
    EXPECT_TRUE(c.OutputNameIsFaithful());
    // Made in the program, a name is what it says.
    EXPECT_TRUE(CommandLine::Parse(QStringList{QStringLiteral("--print"), QStringLiteral("x\uFFFD.mrtc")})
                    .CardNameIsFaithful());
}

TEST(BatchCommandLine, ResolutionOutsideTheRangeIsRefused)
{
    const Outcome run = greeting({QStringLiteral("--export"), QStringLiteral("a.mrtc"),
                                  QStringLiteral("b.png"), QStringLiteral("--dpi"), QStringLiteral("700")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("--dpi needs a number from 100 to 600")));
}

TEST_F(BatchExport, PrintingNeedsAPrinterThatExists)
{
    const Outcome run =
        greeting({QStringLiteral("--print-to"), QStringLiteral("no-such-printer-here"), m_current});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QStringLiteral("There is no printer named \"no-such-printer-here\".\n"));
}

TEST_F(BatchExport, AWebPageWithItsPicturesAndNothingReplacedUnasked)
{
    const Outcome run = greeting({QStringLiteral("--export"), m_current, path("party.html")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(TestSupport::ReadFile(path("party.html")).contains("src=\"party3.jpg\""));
    for (const char* name : {"party1.jpg", "party2.jpg", "party3.jpg", "party4.jpg"}) {
        SCOPED_TRACE(name);
        // 100 dots per inch, upright.
        EXPECT_EQ(QImageReader(path(name)).size(), QSize(m_card.SectionWidth(), m_card.SectionHeight()));
    }

    // Only a picture is left from an earlier page: still nothing is replaced.
    for (const char* name : {"party.html", "party1.jpg", "party2.jpg", "party3.jpg"})
        QFile::remove(path(name));
    EXPECT_TRUE(TestSupport::WriteFile(path("party4.jpg"), "mine"));
    const Outcome again = greeting({QStringLiteral("--export"), m_current, path("party.html")});
    EXPECT_NE(again.exitCode, 0);
    EXPECT_TRUE(again.err.contains(path("party4.jpg") + QStringLiteral(" exists; add --overwrite")))
        << again.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("party.html")));
    EXPECT_EQ(TestSupport::ReadFile(path("party4.jpg")), QByteArray("mine"));

    const Outcome replaced =
        greeting({QStringLiteral("--export"), m_current, path("party.html"), QStringLiteral("--overwrite")});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    EXPECT_EQ(QImageReader(path("party4.jpg")).format(), QByteArray("jpeg"));
}
