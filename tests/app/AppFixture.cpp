#include "AppFixture.h"

#include "app/Autosaver.h"
#include "app/CommandActions.h"
#include "document/CardEdit.h"
#include "document/CardFile.h"
#include "elements/CRectangle.h"
#include "tests/common/TestSupport.h"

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
    m_app.reset();
    Settle();
    m_prompt.reset();
}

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

int ElementsIn(const QString& card)
{
    RecordingPrompt quiet;
    CQuindleDoc doc;
    return CardFile::Read(card, doc).done() ? int(doc.Elements().size()) : -1;
}

} // namespace AppCards
