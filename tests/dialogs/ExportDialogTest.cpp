#include "../common/TestSupport.h"
#include "commands/PrintExportCommands.h"
#include "dialogs/CPDFOptionsDlg.h"
#include "dialogs/controls/CLabel.h"
#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "platform/CommandIds.h"
#include "platform/RecordingPrompt.h"
#include "platform/SavePath.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

template <class T> T* child(QWidget& w, const char* name)
{
    return w.findChild<T*>(QString::fromLatin1(name));
}

} // namespace

TEST(ExportDialog, OpensWith300AndAnEmptyName)
{
    CPDFOptionsDlg dialog(QStringLiteral("jpg"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("PDF Options"));
    EXPECT_EQ(child<QComboBox>(dialog, "1130")->currentText(), QStringLiteral("300"));
    EXPECT_EQ(child<QComboBox>(dialog, "1130")->count(), 6);
    EXPECT_TRUE(child<QLineEdit>(dialog, "1131")->text().isEmpty());
}

TEST(ExportDialog, BrowseStartsInTheLastFolderAndPreselectsByKind)
{
    const QString folder = TestSupport::FreshFolder(QStringLiteral("browse-start-dialog"));
    for (const char* kind : {"jpg", "pdf"}) {
        SavePath::SetLast(folder);
        CPDFOptionsDlg dialog(QString::fromLatin1(kind));
        dialog.SetCardTitle(QStringLiteral("Party.mrtc"));
        QString start;
        int preselected = 0;
        dialog.SetBrowseFunction([&](QWidget*, const QString& s, int filter) {
            start = s;
            preselected = filter;
            return std::pair<QString, int>(QStringLiteral("/cards/party.xyz"), 5);
        });
        QTest::mouseClick(child<QPushButton>(dialog, "1138"), Qt::LeftButton);
        EXPECT_EQ(preselected, QLatin1String(kind) == QLatin1String("pdf") ? 1 : 3);
        EXPECT_EQ(child<QLineEdit>(dialog, "1131")->text(), QStringLiteral("/cards/party.xyz.png"));
        EXPECT_EQ(start, folder + QStringLiteral("/Party"));
        EXPECT_EQ(SavePath::Last(), QStringLiteral("/cards/party.xyz"));
    }
}

TEST(ExportDialog, OkNeedsANameAndWarnsAboveThreeHundred)
{
    RecordingPrompt prompt;
    CPDFOptionsDlg dialog(QStringLiteral("pdf"));
    dialog.show();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(prompt.texts(), QStringList{CPDFOptionsDlg::kNoFileNameText});

    child<QLineEdit>(dialog, "1131")->setText(QStringLiteral("  /cards/party  "));
    child<QComboBox>(dialog, "1130")->setCurrentIndex(3); // 400 dpi
    prompt.answerNext(Prompt::Answer::No);
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompt.texts().last(), CPDFOptionsDlg::kSlowExportText);

    dialog.accept(); // the script is empty: Yes
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Factor(), 4.0f);
    EXPECT_EQ(dialog.Choice().fileName, QStringLiteral("/cards/party.pdf"));
    EXPECT_FALSE(dialog.Choice().pictureOutput);
}

TEST(ExportDialog, HelpLabelsExplain)
{
    RecordingPrompt prompt;
    CPDFOptionsDlg dialog(QStringLiteral("jpg"));
    dialog.show();
    QTest::mouseClick(child<CLabel>(dialog, "1196"), Qt::LeftButton);
    QTest::mouseClick(child<CLabel>(dialog, "1197"), Qt::LeftButton);
    ASSERT_EQ(prompt.shown().size(), 2);
    EXPECT_TRUE(
        prompt.texts()[0].startsWith(QStringLiteral("You can export your card as an image or pdf file.")));
    EXPECT_TRUE(prompt.texts()[1].startsWith(QStringLiteral("DPI (dots per inch)\n=====")));
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::Icon::Information);
}

TEST(ExportDialog, TheImageCommandWritesTheSheetsChosen)
{
    RecordingPrompt prompt;
    const QString folder = TestSupport::FreshFolder(QStringLiteral("export-command"));
    CQuindleDoc doc;
    doc.SetFoldType(FoldHalfSide);
    QWidget parent;
    PrintExportCommands commands(doc, &parent, nullptr);
    CommandTarget::State state;
    ASSERT_TRUE(commands.OnUpdateCommand(Cmd::SaveAsImage, state));
    EXPECT_TRUE(state.enabled);

    // Fill in the dialog once it is up, as a user would.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CPDFOptionsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        child<QLineEdit>(*dialog, "1131")->setText(folder + QStringLiteral("/card.png"));
        child<QComboBox>(*dialog, "1130")->setCurrentIndex(0);
        dialog->accept();
    });
    EXPECT_TRUE(commands.OnCommand(Cmd::SaveAsImage));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/card1.png")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/card2.png")));
    EXPECT_TRUE(prompt.texts().last().startsWith(QStringLiteral("Successfully exported as images at:\n")));
}
