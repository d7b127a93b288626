#pragma once

#include "app/CMainFrame.h"
#include "app/CQuindleApp.h"
#include "app/CommandLine.h"
#include "app/DocumentManager.h"
#include "app/RecentFileList.h"
#include "document/CQuindleDoc.h"
#include "platform/RecordingPrompt.h"
#include "tests/common/TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>
#include <memory>

// Cards as the tests of the running program make and read them.
namespace AppCards {

// An editing change as the view makes one: a rectangle added, one undo step.
void Edit(CQuindleDoc& doc);
// The elements of the card file at `card`, or -1 when it cannot be read.
int ElementsIn(const QString& card);
// Writes a card of two rectangles to `path`; gives `path`.
QString WriteTwoShapeCard(const QString& path);
// Answers the recovery dialog once it shows: notes each row it lists as
// "title|file|time" ("no time" where it shows none), unticks the rows
// `untick` and presses `button` (the object name of "Recover", "Later", ...).
void AnswerRecoveryDialog(const char* button, QStringList* listed, QList<int> untick = {});

} // namespace AppCards

// A started program: the main window shown with its first, new card. Every
// test gets fresh settings and a recording prompt.
class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program as the command line says.
    void Start(const CommandLine& command = CommandLine());

    CMainFrame& Frame() const { return *m_app->MainFrame(); }
    DocumentManager& Documents() const { return m_app->Documents(); }
    // The action of a command in the main menus and toolbars.
    QAction* Action(int id) const;
    // Runs what is waiting: deferred deletes and scheduled refreshes.
    static void Settle();

    std::unique_ptr<RecordingPrompt> m_prompt;
    std::unique_ptr<CQuindleApp> m_app;
};
