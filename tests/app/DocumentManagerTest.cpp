/*
 * Takes cards through their life in DocumentManager: made new, opened, saved, recovered and
 * closed, with the recent file list that follows these steps. The user's part is scripted. A test
 * queues the prompt's answers and sets the paths the file choosers return before the call that
 * needs them, then checks which questions and suggestions were recorded. The card files are real
 * ones in a fresh folder, so a result can be compared byte for byte. The settings are renewed
 * before the recent list loads, because the list is kept in them.
 */
#include "app/DocumentManager.h"
#include "app/AutosaveRecord.h"
#include "app/RecentFileList.h"
#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "elements/CRectangle.h"
#include "platform/CommandGuard.h"
#include "platform/RecordingPrompt.h"
#include "platform/Settings.h"
#include "tests/common/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class DocumentManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::FreshSettings();
        m_folder = TestSupport::FreshFolder(QStringLiteral("documents"));
        m_recent.Load();
        // Both choosers note what they were offered and return the member's value at the time of
        // the call. Left empty, that value means the user cancelled.
        m_docs.SetFileDialogs(
            [this](const QString& folder) {
                m_openAsked << folder;
                return m_openAnswer;
            },
            [this](const QString& suggested) {
                m_saveAsked << suggested;
                return m_saveAnswer;
            });
        // The open chooser starts in this folder, and the name suggested for an untitled card is
        // placed in it.
        m_docs.SetStartFolder(m_folder);
    }
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QString path(const QString& name) const { return QDir(m_folder).filePath(name); }

    // A card with two rectangles, written to `name`.
    QString writeCard(const QString& name)
    {
        CQuindleDoc doc;
        doc.AddElement(std::make_shared<CRectangle>(QPoint(60, 60), QPoint(160, 120)));
        doc.AddElement(std::make_shared<CRectangle>(QPoint(70, 80), QPoint(200, 300)));
        // EXPECT_TRUE, because the ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(CardFile::Write(path(name), doc).done());
        return path(name);
    }

    QByteArray bytes(const QString& file) const
    {
        QFile f(file);
        // A file that cannot be opened gives the same empty array as an empty one, so a test that
        // relies on the content has to check that it is not empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    RecordingPrompt m_prompt;
    QString m_folder;
    RecentFileList m_recent;
    // Takes m_recent in its constructor, so it must be declared after it.
    DocumentManager m_docs{m_recent};
    QStringList m_openAsked, m_saveAsked;
    QString m_openAnswer, m_saveAnswer;
};

} // namespace

TEST_F(DocumentManagerTest, NewCardsAreNumberedMirthdocAndBlank)
{
    CQuindleDoc* first = m_docs.NewDocument();
    CQuindleDoc* second = m_docs.NewDocument();
    EXPECT_EQ(first->Title(), QStringLiteral("Mirthdoc1"));
    EXPECT_EQ(second->Title(), QStringLiteral("Mirthdoc2"));
    m_docs.CloseDocument(first);
    // Numbers are not used twice in a run.
    EXPECT_EQ(m_docs.NewDocument()->Title(), QStringLiteral("Mirthdoc3"));

    EXPECT_EQ(second->SectionWidth(), 425);
    EXPECT_EQ(second->SectionHeight(), 550);
    EXPECT_EQ(second->FoldType(), 0);
    EXPECT_EQ(second->m_currentSection, 1);
    EXPECT_TRUE(second->Elements().isEmpty());
    // A fresh card counts as unmodified, so closing it raises no save question, and having no path
    // is what sends its first Save to the chooser.
    EXPECT_FALSE(second->IsModified());
    EXPECT_TRUE(second->PathName().isEmpty());
}

// SaveModified's result means that the caller may go on, not that the card was saved: No returns
// true with nothing written, while Cancel returns false, and so does Yes when the chooser is then
// cancelled.
TEST_F(DocumentManagerTest, TheSaveQuestionAndItsAnswers)
{
    CQuindleDoc* doc = m_docs.NewDocument();
    EXPECT_TRUE(m_docs.SaveModified(*doc)); // unmodified: nothing asked
    EXPECT_TRUE(m_prompt.shown().isEmpty());

    doc->SetModifiedFlag(true);
    m_prompt.answerNext(Prompt::Answer::Cancel);
    EXPECT_FALSE(m_docs.SaveModified(*doc));
    ASSERT_EQ(m_prompt.shown().size(), 1);
    EXPECT_EQ(m_prompt.shown()[0].text, QStringLiteral("Save changes to Mirthdoc1?"));
    EXPECT_EQ(m_prompt.shown()[0].buttons, Prompt::Buttons::YesNoCancel);

    // No leaves the card marked as modified, so the same card can be asked about again below.
    m_prompt.answerNext(Prompt::Answer::No);
    EXPECT_TRUE(m_docs.SaveModified(*doc));
    EXPECT_TRUE(m_saveAsked.isEmpty());

    // Yes on an untitled card goes through Save As; cancelling that keeps the card.
    m_prompt.answerNext(Prompt::Answer::Yes);
    EXPECT_FALSE(m_docs.SaveModified(*doc));
    // The suggestion is made of the start folder, the card's title and the extension.
    EXPECT_EQ(m_saveAsked, QStringList{path(QStringLiteral("Mirthdoc1.mrtc"))});

    m_saveAnswer = path(QStringLiteral("Greeting")); // the extension is added
    m_prompt.answerNext(Prompt::Answer::Yes);
    EXPECT_TRUE(m_docs.SaveModified(*doc));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Greeting.mrtc"))));
    EXPECT_EQ(doc->Title(), QStringLiteral("Greeting.mrtc"));
    EXPECT_FALSE(doc->IsModified());

    // A card with a file is named by its path.
    doc->SetModifiedFlag(true);
    // Drops the earlier questions, so texts() holds just the one asked next.
    m_prompt.clear();
    m_prompt.answerNext(Prompt::Answer::Cancel);
    m_docs.SaveModified(*doc);
    EXPECT_EQ(
        m_prompt.texts(),
        QStringList{QStringLiteral("Save changes to %1?").arg(QDir::toNativeSeparators(doc->PathName()))});
}

TEST_F(DocumentManagerTest, SavingWritesTheCardAndAFailureKeepsTheOldFile)
{
    CQuindleDoc* doc = m_docs.NewDocument();
    doc->AddElement(std::make_shared<CRectangle>(QPoint(60, 60), QPoint(160, 120)));
    m_saveAnswer = path(QStringLiteral("card.mrtc"));
    ASSERT_TRUE(m_docs.Save(*doc));
    // Kept to show at the end that the failed save left the file alone. The second save writes the
    // same card, so the bytes stay equal to these.
    const QByteArray first = bytes(m_saveAnswer);
    EXPECT_FALSE(first.isEmpty());

    CQuindleDoc back;
    EXPECT_TRUE(CardFile::Read(m_saveAnswer, back).done());
    EXPECT_EQ(back.Elements().size(), 1);

    // Save again goes straight to the file.
    m_saveAsked.clear();
    doc->SetModifiedFlag(true);
    EXPECT_TRUE(m_docs.Save(*doc));
    EXPECT_TRUE(m_saveAsked.isEmpty());

    // A folder that cannot take the file: the message, the card stays modified.
    doc->SetModifiedFlag(true);
    // Saving does not create missing folders, so this path makes the write fail.
    m_saveAnswer = path(QStringLiteral("missing/folder/card.mrtc"));
    EXPECT_FALSE(m_docs.SaveAs(*doc));
    // The system's reason on a line of its own.
    EXPECT_EQ(m_prompt.texts(),
              QStringList{kUnexpectedErrorText + QStringLiteral("\nNo such file or directory")});
    EXPECT_TRUE(doc->IsModified());
    // The card takes its new path only once the write has succeeded. After a failure it still
    // belongs to card.mrtc, and the next Save goes there.
    EXPECT_EQ(doc->PathName(), path(QStringLiteral("card.mrtc")));
    EXPECT_EQ(bytes(path(QStringLiteral("card.mrtc"))), first);
}

TEST_F(DocumentManagerTest, OpeningACard)
{
    const QString file = writeCard(QStringLiteral("two.mrtc"));
    m_openAnswer = file;
    CQuindleDoc* doc = m_docs.OpenWithDialog();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(m_openAsked, QStringList{m_folder});
    EXPECT_EQ(doc->Title(), QStringLiteral("two.mrtc"));
    EXPECT_EQ(doc->Elements().size(), 2);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(m_prompt.shown().isEmpty());

    // The same file again only brings the open card forward.
    int activated = 0;
    QObject::connect(&m_docs, &DocumentManager::documentActivated, [&](CQuindleDoc* d) {
        EXPECT_EQ(d, doc);
        ++activated;
    });
    // The "/./" spells the same file differently, so the open card must be found by the file it
    // stands for, not by comparing strings. A second document on one file would let two cards
    // overwrite each other.
    EXPECT_EQ(m_docs.OpenDocument(m_folder + QStringLiteral("/./two.mrtc")), doc);
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(m_docs.Documents().size(), 1);
}

TEST_F(DocumentManagerTest, ADamagedCardOpensUntitledAndModifiedAndSavingNeverOverwritesIt)
{
    const QString file = writeCard(QStringLiteral("damaged.mrtc"));
    QByteArray damaged = bytes(file);
    damaged.chop(40); // the second rectangle and the card's fields are gone
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(damaged);
    }
    QList<CQuindleDoc*> laidOut;
    // Runs inside OpenDocument, so the order of the steps is checked in here: the card is added
    // and the message shown before the layout is asked for.
    m_docs.SetLayoutLostStep([&](CQuindleDoc& card) {
        // The card is open (its window up) when the user is asked.
        EXPECT_TRUE(m_docs.Documents().contains(&card));
        EXPECT_EQ(m_prompt.texts().size(), 1);
        laidOut << &card;
    });
    CQuindleDoc* doc = m_docs.OpenDocument(file);
    ASSERT_NE(doc, nullptr);
    // The reader's message, which says the layout is gone, and the layout
    // asked for.
    EXPECT_EQ(m_prompt.texts(),
              QStringList{kUnexpectedErrorText + QStringLiteral("\n\n") + CardFile::kLayoutLostText});
    EXPECT_EQ(laidOut, QList<CQuindleDoc*>{doc});
    // The card was written with two rectangles; what the reader got before the cut is kept.
    EXPECT_EQ(doc->Elements().size(), 1);
    EXPECT_TRUE(doc->IsModified());
    // Without a path Save cannot go straight back to the damaged file, and the modified flag makes
    // sure that closing the card asks first.
    EXPECT_TRUE(doc->PathName().isEmpty());
    EXPECT_EQ(doc->Title(), QStringLiteral("damaged.mrtc"));
    EXPECT_TRUE(m_recent.Files().isEmpty());

    // Save asks for a name; cancelled, the damaged file is as it was.
    m_saveAnswer.clear();
    EXPECT_FALSE(m_docs.Save(*doc));
    EXPECT_EQ(m_saveAsked.size(), 1);
    EXPECT_EQ(bytes(file), damaged);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(DocumentManagerTest, OnlyACardThatLostItsLayoutHasItChosenAgain)
{
    int asked = 0;
    m_docs.SetLayoutLostStep([&](CQuindleDoc&) { ++asked; });
    const QString whole = writeCard(QStringLiteral("whole.mrtc"));
    ASSERT_NE(m_docs.OpenDocument(whole), nullptr);
    EXPECT_EQ(asked, 0);

    // A recovery copy cut short is asked about as a card file is.
    const QString copy = path(QStringLiteral("copy.mrtc"));
    QByteArray cut = bytes(whole);
    cut.chop(12);
    ASSERT_TRUE(TestSupport::WriteFile(copy, cut));
    AutosaveRecord record;
    // The record has a title but no original path, as for a card that had not been saved yet.
    record.title = QStringLiteral("Mirthdoc1");
    ASSERT_NE(m_docs.OpenRecovered(copy, record), nullptr);
    EXPECT_EQ(asked, 1);

    // A file that is no card at all has no layout to lose.
    const QString text = path(QStringLiteral("notes.mrtc"));
    ASSERT_TRUE(
        TestSupport::WriteFile(text, QByteArray("Dear Anna,\nhappy birthday to you, and many more!\n")));
    // Removes the message about the cut copy, so the check below sees the one for the text file
    // alone.
    m_prompt.clear();
    // A file with no card in it still opens a document, unlike one that cannot be read at all. The
    // message comes without the line about the lost layout, and asked stays at 1.
    ASSERT_NE(m_docs.OpenDocument(text), nullptr);
    EXPECT_EQ(m_prompt.texts(), QStringList{kUnexpectedErrorText});
    EXPECT_EQ(asked, 1);
}

TEST_F(DocumentManagerTest, ACardThatCannotBeOpenedOpensNothing)
{
    const QString missing = path(QStringLiteral("gone.mrtc"));
    // Put on the list first, so that its removal after the failed opening can be seen.
    m_recent.Add(missing);
    int added = 0;
    QObject::connect(&m_docs, &DocumentManager::documentAdded, [&] { ++added; });
    EXPECT_EQ(m_docs.OpenDocument(missing), nullptr);
    EXPECT_EQ(added, 0);
    EXPECT_TRUE(m_docs.Documents().isEmpty());
    ASSERT_EQ(m_prompt.shown().size(), 1);
    EXPECT_EQ(m_prompt.shown()[0].text,
              DocumentManager::CannotOpenText(missing, QStringLiteral("No such file or directory")));
    EXPECT_TRUE(m_prompt.shown()[0].text.contains(QDir::toNativeSeparators(missing)));
    EXPECT_EQ(m_prompt.shown()[0].icon, Prompt::Icon::Error);
    // A recent entry that no longer opens leaves the list.
    EXPECT_TRUE(m_recent.Files().isEmpty());
}

TEST_F(DocumentManagerTest, TheRecentFilesNewestFirstFourAtMost)
{
    QStringList files;
    // Five files for a list of four: a.mrtc, opened first, drops off the end.
    for (const char* n : {"a.mrtc", "b.mrtc", "c.mrtc", "d.mrtc", "e.mrtc"})
        files << writeCard(QString::fromLatin1(n));
    for (const QString& f : files)
        ASSERT_NE(m_docs.OpenDocument(f), nullptr);
    EXPECT_EQ(m_recent.Files(), (QStringList{files[4], files[3], files[2], files[1]}));

    // Opening one again moves it to the top; saving under a new name adds it.
    m_docs.CloseAll();
    ASSERT_NE(m_docs.OpenDocument(files[2]), nullptr);
    EXPECT_EQ(m_recent.Files(), (QStringList{files[2], files[4], files[3], files[1]}));
    CQuindleDoc* doc = m_docs.NewDocument();
    m_saveAnswer = path(QStringLiteral("new.mrtc"));
    ASSERT_TRUE(m_docs.SaveAs(*doc));
    // The new name pushes files[1] out, again leaving four.
    EXPECT_EQ(m_recent.Files(), (QStringList{m_saveAnswer, files[2], files[4], files[3]}));

    // The list is in the settings: a new run reads it back.
    RecentFileList again;
    // Nothing told m_recent to store itself, so the list must reach the settings as it changes.
    again.Load();
    EXPECT_EQ(again.Files(), m_recent.Files());
    EXPECT_EQ(Settings::RecentFiles(), m_recent.Files());
}

TEST(RecentFileList, MenuTexts)
{
    TestSupport::FreshSettings();
    RecentFileList list;
    list.Add(QStringLiteral("/home/user/cards/Tom & Ann.mrtc"));
    // The position counts from 1 and serves as the access key. The ampersand of the file name is
    // doubled, as a single one would be taken for an access key and not shown.
    EXPECT_EQ(list.MenuText(0), QStringLiteral("&1 /home/user/cards/Tom && Ann.mrtc"));
    // A position past the end gives an empty text.
    EXPECT_EQ(list.MenuText(1), QString());
    const QString deep = QStringLiteral("/home/user/a/very/deep/folder/of/cards/birthday.mrtc");
    // This path has 52 characters and is shortened to its first folder, an ellipsis and the file
    // name, while the 31 characters of the path above stay whole.
    EXPECT_EQ(RecentFileList::Abbreviate(deep), QStringLiteral("/home/.../birthday.mrtc"));
    // The file name alone has 65 characters. It is not cut, however long; the folders are dropped
    // instead.
    EXPECT_EQ(RecentFileList::Abbreviate(QStringLiteral("/x/") + QString(60, 'n') + QStringLiteral(".mrtc")),
              QString(60, 'n') + QStringLiteral(".mrtc"));
}

TEST_F(DocumentManagerTest, SaveAllModifiedStopsAtTheFirstCancel)
{
    CQuindleDoc* a = m_docs.NewDocument();
    CQuindleDoc* b = m_docs.NewDocument();
    CQuindleDoc* c = m_docs.NewDocument();
    a->SetModifiedFlag(true);
    b->SetModifiedFlag(true);
    c->SetModifiedFlag(true);
    // The answers are used in the order they are queued: No for the first card, which lets the
    // round go on, and Cancel for the second, so the third is not asked about.
    m_prompt.answerNext(Prompt::Answer::No);
    m_prompt.answerNext(Prompt::Answer::Cancel);
    EXPECT_FALSE(m_docs.SaveAllModified());
    EXPECT_EQ(m_prompt.texts(), (QStringList{"Save changes to Mirthdoc1?", "Save changes to Mirthdoc2?"}));
    // SaveAllModified only asks and saves. The card answered with No stays open too, so a
    // cancelled exit loses nothing.
    EXPECT_EQ(m_docs.Documents().size(), 3);
}
