// Sharing and checking a card from the running program: the web page
// commands, sending in e-mail and the spell check.
#include "AppFixture.h"
#include "TestSupport.h"

#include "app/CChildFrame.h"
#include "commands/SharingCommands.h"
#include "commands/SpellCheckCommand.h"
#include "dialogs/CEmailOptionDlg.h"
#include "dialogs/CSpellCheckDlg.h"
#include "dialogs/controls/CLabel.h"
#include "document/CardFile.h"
#include "elements/CText.h"
#include "export/EmailNaming.h"
#include "export/PictureWriter.h"
#include "export/WebPage.h"
#include "platform/CommandIds.h"
#include "platform/MailHandOff.h"
#include "platform/SavePath.h"
#include "view/CQuindleView.h"
#include "view/TypingSpellChecker.h"
#include <QCheckBox>
#include <QComboBox>
#include <QImageReader>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <algorithm>

#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The fold of the card the program starts with.
constexpr int kQuarterFold = 0;

// Scripts the dialogs of the sharing commands, so that a triggered action runs to its end with
// nobody at the screen. A test calls Start() first, because the accessors go through the active
// card window; then it sets the answers, triggers the action and looks at files, prompts and card.
class Sharing : public AppFixture
{
protected:
    // Takes the first target in the window's list that casts to T. A missing one throws, so the
    // test fails here and not on a null pointer.
    template <class T> T& Target() const
    {
        for (CommandTarget* t : Frame().ActiveChild()->ViewTargets()) {
            if (auto* s = dynamic_cast<T*>(t))
                return *s;
        }
        throw std::logic_error("no such command target on the card window");
    }
    SharingCommands& Commands() const { return Target<SharingCommands>(); }
    CQuindleDoc& Card() const { return *Frame().ActiveChild()->Document(); }

    // The save dialog answers `path`, and records where it started.
    void ChooseInSaveDialog(const QString& path)
    {
        // The lambda holds `path` by value because it runs after this call has returned, when an
        // action is triggered. An empty path plays a cancelled dialog. Starts are appended for
        // each dialog, while the filters show the latest one only.
        Commands().SetSaveDialog(
            [this, path](QWidget*, const QString& start, const QStringList& filters, int) {
                m_dialogStarts << start;
                m_dialogFilters = filters;
                return SaveFileDialog::Choice{path, 1};
            });
    }

    QStringList m_dialogStarts;
    QStringList m_dialogFilters;
};

} // namespace

// Runs both commands with the same folder and typed name. The first round keeps the bytes of its
// page and the second is compared with them, so the two commands have to write identical pages.
TEST_F(Sharing, BothWebPageCommandsWriteThePageAndSayWhatToUpload)
{
    Start();
    const QString folder = TestSupport::FreshFolder(QStringLiteral("sharing-web-page"));
    SavePath::SetLast(folder);
    QByteArray first;
    for (int id : {Cmd::SaveAsWebPage, Cmd::SaveImagesPerSection}) {
        SCOPED_TRACE(id);
        // Without this, files of the first command would be counted for the second and could bring
        // up a question about replacing them.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        m_prompt->clear();
        // A name that ends in .txt keeps that ending and gets .html after it: party.txt becomes
        // party.txt.html.
        ChooseInSaveDialog(folder + QStringLiteral("/party.txt"));
        Action(id)->trigger();
        const QString page = folder + QStringLiteral("/party.txt.html");
        EXPECT_EQ(m_prompt->texts(), QStringList{WebPage::CreatedText(page, kQuarterFold)});
        EXPECT_EQ(m_prompt->shown().value(0).icon, Prompt::Icon::None);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 5);
        if (first.isEmpty())
            first = TestSupport::ReadFile(page);
        EXPECT_EQ(TestSupport::ReadFile(page), first);
        EXPECT_EQ(m_dialogFilters, QStringList{QStringLiteral("html file(*.html)")});
        // The next save dialog starts where this one ended.
        EXPECT_EQ(SavePath::Last(), folder + QStringLiteral("/party.txt"));
    }
    // Only the first start is the folder itself; by the second round the last path is the
    // party.txt chosen in the first.
    EXPECT_EQ(m_dialogStarts.value(0), folder);
}

// The command asks about a picture of the page that is there before it
// writes anything; a picture kept stays as it was and the page is made.
TEST_F(Sharing, AWebPageAsksAboutAPictureThatIsThereAndKeepsItOnNo)
{
    Start();
    const QString folder = TestSupport::FreshFolder(QStringLiteral("sharing-web-page-kept"));
    const QString mine = folder + QStringLiteral("/party2.jpg");
    EXPECT_TRUE(TestSupport::WriteFile(mine, "mine"));
    m_prompt->clear();
    // A name that already ends in .html is taken as it is, and the pictures are named after the
    // part before the ending: party1.jpg, party2.jpg.
    ChooseInSaveDialog(folder + QStringLiteral("/party.html"));
    m_prompt->answerNext(Prompt::Answer::No);
    Action(Cmd::SaveAsWebPage)->trigger();
    const QString page = folder + QStringLiteral("/party.html");
    EXPECT_EQ(m_prompt->texts(), (QStringList{PictureWriter::OverwriteQuestion(mine),
                                              WebPage::CreatedText(page, kQuarterFold)}));
    EXPECT_EQ(TestSupport::ReadFile(mine), QByteArray("mine"));
    EXPECT_TRUE(QFileInfo::exists(page));
    // The No holds for the one picture only: party1.jpg is still written, as a real JPEG.
    EXPECT_EQ(QImageReader(folder + QStringLiteral("/party1.jpg")).format(), QByteArray("jpeg"));
}

TEST_F(Sharing, CancellingTheWebPageDialogWritesNothing)
{
    Start();
    SavePath::SetLast(QStringLiteral("/somewhere"));
    ChooseInSaveDialog(QString());
    Action(Cmd::SaveAsWebPage)->trigger();
    EXPECT_TRUE(m_prompt->texts().isEmpty());
    EXPECT_EQ(SavePath::Last(), QStringLiteral("/somewhere"));
}

TEST_F(Sharing, CheckSpellingPutsEachUnknownWordToTheUserInTheDialog)
{
    Start();
    auto text = std::make_shared<CText>(QPoint(60, 60), QPoint(300, 200));
    text->m_text = QStringLiteral("Helo wrold");
    Card().AddElement(text);
    Frame().RefreshCommands();
    ASSERT_TRUE(Action(Cmd::CheckSpelling)->isEnabled());

    QStringList asked;
    // Called for each unknown word in place of a dialog that waits for the user. "Helo" has Hello
    // among its suggestions, so that row is chosen and button 1199 puts it into the text; "wrold"
    // has not, and button 1149 moves on with the word unchanged.
    Target<SpellCheckCommand>().SetDialogRunner([&](CSpellCheckDlg& dialog) {
        dialog.show();
        asked << dialog.findChild<CLabel*>(QStringLiteral("1201"))->Text();
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("1198"));
        const QList<QListWidgetItem*> hello = list->findItems(QStringLiteral("Hello"), Qt::MatchExactly);
        if (!hello.isEmpty()) {
            list->setCurrentItem(hello.first());
            dialog.findChild<QPushButton*>(QStringLiteral("1199"))->click();
        } else {
            dialog.findChild<QPushButton*>(QStringLiteral("1149"))->click();
        }
        return dialog.result();
    });
    Action(Cmd::CheckSpelling)->trigger();
    EXPECT_EQ(asked, (QStringList{"Helo", "wrold"}));
    EXPECT_EQ(text->m_text, QStringLiteral("Hello wrold"));
    EXPECT_TRUE(Card().IsModified());
    EXPECT_EQ(m_prompt->texts(), QStringList{CardSpellCheck::kCompletedText});
}

// A name and a misspelling in a text on the page shown: the dialog opens
// beside the text, clear of it and on the screen, and Enter leaves the name
// and takes the dictionary's best suggestion for the misspelling.
TEST_F(Sharing, CheckSpellingAsksBesideTheTextAndEnterKeepsTheName)
{
    Start();
    auto text = std::make_shared<CText>(QPoint(60, 60), QPoint(300, 200));
    text->m_text = QStringLiteral("Dear Zoë, a wonderfull day");
    Card().AddElement(text);
    auto* view = Frame().ActiveChild()->findChild<CQuindleView*>();
    ASSERT_NE(view, nullptr);
    const CardRect bounds = text->DrawnBounds();
    const QRect onView = QRect(view->CardToScreen(QPoint(bounds.left, bounds.top)),
                               view->CardToScreen(QPoint(bounds.right, bounds.bottom)))
                             .normalized();
    // Moved to global coordinates, because the dialog's frameGeometry() is given in them too.
    const QRect onScreen(view->viewport()->mapToGlobal(onView.topLeft()), onView.size());

    QStringList asked;
    Target<SpellCheckCommand>().SetDialogRunner([&](CSpellCheckDlg& dialog) {
        dialog.show();
        const QString word = dialog.findChild<CLabel*>(QStringLiteral("1201"))->Text();
        asked << word;
        const QRect placed = dialog.frameGeometry();
        EXPECT_FALSE(placed.intersects(onScreen)) << word.toStdString();
        // Beside it: the gap on the side it stands is small.
        const int gap = std::max({placed.left() - onScreen.right(), onScreen.left() - placed.right(),
                                  placed.top() - onScreen.bottom(), onScreen.top() - placed.bottom()});
        EXPECT_LE(gap, 40) << word.toStdString();
        EXPECT_TRUE(dialog.screen()->availableGeometry().contains(placed)) << word.toStdString();
        // Enter, on whatever holds the keyboard in the dialog.
        QWidget* keys = dialog.focusWidget();
        // focusWidget() is null while no child has the focus; the key then goes to the dialog
        // itself.
        QTest::keyClick(keys ? keys : &dialog, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible()) << word.toStdString();
        return dialog.result();
    });
    Action(Cmd::CheckSpelling)->trigger();
    EXPECT_EQ(asked, (QStringList{"Zoë", "wonderfull"}));
    EXPECT_EQ(text->m_text, QStringLiteral("Dear Zoë, a wonderful day"));
}

namespace {

// The e-mail command with a stand-in mail program and an answered dialog.
class Email : public Sharing
{
protected:
    void SetUp() override
    {
        Sharing::SetUp();
        // A cache of this test's own: other test programs clean theirs at start.
        qputenv("XDG_CACHE_HOME", TestSupport::FreshFolder(QStringLiteral("email-cache")).toLocal8Bit());
        MailHandOff::SetLauncherForTesting([this](const QString& program, const QStringList& arguments) {
            // Program and arguments go into one flat list, so xdg-email with --attach and a file
            // gives three entries.
            m_started << program << arguments;
            // Looked at during the call itself: the picture has to be on disk when the mail
            // program starts, not merely afterwards.
            if (arguments.size() == 2)
                m_attachmentThere = QFileInfo::exists(arguments[1]);
            return m_mailProgram;
        });
    }
    void TearDown() override
    {
        // The launcher's lambda points to this fixture, so it is removed before the fixture goes
        // away.
        MailHandOff::SetLauncherForTesting(nullptr);
        Sharing::TearDown();
    }

    // Answers the e-mail options with `name`, and `sendLater`.
    void AnswerOptions(const QString& name, bool sendLater, int pages = 0)
    {
        // The values are copied, since the lambda runs only when the command opens its options.
        // `pages` is an index into the page list; accept() sets the result that is handed back to
        // the command.
        Commands().SetDialogRunner([=](QDialog& dialog) {
            dialog.findChild<QComboBox*>(QStringLiteral("1130"))->setCurrentIndex(pages);
            if (sendLater)
                dialog.findChild<QCheckBox*>(QStringLiteral("1184"))->setChecked(true);
            dialog.findChild<QLineEdit*>(QStringLiteral("1131"))->setText(name);
            dialog.accept();
            return dialog.result();
        });
    }

    QStringList m_started;
    bool m_attachmentThere = false;
    // What the launcher reports to the command; false plays a machine without a mail program.
    bool m_mailProgram = true;
};

} // namespace

TEST_F(Email, ThePictureGoesToTheMailProgramAndTheCardStaysAsItWas)
{
    Start();
    const QString folder = TestSupport::FreshFolder(QStringLiteral("email-card"));
    const QString cardPath = folder + QStringLiteral("/party.mrtc");
    ASSERT_TRUE(CardFile::Write(cardPath, Card()).done());
    Card().SetPathName(cardPath);
    // Marked as changed after it was written, so that a send which saved the card or cleared the
    // flag would show in the checks below.
    Card().SetModifiedFlag(true);
    Frame().RefreshCommands();
    ASSERT_TRUE(Action(Cmd::FileSendMail)->isEnabled());

    AnswerOptions(QStringLiteral("Happy Birthday"), false);
    Action(Cmd::FileSendMail)->trigger();
    ASSERT_EQ(m_started.size(), 3);
    const QString picture = m_started[2];
    EXPECT_EQ(m_started.mid(0, 2), (QStringList{"xdg-email", "--attach"}));
    EXPECT_EQ(QFileInfo(picture).fileName(), QStringLiteral("Happy Birthday.png"));
    // The inner call gives the folder of the picture and the outer one its parent, so the picture
    // lies in a folder of its own below AttachmentFolder().
    EXPECT_EQ(QFileInfo(QFileInfo(picture).absolutePath()).absolutePath(), MailHandOff::AttachmentFolder());
    EXPECT_TRUE(m_attachmentThere);
    // Kept for the mail program, which reads it later.
    QImageReader reader(picture);
    EXPECT_EQ(reader.format(), QByteArray("png"));
    // Index 0 of the page list gives a picture two sections wide and two high; the front page in
    // the next test is one section.
    EXPECT_EQ(reader.size(), QSize(2 * Card().SectionWidth(), 2 * Card().SectionHeight()));
    EXPECT_EQ(Card().PathName(), cardPath);
    EXPECT_TRUE(Card().IsModified());
    EXPECT_TRUE(m_prompt->texts().isEmpty()) << m_prompt->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(Email, SendLaterOnlySavesThePicture)
{
    Start();
    const QString folder = TestSupport::FreshFolder(QStringLiteral("email-later"));
    // A name with a folder in it is used as the path, and .png is added to it.
    AnswerOptions(folder + QStringLiteral("/for later"), true, 2); // the front page
    Action(Cmd::FileSendMail)->trigger();
    EXPECT_TRUE(m_started.isEmpty());
    QImageReader reader(folder + QStringLiteral("/for later.png"));
    EXPECT_EQ(reader.format(), QByteArray("png"));
    EXPECT_EQ(reader.size(), QSize(Card().SectionWidth(), Card().SectionHeight()));
    EXPECT_FALSE(Card().IsModified());
}

TEST_F(Email, WithoutAMailProgramThePictureCanBeSavedInstead)
{
    Start();
    m_mailProgram = false;
    const QString folder = TestSupport::FreshFolder(QStringLiteral("email-no-program"));
    ChooseInSaveDialog(folder + QStringLiteral("/card"));
    AnswerOptions(QStringLiteral("Missing You"), false);
    // Yes leads on to the save dialog, whose answer is set above. Both must be in place before the
    // trigger, as the command asks while it runs.
    m_prompt->answerNext(Prompt::Answer::Yes);
    Action(Cmd::FileSendMail)->trigger();
    EXPECT_EQ(m_prompt->texts(), QStringList{SharingCommands::kNoMailProgramText});
    EXPECT_EQ(QImageReader(folder + QStringLiteral("/card.png")).format(), QByteArray("png"));
    EXPECT_EQ(m_dialogFilters, EmailNaming::SaveFilters());
    // The picture for the mail program that did not come is gone.
    EXPECT_TRUE(
        QDir(MailHandOff::AttachmentFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(Email, CancellingTheOptionsSendsNothing)
{
    Start();
    Commands().SetDialogRunner([](QDialog& dialog) {
        dialog.reject();
        return dialog.result();
    });
    Action(Cmd::FileSendMail)->trigger();
    EXPECT_TRUE(m_started.isEmpty());
    EXPECT_TRUE(m_prompt->texts().isEmpty());
}

TEST_F(Email, ATypedSendLaterPathIsNotReplacedUnasked)
{
    Start();
    const QString folder = TestSupport::FreshFolder(QStringLiteral("email-typed"));
    const QString mine = folder + QStringLiteral("/mine.png");
    QFile file(mine);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("my own picture");
    file.close();
    // The path already ends in .png and gets no second ending, so the question names exactly this
    // file.
    AnswerOptions(mine, true);
    m_prompt->answerNext(Prompt::Answer::No);
    Action(Cmd::FileSendMail)->trigger();
    EXPECT_EQ(m_prompt->texts(), QStringList{PictureWriter::OverwriteQuestion(mine)});
    EXPECT_EQ(TestSupport::ReadFile(mine), QByteArray("my own picture"));
    EXPECT_TRUE(m_started.isEmpty());
}

TEST_F(Sharing, AWordAddedToTheDictionaryIsTheUsersAndTheEditorTakesItToo)
{
    // A data folder of this test's own for the user's dictionary.
    qputenv("XDG_DATA_HOME", TestSupport::FreshFolder(QStringLiteral("spelling-data")).toLocal8Bit());
    Start();
    auto text = std::make_shared<CText>(QPoint(60, 60), QPoint(300, 200));
    // The unknown word stands twice, yet the dialog may come only once: after the first is added,
    // the second is known.
    text->m_text = QStringLiteral("Quindlet and Quindlet");
    Card().AddElement(text);
    TypingSpellChecker::SetEnabled(true);
    TypingSpellChecker& typing = TypingSpellChecker::Instance();
    // Connected before IsReady() is asked, so that no signal in between is lost. The checker is a
    // shared instance and may be ready already; then there is nothing to wait for.
    QSignalSpy ready(&typing, &TypingSpellChecker::ready);
    if (!typing.IsReady()) {
        ASSERT_TRUE(ready.wait(20000));
    }
    ASSERT_FALSE(typing.Accepts(QStringLiteral("Quindlet")));

    int asked = 0;
    Target<SpellCheckCommand>().SetDialogRunner([&](CSpellCheckDlg& dialog) {
        ++asked;
        dialog.show();
        dialog.findChild<QPushButton*>(QStringLiteral("1202"))->click();
        return dialog.result();
    });
    ready.clear();
    Action(Cmd::CheckSpelling)->trigger();
    EXPECT_EQ(asked, 1);
    QFile user(CardSpellCheck::UserDictionaryPath());
    ASSERT_TRUE(user.open(QIODevice::ReadOnly));
    // The whole file is a line break, the word, a tab and 100; the word is stored once.
    EXPECT_EQ(user.readAll(), QByteArray("\nQuindlet\t100"));
    // wait() counts only a signal that arrives while it waits, so the checker has to report its
    // new state after the command has returned.
    ASSERT_TRUE(ready.wait(20000));
    EXPECT_TRUE(typing.Accepts(QStringLiteral("Quindlet")));
}
