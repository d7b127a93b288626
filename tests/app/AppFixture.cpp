#include "AppFixture.h"

#include "app/CommandActions.h"
#include "tests/common/TestSupport.h"

void AppFixture::SetUp()
{
    TestSupport::FreshSettings();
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
