// Sharing and checking a card from the running program: the web page
// commands and the spell check.
#include "AppFixture.h"

#include "app/CChildFrame.h"
#include "dialogs/CSpellCheckDlg.h"
#include "dialogs/controls/CLabel.h"
#include "elements/CText.h"
#include "export/WebPage.h"
#include "platform/CommandIds.h"
#include "platform/SavePath.h"
#include "view/SharingCommands.h"
#include "view/SpellCheckCommand.h"

#include <QListWidget>
#include <QPushButton>

#include <QDir>
#include <QFile>

namespace {

class Sharing : public AppFixture
{
protected:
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

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(Sharing, BothWebPageCommandsWriteThePageAndSayWhatToUpload)
{
    Start();
    const QString folder = TestSupport::FreshFolder(QStringLiteral("sharing-web-page"));
    SavePath::SetLast(folder);
    QByteArray first;
    for (int id : {Cmd::SaveAsWebPage, Cmd::SaveImagesPerSection}) {
        SCOPED_TRACE(id);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        m_prompt->clear();
        ChooseInSaveDialog(folder + QStringLiteral("/party.txt"));
        Action(id)->trigger();
        const QString page = folder + QStringLiteral("/party.txt.html");
        EXPECT_EQ(m_prompt->texts(), QStringList{WebPage::CreatedText(page)});
        EXPECT_EQ(m_prompt->shown().value(0).icon, Prompt::Icon::None);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 5);
        if (first.isEmpty())
            first = readFile(page);
        EXPECT_EQ(readFile(page), first);
        EXPECT_EQ(m_dialogFilters, QStringList{QStringLiteral("html file(*.html)")});
        // The next save dialog starts where this one ended.
        EXPECT_EQ(SavePath::Last(), folder + QStringLiteral("/party.txt"));
    }
    EXPECT_EQ(m_dialogStarts.value(0), folder);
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
    Card().m_elements.append(text);
    Frame().RefreshCommands();
    ASSERT_TRUE(Action(Cmd::CheckSpelling)->isEnabled());

    QStringList asked;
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
