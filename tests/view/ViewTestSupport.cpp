/*
 * Drives a real view from tests with synthetic mouse and key events. A test has to call MakeView
 * or MakeViewAsIs first, because the mouse, key and command helpers all reach through the view
 * created there. Mouse helpers take card points, turn them into pixels with Px and send them to
 * the viewport, while keys go to the view itself.
 */
#include "ViewTestSupport.h"

#include "../common/TestSupport.h"
#include "platform/CommandIds.h"

#include <QApplication>
#include <QClipboard>

void ViewTest::SetUp()
{
    TestSupport::FreshSettings();
    QApplication::clipboard()->clear();
}

void ViewTest::TearDown()
{
    view.reset();
}

void ViewTest::MakeView(float zoom, QSize size)
{
    MakeViewAsIs(size);
    struct Level
    {
        float zoom;
        int id;
    };
    const Level levels[] = {{0.25f, Cmd::Zoom25}, {0.5f, Cmd::Zoom50},  {0.75f, Cmd::Zoom75},
                            {1.0f, Cmd::Zoom100}, {1.5f, Cmd::Zoom150}, {2.0f, Cmd::Zoom200},
                            {3.0f, Cmd::Zoom300}};
    for (const Level& l : levels) {
        if (l.zoom == zoom)
            view->OnCommand(l.id);
    }
    // A zoom outside the table sends no command, so this then holds only if the view already
    // opened at that zoom. A failure here ends MakeView, not the test that called it.
    ASSERT_EQ(view->Zoom(), zoom);
}

void ViewTest::MakeViewAsIs(QSize size)
{
    view = std::make_unique<CQuindleView>(doc);
    view->SetHost(&host);
    options = new OptionsCommand(*view);
    // Commands the view hands to its host come back through Run, so they reach the same targets as
    // commands a test runs directly.
    host.execute = [this](int id) { Run(id); };
    view->resize(size);
    view->show();
    QApplication::setActiveWindow(view.get());
    view->setFocus();
}

void ViewTest::Click(QPoint card, Qt::KeyboardModifiers mods)
{
    QTest::mouseClick(Surface(), Qt::LeftButton, mods, Px(card));
}

void ViewTest::Press(QPoint card, Qt::KeyboardModifiers mods)
{
    QTest::mousePress(Surface(), Qt::LeftButton, mods, Px(card));
}

void ViewTest::MoveTo(QPoint card)
{
    QTest::mouseMove(Surface(), Px(card));
}

void ViewTest::Release(QPoint card, Qt::KeyboardModifiers mods)
{
    QTest::mouseRelease(Surface(), Qt::LeftButton, mods, Px(card));
}

void ViewTest::Drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods)
{
    Press(from, mods);
    MoveTo((from + to) / 2);
    MoveTo(to);
    Release(to, mods);
}

void ViewTest::DoubleClick(QPoint card)
{
    Click(card);
    QTest::mouseDClick(Surface(), Qt::LeftButton, {}, Px(card));
    QTest::mouseRelease(Surface(), Qt::LeftButton, {}, Px(card));
}

void ViewTest::Key(Qt::Key key, Qt::KeyboardModifiers mods)
{
    QTest::keyClick(view.get(), key, mods);
}

void ViewTest::Select(const QList<ElementPtr>& elements)
{
    // The element added last is the first selected.
    doc.ClearSelection();
    for (const ElementPtr& e : elements)
        doc.Select(e);
}

CommandTarget::State ViewTest::StateOf(int id)
{
    CommandTarget::State state;
    // Same order as Run: the first target that answers decides the state.
    if (view->OnUpdateCommand(id, state) || options->OnUpdateCommand(id, state) ||
        view->DocumentTarget().OnUpdateCommand(id, state))
        return state;
    state.enabled = false; // nobody answers: the route disables it
    return state;
}
