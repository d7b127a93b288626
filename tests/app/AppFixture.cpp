/*
 * Runs the whole application inside a test, with fresh settings and a recovery folder of its own.
 * SetUp prepares these before a test calls Start, and TearDown closes the application without save
 * questions. The AppCards helpers make and count card contents and answer the modal recovery
 * dialog.
 */
#include "AppFixture.h"

#include "app/Autosaver.h"
#include "app/CommandActions.h"
#include "dialogs/RecoveryDialog.h"
#include "document/CardEdit.h"
#include "document/CardFile.h"
#include "elements/CRectangle.h"
#include "tests/common/TestSupport.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

void AppFixture::SetUp()
{
    TestSupport::FreshSettings();
    // Every test keeps its recovery copies apart: what one leaves is never
    // offered to another.
    Autosaver::UseRootForTesting(TestSupport::FreshFolder(
        QStringLiteral("autosave-") +
        QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())));
    m_prompt = std::make_unique<RecordingPrompt>();
}

void AppFixture::TearDown()
{
    if (m_app && m_app->MainFrame()) {
        // Leave without questions.
        for (CQuindleDoc* doc : Documents().Documents())
            doc->SetModifiedFlag(false);
    }
    // The application goes first and its deferred deletions are run while the prompt still exists;
    // the prompt is released last.
    m_app.reset();
    Settle();
    m_prompt.reset();
}

// A failed ASSERT leaves only this function, so the calling test runs on unless it checks for the
// failure itself.
void AppFixture::Start(const CommandLine& command)
{
    m_app = std::make_unique<CQuindleApp>();
    ASSERT_TRUE(m_app->InitInstance(command));
    Settle();
}

QAction* AppFixture::Action(int id) const
{
    return Frame().Actions().Shared(id);
}

// processEvents alone does not carry out deleteLater requests, so they are sent explicitly. The
// rounds repeat because handling one event can post another.
void AppFixture::Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

namespace AppCards {

void Edit(CQuindleDoc& doc)
{
    CardEdit edit(doc);
    doc.AddElement(std::make_shared<CRectangle>(QPoint(70, 70), QPoint(170, 140)));
    edit.Commit();
}

// Gives -1 for a card that cannot be read, which keeps it apart from a readable card with 0
// elements.
int ElementsIn(const QString& card)
{
    RecordingPrompt quiet;
    CQuindleDoc doc;
    return CardFile::Read(card, doc).done() ? int(doc.Elements().size()) : -1;
}

QString WriteTwoShapeCard(const QString& path)
{
    CQuindleDoc card;
    card.AddElement(std::make_shared<CRectangle>(QPoint(60, 60), QPoint(160, 120)));
    card.AddElement(std::make_shared<CRectangle>(QPoint(90, 90), QPoint(260, 220)));
    EXPECT_TRUE(CardFile::Write(path, card).done());
    return path;
}

// Call this before the step that opens the dialog, since that step blocks. The timer tries again
// every 50 ms until the dialog is the active modal window. The lambda copies the pointers, not
// what they point to, so listed and button must outlive the answer.
void AnswerRecoveryDialog(const char* button, QStringList* listed, QList<int> untick)
{
    QTimer::singleShot(50, [=] {
        auto* dialog = qobject_cast<RecoveryDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            AnswerRecoveryDialog(button, listed, untick);
            return;
        }
        auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("recoveryList"));
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = list->topLevelItem(i);
            *listed << row->text(0) + QLatin1Char('|') + row->text(1) + QLatin1Char('|') +
                           (row->text(2).isEmpty() ? QStringLiteral("no time") : QStringLiteral("time"));
        }
        // The numbers are row positions from 0 and must exist in the list. Rows are recorded
        // before this, and the button is clicked last because that may close the dialog.
        for (int i : untick)
            list->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        dialog->findChild<QPushButton*>(QLatin1String(button))->click();
    });
}

} // namespace AppCards
