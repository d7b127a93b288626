/*
 * Checks that the command wrappers stop exceptions and report failure by returning false, and that
 * message boxes can be answered by a script. A RecordingPrompt in scope receives what would be
 * shown, so no test waits for a user.
 */
#include "platform/CommandGuard.h"
#include "platform/RecordingPrompt.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(CommandGuard, AFailedCommandShowsTheErrorAndGoesOn)
{
    RecordingPrompt prompt;
    bool after = false;
    EXPECT_FALSE(RunGuarded([] { throw std::runtime_error("boom"); }));
    EXPECT_TRUE(RunGuarded([&] { after = true; }));
    EXPECT_TRUE(after);
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text,
              QStringLiteral("Unexpected Error occurred... \nPlease close and re-open the application and try again!"));
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::Icon::Error);
}

TEST(CommandGuard, SilentHandlersShowNothing)
{
    RecordingPrompt prompt;
    // An int is not a std::exception, so the wrapper has to catch every type.
    EXPECT_FALSE(RunSilently([] { throw 1; }));
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST(RecordingPrompt, AnswersFromItsScript)
{
    RecordingPrompt prompt;
    prompt.answerNext(Prompt::Answer::No);
    EXPECT_EQ(Prompt::ask(QStringLiteral("Overwrite?"), Prompt::Buttons::YesNo), Prompt::Answer::No);
    // The scripted No was used up by the first question; with nothing queued, a YesNo question
    // gets Yes.
    EXPECT_EQ(Prompt::ask(QStringLiteral("Again?"), Prompt::Buttons::YesNo), Prompt::Answer::Yes);
    EXPECT_EQ(prompt.texts(), (QStringList{QStringLiteral("Overwrite?"), QStringLiteral("Again?")}));
}
