// Save as Template and the navigation panel's greeting, verse and size
// tasks, in the running program.
#include "AppFixture.h"

#include "app/CChildFrame.h"
#include "app/CParentView00.h"
#include "app/CTabView.h"
#include "app/CommandRouter.h"
#include "commands/CardContentCommands.h"
#include "dialogs/CNewCardDlg.h"
#include "dialogs/CPubSizeDlg.h"
#include "dialogs/panel/CModelessPropSheet.h"
#include "dialogs/panel/CPropBlank.h"
#include "dialogs/panel/CPropFrame.h"
#include "dialogs/panel/CPropImgEdit.h"
#include "document/CardFile.h"
#include "document/CardLayout.h"
#include "document/TemplateLibrary.h"
#include "elements/CRectangle.h"
#include "platform/CommandGuard.h"
#include "platform/CommandIds.h"
#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "platform/SavePath.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <functional>

namespace {

// Runs the commands against a user data folder and a program folder made for the test, so
// templates, greetings and verses on the machine cannot change the results. The save dialog is
// replaced by a function, while the panel's dialogs are real and are driven from a timer.
class ContentCommands : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Kept as raw bytes so that TearDown can put the same value back for tests that run later
        // in this process.
        m_dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", TestSupport::FreshFolder(QStringLiteral("content-commands-data")).toUtf8());
        // Greetings and verses of this test's own.
        m_programFolder = TestSupport::FreshFolder(QStringLiteral("content-commands-program"));
        SetProgramFolderForTesting(m_programFolder);
    }
    void TearDown() override
    {
        // The base fixture is taken down first, while both test folders are still in force; the
        // shared settings are put back after that.
        AppFixture::TearDown();
        SetProgramFolderForTesting(QStringLiteral(GREETING_BUILD_DIR));
        qputenv("XDG_DATA_HOME", m_dataHome);
    }

    // Looks the handler up among the active card window's command targets, so a test must have
    // called Start() and have a card window active. It returns a reference and so has no way to
    // report "not found" except by throwing.
    CardContentCommands& Commands() const
    {
        for (CommandTarget* t : Frame().ActiveChild()->ViewTargets()) {
            if (auto* c = dynamic_cast<CardContentCommands*>(t))
                return *c;
        }
        throw std::logic_error("no content commands on the card window");
    }
    CQuindleDoc& Card() const { return *Frame().ActiveChild()->Document(); }

    void AnswerSaveDialog(const QString& path)
    {
        // The path is captured by value because the function is called later, when the command
        // asks for a name. An empty path stands for a cancelled dialog. Start folders pile up over
        // the calls, so their count shows how often the dialog was asked for, while the filters
        // keep the latest call's value.
        Commands().SetSaveDialog(
            [this, path](QWidget*, const QString& start, const QStringList& filters, int) {
                m_saveStarts << start;
                m_saveFilters = filters;
                return SaveFileDialog::Choice{path, 1};
            });
    }

    // Runs `drive` on the dialog the command opens, then presses the panel button.
    void PressPanelButton(CTabView::Button button, std::function<void(QWidget&)> drive)
    {
        // The timer is set before the click because a modal dialog holds up the code that opened
        // it; the timer then fires in the dialog's own event loop. So the driving function has to
        // close the dialog itself. A failed ASSERT inside the lambda leaves just the lambda, and
        // the flag stays false, which the last check reports.
        bool driven = false;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_TRUE(dialog);
            drive(*dialog);
            driven = true;
        });
        CTabView* tabs = Frame().ActiveChild()->TabView();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, CTabView::ButtonRect(button).center());
        Settle();
        EXPECT_TRUE(driven);
    }

    // Buttons are found by object name, and these names are numbers written as text. A missing
    // button ends this helper but not its caller, as ASSERT returns from the function it stands
    // in.
    static void Click(QWidget& dialog, const char* name)
    {
        auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(button) << name;
        button->click();
    }

    QByteArray m_dataHome;
    QString m_programFolder;
    QStringList m_saveStarts;
    QStringList m_saveFilters;
};

} // namespace

TEST_F(ContentCommands, SaveAsTemplateWritesTheCardAndItsPreviewInTheUsersFolder)
{
    Start();
    for (int id :
         {Cmd::SaveAsTemplate, Cmd::PanelSelectGreeting, Cmd::PanelSelectVerse, Cmd::PanelChangeSize})
        EXPECT_TRUE(Frame().Router().Query(id).enabled) << id;
    CQuindleDoc& card = Card();
    // One element to look for in the copy, and a set modified flag, so that the checks below can
    // tell whether saving the template cleared it.
    card.AddElement(std::make_shared<CRectangle>(QPoint(60, 60), QPoint(200, 200)));
    card.SetModifiedFlag(true);
    const QString title = card.Title();

    const QString folder = TemplateLibrary::UserFolder();
    AnswerSaveDialog(folder + QStringLiteral("/Wedding"));
    Action(Cmd::SaveAsTemplate)->trigger();
    // Exactly one entry: the dialog was asked for once and started in the user's templates folder.
    EXPECT_EQ(m_saveStarts, QStringList{folder});
    EXPECT_EQ(m_saveFilters, CardContentCommands::kTemplateFilters);
    EXPECT_TRUE(m_prompt->shown().isEmpty());
    CQuindleDoc copy;
    // The chosen name was plain "Wedding"; the command completes it to Wedding.mrtt for the card
    // and Wedding.jpg for the preview.
    ASSERT_TRUE(CardFile::Read(folder + QStringLiteral("/Wedding.mrtt"), copy).done());
    EXPECT_EQ(copy.Elements().size(), 1);
    QImageReader preview(folder + QStringLiteral("/Wedding.jpg"));
    EXPECT_EQ(preview.format(), QByteArray("jpeg"));
    EXPECT_EQ(preview.size(), QSize(212, 275));
    // The card is still the card it was.
    EXPECT_EQ(card.Title(), title);
    // Had the card taken the template's path, a later Save would write over the template.
    EXPECT_TRUE(card.PathName().isEmpty());
    EXPECT_TRUE(card.IsModified());
    // The remembered path is the name as it was chosen, before any extension was added.
    EXPECT_EQ(SavePath::Last(), folder + QStringLiteral("/Wedding"));

    // A name with more dots keeps them all.
    AnswerSaveDialog(folder + QStringLiteral("/Mom.final"));
    // The extension has to be appended, not swapped for whatever follows the last dot: swapping
    // would turn Mom.final into Mom.mrtt.
    Action(Cmd::SaveAsTemplate)->trigger();
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/Mom.final.mrtt")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/Mom.final.jpg")));

    // The next new-card dialog offers both.
    CNewCardDlg dialog;
    // One match for each name shows that the .mrtt and .jpg pair makes a single entry, listed
    // without its extension.
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("1127"));
    EXPECT_EQ(list->findItems(QStringLiteral("Wedding"), Qt::MatchExactly).size(), 1);
    EXPECT_EQ(list->findItems(QStringLiteral("Mom.final"), Qt::MatchExactly).size(), 1);
}

TEST_F(ContentCommands, SaveAsTemplateAsksBeforeReplacingTheCompletedName)
{
    Start();
    const QString folder = TemplateLibrary::UserFolder();
    QDir().mkpath(folder);
    // The file on disk carries the completed name while the user picks plain "Party", so a file
    // dialog comparing the picked name would see no clash. The command has to ask by itself, after
    // completing the name.
    QFile old(folder + QStringLiteral("/Party.mrtt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("keep me");
    old.close();

    AnswerSaveDialog(folder + QStringLiteral("/Party"));
    // The answer is queued before the command runs, since the question comes up inside that call.
    m_prompt->answerNext(Prompt::Answer::No);
    EXPECT_FALSE(Commands().SaveAsTemplate());
    EXPECT_EQ(m_prompt->texts(),
              QStringList{CardContentCommands::ReplaceQuestion(folder + QStringLiteral("/Party.mrtt"))});
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("keep me"));
    old.close();

    AnswerSaveDialog(QString()); // cancelled
    EXPECT_FALSE(Commands().SaveAsTemplate());
}

TEST_F(ContentCommands, SaveAsTemplateWritesOnlyIntoTheTemplatesFolderAndSaysWhyItCouldNot)
{
    Start();
    // Kept apart from the fixture's saved value: this is the test's own folder, needed again once
    // the blocked home has been tried.
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    const QString elsewhere = TestSupport::FreshFolder(QStringLiteral("content-commands-elsewhere"));
    // The expected reasons come from the error number rather than from fixed English text, so they
    // hold whatever wording the system uses.
    const auto systemReason = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };

    // A home where the templates folder cannot be made (read-only, or, as
    // here where the tests run as root, a file in the way). The dialog would
    // start in the current folder: it is not even shown.
    const QString blocked = elsewhere + QStringLiteral("/home");
    ASSERT_TRUE(TestSupport::WriteFile(blocked, "not a folder"));
    // With a plain file as the data home, making a folder below it fails with ENOTDIR, even for
    // root.
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocked));
    AnswerSaveDialog(elsewhere + QStringLiteral("/Wedding"));
    EXPECT_FALSE(Commands().SaveAsTemplate());
    EXPECT_TRUE(m_saveStarts.isEmpty());
    // UserFolder() follows the environment variable, so this text must be built before the
    // variable is put back.
    EXPECT_EQ(m_prompt->texts(), QStringList{CardContentCommands::NoFolderText(TemplateLibrary::UserFolder(),
                                                                               systemReason(ENOTDIR))});
    EXPECT_FALSE(QFile::exists(elsewhere + QStringLiteral("/Wedding.mrtt")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));

    // A name chosen outside the folder, where no new card would find it.
    const QString folder = TemplateLibrary::UserFolder();
    // The second path begins with the templates folder but lies in a subfolder that does not
    // exist; sharing the start of the path is not enough to be accepted.
    for (const QString& outside :
         {elsewhere + QStringLiteral("/Wedding"), folder + QStringLiteral("/no/such/folder/Card.mrtt")}) {
        m_prompt->clear();
        AnswerSaveDialog(outside);
        EXPECT_FALSE(Commands().SaveAsTemplate());
        EXPECT_EQ(m_prompt->texts(), QStringList{CardContentCommands::OnlyInFolderText(folder)});
        // Checks the completed name, because that is the file the command would have written.
        EXPECT_FALSE(QFile::exists(TemplateLibrary::CompletePath(outside)));
    }

    // A full disk: the writer's own reason, and the earlier template and
    // preview exactly as they were.
    ASSERT_TRUE(TestSupport::WriteFile(folder + QStringLiteral("/Party.mrtt"), "old card"));
    ASSERT_TRUE(TestSupport::WriteFile(folder + QStringLiteral("/Party.jpg"), "old preview"));
    m_prompt->clear();
    {
        // The inner block keeps the limit to this one save, so the files written further down are
        // not held to it. Both old files were put in place before it began.
        TestSupport::FileSizeLimit full(16);
        AnswerSaveDialog(folder + QStringLiteral("/Party.mrtt"));
        EXPECT_FALSE(Commands().SaveAsTemplate());
    }
    // The message list holds this error alone. The picked name already had its extension, so no
    // question about replacing came first. The error names the preview, which shows that the
    // failure was met there and that the old card was still left alone.
    EXPECT_EQ(m_prompt->texts(), QStringList{FileError::CannotSaveText(folder + QStringLiteral("/Party.jpg"),
                                                                       systemReason(EFBIG))});
    EXPECT_EQ(TestSupport::ReadFile(folder + QStringLiteral("/Party.mrtt")), QByteArray("old card"));
    EXPECT_EQ(TestSupport::ReadFile(folder + QStringLiteral("/Party.jpg")), QByteArray("old preview"));

    // The card and its preview are one set: a card that cannot be written
    // leaves the earlier preview too.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/Gift.mrtt")));
    ASSERT_TRUE(TestSupport::WriteFile(folder + QStringLiteral("/Gift.jpg"), "old preview"));
    m_prompt->clear();
    AnswerSaveDialog(folder + QStringLiteral("/Gift.mrtt"));
    EXPECT_FALSE(Commands().SaveAsTemplate());
    ASSERT_EQ(m_prompt->shown().size(), 1);
    EXPECT_EQ(m_prompt->shown()[0].icon, Prompt::Icon::Error);
    // Compared by its beginning, with an empty reason, so the test does not depend on which reason
    // is given for a folder in the way.
    EXPECT_TRUE(m_prompt->texts()[0].startsWith(
        FileError::CannotSaveText(folder + QStringLiteral("/Gift.mrtt"), QString())));
    EXPECT_EQ(TestSupport::ReadFile(folder + QStringLiteral("/Gift.jpg")), QByteArray("old preview"));
    // Nothing written part way is left beside them.
    EXPECT_EQ(
        QDir(folder).entryList(QDir::Files),
        (QStringList{QStringLiteral("Gift.jpg"), QStringLiteral("Party.jpg"), QStringLiteral("Party.mrtt")}));
}

TEST_F(ContentCommands, ATemplateNameWithALineBreakIsRefused)
{
    Start();
    const QString folder = TemplateLibrary::UserFolder();
    // A line feed in the middle, a carriage return at the very end and the Unicode line separator
    // U+2028: the check must go beyond "\n" and must not trim the name first.
    for (const QString& name :
         {QStringLiteral("Mom\nDad"), QStringLiteral("Mom\r"), QStringLiteral("Mom\u2028Dad")}) {
        SCOPED_TRACE(name.toStdString());
        m_prompt->clear();
        AnswerSaveDialog(folder + QLatin1Char('/') + name);
        EXPECT_FALSE(Commands().SaveAsTemplate());
        // ASSERT rather than EXPECT, because the next lines index the first message.
        ASSERT_EQ(m_prompt->shown().size(), 1);
        EXPECT_EQ(m_prompt->texts()[0], TemplateLibrary::InvalidNameText(folder + QLatin1Char('/') + name +
                                                                         QStringLiteral(".mrtt")));
        EXPECT_TRUE(
            m_prompt->texts()[0].startsWith(QStringLiteral("A template's name cannot hold a line break")));
        // SetUp gave this test a fresh data folder, so an empty listing means that no refused name
        // left a file behind.
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    }
    // A folder of the path may be named anyhow: only the template's own name counts.
    EXPECT_TRUE(TemplateLibrary::IsValidName(QStringLiteral("/odd\nfolder/Mom Dad.mrtt")));
    EXPECT_FALSE(TemplateLibrary::IsValidName(QStringLiteral("/cards/Mom\nDad.mrtt")));
}

TEST_F(ContentCommands, ChangeSizeMakesAPostcardOnlyWhenTheUserAgrees)
{
    Start();
    CQuindleDoc& card = Card();
    // One element on each of the four sections, so that the change of fold shows which pages keep
    // their content.
    for (int section : {1, 2, 3, 4}) {
        auto e = std::make_shared<CRectangle>(QPoint(50, 50), QPoint(150, 150));
        e->m_section = section;
        card.AddElement(e);
    }

    // No keeps the dialog open; Cancel then leaves the card as it was.
    PressPanelButton(CTabView::Button::ChangeSize, [&](QWidget& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("321"));
        Click(dialog, "1188");
        m_prompt->answerNext(Prompt::Answer::No);
        Click(dialog, "1");
        EXPECT_TRUE(dialog.isVisible());
        Click(dialog, "2");
    });
    // Just one question was asked, and the dialog's own Cancel added none. Choosing a size in the
    // dialog does not touch the card until the choice is accepted, hence the unchanged fold and
    // the clear modified flag.
    EXPECT_EQ(m_prompt->texts(), QStringList{CPubSizeDlg::kToPostcardQuestion});
    EXPECT_EQ(card.FoldType(), FoldQuarterSide);
    EXPECT_EQ(card.Elements().size(), 4);
    EXPECT_FALSE(card.IsModified());

    PressPanelButton(CTabView::Button::ChangeSize, [&](QWidget& dialog) {
        // No answer is queued this time: the prompt's default lets the change go through.
        Click(dialog, "1188");
        Click(dialog, "1"); // Yes
    });
    EXPECT_EQ(card.FoldType(), FoldPostcard);
    // A postcard section is twice the 425 x 550 section of the starting quarter fold in each
    // direction.
    EXPECT_EQ(card.SectionWidth(), 850);
    EXPECT_EQ(card.SectionHeight(), 1100);
    ASSERT_EQ(card.Elements().size(), 2); // the inside pages are gone, the back is section 2
    EXPECT_EQ(card.Elements()[0]->m_section, 1);
    EXPECT_EQ(card.Elements()[1]->m_section, 2);
    EXPECT_TRUE(card.IsModified());
}

TEST_F(ContentCommands, ACardThatLostItsLayoutIsToldSoAndAsksForItAtOnce)
{
    // A half fold whose file was cut short inside its card fields.
    CQuindleDoc made;
    made.SetSectionSize(550, 850);
    made.SetFoldType(FoldHalfSide);
    // The rectangle runs from 700 to 800 down the page. That fits a half-fold section 850 high but
    // lies below the end of a quarter-fold section, which is 550 high, so it would be off the page
    // if the lost layout were replaced by the starting one.
    auto low = std::make_shared<CRectangle>(QPoint(300, 700), QPoint(500, 800));
    low->m_section = 1;
    made.AddElement(low);
    const QString file = m_programFolder + QStringLiteral("/cut.mrtc");
    ASSERT_TRUE(CardFile::Write(file, made).done());
    QByteArray cut = TestSupport::ReadFile(file);
    // Cuts the end off a valid file. The elements still read back, as the check on the rectangle
    // below shows; what is lost is the layout.
    cut.chop(6);
    ASSERT_TRUE(TestSupport::WriteFile(file, cut));

    Start();
    m_prompt->clear();
    bool asked = false;
    // Set before the file is opened, because the size dialog comes up while OpenDocument is still
    // at work.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("321"));
        // The message came first, and the card's window is up behind the dialog.
        EXPECT_EQ(m_prompt->texts(),
                  QStringList{kUnexpectedErrorText + QStringLiteral("\n\n") + CardFile::kLayoutLostText});
        EXPECT_EQ(Frame().ActiveChild()->Document()->Title(), QStringLiteral("cut.mrtc"));
        Click(*dialog, "1126"); // Half-fold Side-flip, on the 8.5 x 11 sheet it shows
        Click(*dialog, "1");
        asked = true;
    });
    CQuindleDoc* card = Documents().OpenDocument(file);
    Settle();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(asked);
    EXPECT_EQ(card->FoldType(), FoldHalfSide);
    EXPECT_EQ(card->SectionWidth(), 550);
    EXPECT_EQ(card->SectionHeight(), 850);
    // The element lies where the half fold had it, on the page again.
    ASSERT_EQ(card->Elements().size(), 1);
    EXPECT_EQ(card->Elements()[0]->GetRect(), CardRect(300, 700, 500, 800));
    // The chosen layout is not in the file yet, so the card has to count as changed or closing it
    // would lose the choice.
    EXPECT_TRUE(card->IsModified());
    EXPECT_EQ(m_prompt->texts().size(), 1); // no question about a postcard, nothing more
}

TEST_F(ContentCommands, AGreetingGoesOnTheCurrentSectionAndAVerseOnFrontAndInside)
{
    // The greeting picture and the verses are put in the program folder before the dialogs look
    // for them.
    QDir().mkpath(m_programFolder + QStringLiteral("/Greetings"));
    QImage picture(1000, 800, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(m_programFolder + QStringLiteral("/Greetings/Thanks.png")));
    QFile verses(m_programFolder + QStringLiteral("/verse.dat"));
    ASSERT_TRUE(verses.open(QIODevice::WriteOnly));
    // A verse line holds the front text and the inside text, split at the bar; the line in
    // brackets above it is a heading and does not end up on the card.
    verses.write("[Birthday]\nHappy Birthday!|Have a wonderful year\n");
    verses.close();
    Start();
    CQuindleDoc& card = Card();

    PressPanelButton(CTabView::Button::Greeting, [](QWidget& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("299"));
        // Accepted without picking anything, so the dialog's starting choice is used; the folder
        // holds one picture.
        Click(dialog, "1");
    });
    ASSERT_EQ(card.Elements().size(), 1);
    const CardRect r = card.Elements()[0]->GetRect();
    // Centred in a 425 x 550 section, with 50 added on both axes. The picture's width is read from
    // the element, so this checks its place and not its scale. A width of 400 would give (425 -
    // 400) / 2 + 50 = 62, as the division drops the half.
    EXPECT_EQ(r.left, (425 - r.Width()) / 2 + 50);
    EXPECT_EQ(r.top, (550 - r.Height()) / 2 + 50);
    EXPECT_EQ(card.Selection().size(), 1);
    // The panel shows the picture's pages, and only as long as it is selected.
    auto* panel = qobject_cast<CModelessPropSheet*>(Frame().PropertiesBar()->Sheet());
    ASSERT_NE(panel, nullptr);
    // value(0) gives a null pointer for an empty list instead of stopping the test run, and the
    // cast makes both sides the same pointer type for the comparison.
    EXPECT_EQ(panel->ShownPages().value(0), static_cast<QWidget*>(panel->ImagePage()));

    PressPanelButton(CTabView::Button::Verse, [](QWidget& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("300"));
        Click(dialog, "1");
    });
    // The greeting plus two text elements, added in the order of the verse line: the front text
    // first, then the inside text on section 3.
    ASSERT_EQ(card.Elements().size(), 3);
    EXPECT_EQ(card.Elements()[1]->m_text, QStringLiteral("Happy Birthday!"));
    EXPECT_EQ(card.Elements()[2]->m_text, QStringLiteral("Have a wonderful year"));
    EXPECT_EQ(card.Elements()[2]->m_section, 3);
    // Unlike a greeting, a verse leaves nothing selected, so the panel goes back from the
    // picture's pages to its blank one.
    EXPECT_TRUE(card.Selection().isEmpty());
    EXPECT_EQ(panel->ShownPages(), QList<QWidget*>{panel->BlankPage()});

    // Cancel changes nothing.
    PressPanelButton(CTabView::Button::Greeting, [](QWidget& dialog) { Click(dialog, "2"); });
    EXPECT_EQ(card.Elements().size(), 3);
}
