// A card whose file another program changed while it was open: Save asks
// before it replaces that file.
#include "app/AutosaveRecord.h"
#include "app/DocumentManager.h"
#include "app/RecentFileList.h"
#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "elements/CRectangle.h"
#include "platform/RecordingPrompt.h"
#include "tests/common/SampleCards.h"
#include "tests/common/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Another program writes the file: other bytes, and a time the card has not seen.
void changeBehindTheCardsBack(const QString& path)
{
    QFile file(path);
    // ASSERT_TRUE returns from this helper alone on failure, which is why the helper must be void.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("written by another program");
    file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime);
}

class ChangedOnDisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings are emptied before m_recent.Load() further down, because the recent list is
        // read from them.
        TestSupport::FreshSettings();
        // The folder carries the running test's name, so two tests of this fixture do not work on
        // the same card.mrtc.
        m_folder = TestSupport::FreshFolder(
            QStringLiteral("changed-") +
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        m_recent.Load();
        // An empty path from a chooser counts as cancelled. The save chooser reads m_saveAnswer
        // when it is called, so a test may set it any time before Save.
        m_docs.SetFileDialogs([](const QString&) { return QString(); },
                              [this](const QString& suggested) {
                                  m_saveAsked << suggested;
                                  return m_saveAnswer;
                              });
        m_path = QDir(m_folder).filePath(QStringLiteral("card.mrtc"));
        // Needs m_path, so it comes last.
        writeCard();
    }

    void writeCard()
    {
        CQuindleDoc card;
        card.AddElement(std::make_shared<CRectangle>(QPoint(60, 60), QPoint(160, 120)));
        ASSERT_TRUE(CardFile::Write(m_path, card).done());
    }
    // No event loop runs in these tests, so deleteLater requests still waiting are carried out
    // here.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The open card, changed by the user.
    CQuindleDoc& openAndEdit()
    {
        CQuindleDoc* doc = m_docs.OpenDocument(m_path);
        EXPECT_NE(doc, nullptr);
        // The file holds one rectangle and the open card now holds two, so comparing bytes
        // afterwards shows whether Save really wrote.
        doc->AddElement(std::make_shared<CRectangle>(QPoint(80, 80), QPoint(300, 300)));
        doc->SetModifiedFlag(true);
        return *doc;
    }

    QString m_folder;
    QString m_path;
    RecordingPrompt m_prompt;
    RecentFileList m_recent;
    // Built from m_recent, so it must stay declared after it: members are constructed in the order
    // of declaration.
    DocumentManager m_docs{m_recent};
    QStringList m_saveAsked;
    QString m_saveAnswer;
};

} // namespace

TEST_F(ChangedOnDisk, AFileNobodyElseTouchedIsSavedWithoutAQuestion)
{
    CQuindleDoc& doc = openAndEdit();
    ASSERT_TRUE(m_docs.Save(doc));
    // Saved twice: the card's own write is not someone else's change.
    doc.SetModifiedFlag(true);
    ASSERT_TRUE(m_docs.Save(doc));
    EXPECT_TRUE(m_prompt.texts().isEmpty());
    EXPECT_EQ(TestSupport::ReadFile(m_path), SampleCards::CardBytes(doc));
}

TEST_F(ChangedOnDisk, SaveAsksBeforeReplacingAFileAnotherProgramChanged)
{
    struct Case
    {
        const char* name;
        Prompt::Answer answer;
        bool saved;    // Save's result
        bool replaced; // the card's file holds the card
        bool savedElsewhere;
    };
    // Save returns true for No as well, since the card did reach a file. Cancel is the one answer
    // that leaves it modified.
    const Case cases[] = {
        {"yes replaces the file", Prompt::Answer::Yes, true, true, false},
        {"no saves under another name", Prompt::Answer::No, true, false, true},
        {"cancel saves nothing", Prompt::Answer::Cancel, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompt.clear();
        m_saveAsked.clear();
        // Set in the Yes and Cancel cases too, so that a Save As nobody wanted would leave a file
        // to be noticed.
        m_saveAnswer = QDir(m_folder).filePath(QStringLiteral("elsewhere.mrtc"));
        // The No case creates this file. Left in place, it would make the Cancel case after it
        // fail its exists() check.
        QFile::remove(m_saveAnswer);
        writeCard();
        CQuindleDoc& doc = openAndEdit();
        changeBehindTheCardsBack(m_path);
        const QByteArray theirs = TestSupport::ReadFile(m_path);

        // Built before Save, because answering No gives the card another path.
        const QString question = DocumentManager::ChangedOnDiskText(doc.PathName());
        m_prompt.answerNext(c.answer);
        EXPECT_EQ(m_docs.Save(doc), c.saved);
        ASSERT_EQ(m_prompt.texts(), QStringList{question});
        EXPECT_EQ(m_prompt.shown().first().buttons, Prompt::Buttons::YesNoCancel);
        EXPECT_EQ(TestSupport::ReadFile(m_path), c.replaced ? SampleCards::CardBytes(doc) : theirs);
        EXPECT_EQ(m_saveAsked.size(), c.savedElsewhere ? 1 : 0);
        EXPECT_EQ(QFile::exists(m_saveAnswer), c.savedElsewhere);
        EXPECT_EQ(doc.IsModified(), !c.saved);
        // An open card would merely be brought forward by the next OpenDocument, not read from the
        // file again. The reference doc must not be used after this.
        m_docs.CloseDocument(&doc);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ChangedOnDisk, AFileThatWentAwayIsWrittenAgainWithoutAQuestion)
{
    CQuindleDoc& doc = openAndEdit();
    // With the file gone there is nothing of anyone else's to lose, so Save has no reason to ask.
    ASSERT_TRUE(QFile::remove(m_path));
    ASSERT_TRUE(m_docs.Save(doc));
    EXPECT_TRUE(m_prompt.texts().isEmpty());
    EXPECT_EQ(TestSupport::ReadFile(m_path), SampleCards::CardBytes(doc));
}

TEST_F(ChangedOnDisk, ARecoveredCardKnowsItsFileAsTheCrashedRunKnewIt)
{
    // The copy's record says what the file looked like when the card last
    // read it; the file has changed since.
    AutosaveRecord record;
    record.title = QStringLiteral("card.mrtc");
    record.originalPath = m_path;
    // The stamp and the copy are both taken before the file changes. Taken afterwards, the stamp
    // would match the foreign file and Save would not ask.
    record.originalModified = DocumentManager::FileStamp::Of(m_path).modified;
    record.originalSize = DocumentManager::FileStamp::Of(m_path).size;
    const QString copy = QDir(m_folder).filePath(QStringLiteral("copy.mrtc"));
    ASSERT_TRUE(QFile::copy(m_path, copy));
    changeBehindTheCardsBack(m_path);

    CQuindleDoc* doc = m_docs.OpenRecovered(copy, record);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsModified());
    // The recovered card belongs to the original path, not to the copy it was read from. QFileInfo
    // compares the files, not the spelling of the paths.
    EXPECT_EQ(QFileInfo(doc->PathName()), QFileInfo(m_path));
    m_prompt.answerNext(Prompt::Answer::Cancel);
    EXPECT_FALSE(m_docs.Save(*doc));
    EXPECT_EQ(m_prompt.texts(), QStringList{DocumentManager::ChangedOnDiskText(doc->PathName())});
}
