// A new card starts in the new-card dialog: at the program's start and on
// File > New.
#include "AppFixture.h"

#include "dialogs/CNewCardDlg.h"
#include "dialogs/NewCardChooser.h"
#include "document/CardFile.h"
#include "document/CardLayout.h"
#include "document/TemplateLibrary.h"
#include "elements/CRectangle.h"
#include "platform/CommandIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTimer>

namespace {

// Answers the new-card question from a script.
class ScriptedChooser : public NewCardChooser
{
public:
    // Installed for as long as the object lives, so a test has to declare it before Start, which
    // already asks for the first card.
    ScriptedChooser() { Install(this); }
    ~ScriptedChooser() override { Install(nullptr); }

    // Returns at once without showing a dialog, and notes the call and the parent for the test to
    // check.
    std::optional<NewCardChoice> Choose(QWidget* parent) override
    {
        ++asked;
        parentGiven = parent;
        return answer;
    }

    // Left empty, it answers as Cancel does.
    std::optional<NewCardChoice> answer;
    int asked = 0;
    QWidget* parentGiven = nullptr;
};

class NewCardFlow : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The user's templates folder of this test alone.
        m_dataHome = qgetenv("XDG_DATA_HOME");
        // Has to be set before UserFolder is asked for, since the template is to be written below
        // this folder. The old value was saved just before and goes back in TearDown.
        qputenv("XDG_DATA_HOME", TestSupport::FreshFolder(QStringLiteral("newcard-flow-data")).toUtf8());
        ASSERT_TRUE(QDir().mkpath(TemplateLibrary::UserFolder()));
        m_template = TemplateLibrary::UserFolder() + QStringLiteral("/Birthday.mrtt");
        CQuindleDoc model;
        model.AddElement(std::make_shared<CRectangle>(QPoint(50, 50), QPoint(150, 150)));
        // A colour unlike a blank card's white, so a test can tell whether the template's
        // background arrived.
        model.m_background[0] = 0xFF112233;
        ASSERT_TRUE(CardFile::Write(m_template, model).done());
    }
    void TearDown() override
    {
        // The program is torn down first, while the environment is still the one it ran with.
        AppFixture::TearDown();
        qputenv("XDG_DATA_HOME", m_dataHome);
    }

    // Needs at least one open card, as constFirst must not be called on an empty list.
    CQuindleDoc& FirstCard() const { return *Documents().Documents().constFirst(); }

    QByteArray m_dataHome;
    QString m_template;
};

} // namespace

TEST_F(NewCardFlow, TheChosenTemplateFitsTheChosenLayout)
{
    ScriptedChooser chooser;
    chooser.answer = NewCardChoice{m_template, FoldHalfSide, QSize(850, 1100)};
    Start();
    EXPECT_EQ(chooser.asked, 1);
    EXPECT_EQ(chooser.parentGiven, &Frame());
    const CQuindleDoc& doc = FirstCard();
    EXPECT_EQ(doc.m_templatePath, m_template);
    EXPECT_EQ(doc.FoldType(), FoldHalfSide);
    // The 850 by 1100 sheet is halved along its long side: 1100 / 2 = 550 wide, with the full 850
    // as height.
    EXPECT_EQ(doc.SectionWidth(), 550);
    EXPECT_EQ(doc.SectionHeight(), 850);
    ASSERT_EQ(doc.Elements().size(), 1);
    // From a quarter sheet of 425 by 550, the width grows by 550 / 425 = 1.294 and the height by
    // 850 / 550 = 1.545. The sides of 100 become 129 and 154 with the fractions dropped, which
    // gives 50 + 129 = 179 and 50 + 154 = 204.
    EXPECT_EQ(doc.Elements()[0]->GetRect(), CardRect(50, 50, 179, 204)); // scaled about (50, 50)
    EXPECT_EQ(doc.m_background[0], 0xFF112233u);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.PathName().isEmpty()); // the template's file is not the card's

    // File > New asks again; Cancel gives the blank card.
    chooser.answer.reset();
    Action(Cmd::FileNew)->trigger();
    Settle();
    EXPECT_EQ(chooser.asked, 2);
    ASSERT_EQ(Documents().Documents().size(), 2);
    const CQuindleDoc& blank = *Documents().Documents().last();
    EXPECT_TRUE(blank.Elements().isEmpty());
    EXPECT_EQ(blank.SectionWidth(), 425);
    EXPECT_EQ(blank.FoldType(), FoldQuarterSide);
    EXPECT_FALSE(blank.IsModified());
    // Cancel is an ordinary answer and brings up no message.
    EXPECT_TRUE(m_prompt->shown().isEmpty());
}

TEST_F(NewCardFlow, ATemplateThatWentAwayIsReportedAndTheCardStartsBlank)
{
    ScriptedChooser chooser;
    chooser.answer = NewCardChoice{m_template, FoldPostcard, QSize(600, 800)};
    // Removed after the answer was set, as if the file vanished between the choice and the
    // loading.
    ASSERT_TRUE(QFile::remove(m_template));
    Start();
    ASSERT_EQ(m_prompt->shown().size(), 1);
    EXPECT_EQ(m_prompt->shown()[0].icon, Prompt::Icon::Error);
    EXPECT_TRUE(m_prompt->texts()[0].contains(QDir::toNativeSeparators(m_template)));
    EXPECT_TRUE(FirstCard().Elements().isEmpty());
    // 425 and not the 600 asked for: the chosen layout is dropped along with the template.
    EXPECT_EQ(FirstCard().SectionWidth(), 425);
}

TEST_F(NewCardFlow, ATemplateDamagedSinceTheDialogIsSaidOnceAndTheCardStartsBlank)
{
    ScriptedChooser chooser;
    chooser.answer = NewCardChoice{m_template, FoldPostcard, QSize(600, 800)};
    QByteArray bytes = TestSupport::ReadFile(m_template);
    // The literals are split because "\x053" would be read as one longer hex escape. The new text
    // is as long as the old one, so the length byte 5 stays right and nothing after it moves.
    bytes.replace(QByteArray("\x05"
                             "3.0.0"),
                  QByteArray("\x05"
                             "2.0.0"));
    // Cutting off the last 20 bytes makes the file end too early.
    ASSERT_TRUE(TestSupport::WriteFile(m_template, bytes.left(bytes.size() - 20)));
    Start();
    EXPECT_EQ(m_prompt->texts(), QStringList{TemplateLibrary::DamagedText(m_template)});
    EXPECT_TRUE(FirstCard().Elements().isEmpty());
    EXPECT_TRUE(FirstCard().m_templatePath.isEmpty());
    EXPECT_FALSE(FirstCard().IsModified());
    // White again: nothing read before the damage was found may stay on the card, neither the path
    // nor the background.
    EXPECT_EQ(FirstCard().m_background[0], 0xFFFFFFFFu);
}

TEST_F(NewCardFlow, OpeningACardAsksNothing)
{
    ScriptedChooser chooser;
    CommandLine open;
    // Filled in by hand, so the template file is opened as a card would be, without going through
    // Parse.
    open.action = CommandLine::Action::OpenCard;
    open.card = m_template;
    Start(open);
    EXPECT_EQ(chooser.asked, 0);
    EXPECT_EQ(FirstCard().Elements().size(), 1);
}

TEST_F(NewCardFlow, TheRealDialogThroughItsControls)
{
    NewCardDialogChooser dialogChooser;
    NewCardChooser::Install(&dialogChooser);
    bool driven = false;
    // Queued before Start, because the dialog blocks in its own modal loop and this has to run
    // inside that loop.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        // A failed ASSERT leaves only this lambda, not the test; driven then stays false and is
        // checked after Start.
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("301"));
        auto* templates = dialog->findChild<QListWidget*>(QStringLiteral("1127"));
        ASSERT_TRUE(templates);
        // Ours, among whatever templates ship.
        const QList<QListWidgetItem*> ours =
            templates->findItems(QStringLiteral("Birthday"), Qt::MatchExactly);
        ASSERT_EQ(ours.size(), 1);
        templates->setCurrentItem(ours[0]);
        dialog->findChild<QListWidget*>(QStringLiteral("1132"))->setCurrentRow(1); // letter
        dialog->findChild<QAbstractButton*>(QStringLiteral("1188"))->click();      // postcard
        // Has to come last: it closes the dialog with the choices made above and lets Start go on.
        dialog->findChild<QAbstractButton*>(QStringLiteral("1"))->click();
        driven = true;
    });
    Start();
    // Uninstalled by hand before dialogChooser goes out of scope, so no pointer to it is left
    // behind.
    NewCardChooser::Install(nullptr);
    EXPECT_TRUE(driven);
    const CQuindleDoc& doc = FirstCard();
    EXPECT_EQ(doc.FoldType(), FoldPostcard);
    // A postcard is not folded, so its section is the whole letter sheet, 850 by 1100.
    EXPECT_EQ(doc.SectionWidth(), 850);
    EXPECT_EQ(doc.SectionHeight(), 1100);
    EXPECT_EQ(doc.Elements().size(), 1);
}
