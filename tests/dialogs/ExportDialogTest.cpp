/*
 * Takes the export dialog, the export commands and the overwrite questions from the first click to
 * the files on disk. A command blocks while its modal dialog is open, so the tests first queue a
 * zero timer that finds the dialog, fills it in and accepts it, and then call the command.
 * RecordingPrompt supplies the queued answers and keeps the messages, whose order shows whether a
 * question came before the writing. Tests that write files work in a folder of their own, so their
 * file checks stand alone.
 */
#include "../common/SampleCards.h"
#include "../common/TestSupport.h"
#include "commands/ExportQuestions.h"
#include "commands/PrintExportCommands.h"
#include "dialogs/CPDFOptionsDlg.h"
#include "dialogs/controls/CLabel.h"
#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "export/CardExport.h"
#include "export/PdfExport.h"
#include "export/PictureWriter.h"
#include "platform/CommandIds.h"
#include "platform/RecordingPrompt.h"
#include "platform/SavePath.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Finds a control by its id as text; gives null if the name or the type does not match.
template <class T> T* child(QWidget& w, const char* name)
{
    return w.findChild<T*>(QString::fromLatin1(name));
}

} // namespace

TEST(ExportDialog, OpensWith300AndAnEmptyNameTitledForItsExport)
{
    // The kind given to the constructor decides the title.
    EXPECT_EQ(CPDFOptionsDlg(QStringLiteral("pdf")).windowTitle(), QStringLiteral("PDF Options"));
    CPDFOptionsDlg dialog(QStringLiteral("jpg"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Export Picture Options"));
    EXPECT_EQ(child<QComboBox>(dialog, "1130")->currentText(), QStringLiteral("300"));
    EXPECT_EQ(child<QComboBox>(dialog, "1130")->count(), 6);
    EXPECT_TRUE(child<QLineEdit>(dialog, "1131")->text().isEmpty());
}

TEST(ExportDialog, BrowseStartsInTheLastFolderAndPreselectsByKind)
{
    const QString folder = TestSupport::FreshFolder(QStringLiteral("browse-start-dialog"));
    for (const char* kind : {"jpg", "pdf"}) {
        // Set again in each round, because browsing replaces the last path with the chosen one, as
        // the end of the loop checks.
        SavePath::SetLast(folder);
        CPDFOptionsDlg dialog(QString::fromLatin1(kind));
        // The card's title becomes the suggested file name without its extension: Party.mrtc gives
        // Party in the last folder.
        dialog.SetCardTitle(QStringLiteral("Party.mrtc"));
        QString start;
        int preselected = 0;
        // Stands in for the file dialog: it notes what it was offered and answers with an unknown
        // extension and filter 5.
        dialog.SetBrowseFunction([&](QWidget*, const QString& s, int filter) {
            start = s;
            preselected = filter;
            return std::pair<QString, int>(QStringLiteral("/cards/party.xyz"), 5);
        });
        QTest::mouseClick(child<QPushButton>(dialog, "1138"), Qt::LeftButton);
        // Filter 1 is preselected for a pdf and 3 for a picture.
        EXPECT_EQ(preselected, QLatin1String(kind) == QLatin1String("pdf") ? 1 : 3);
        // Filter 5 adds .png after the unknown extension, and does so in the pdf round too: the
        // filter picked counts, not the kind the dialog was opened for.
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
    // The name is still empty, so accept() shows the message and leaves the dialog open.
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(prompt.texts(), QStringList{CPDFOptionsDlg::kNoFileNameText});

    child<QLineEdit>(dialog, "1131")->setText(QStringLiteral("  /cards/party  "));
    child<QComboBox>(dialog, "1130")->setCurrentIndex(3); // 400 dpi
    // Answering No to the warning returns to the dialog with nothing exported, so the resolution
    // can still be changed.
    prompt.answerNext(Prompt::Answer::No);
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompt.texts().last(), CPDFOptionsDlg::kSlowExportText);

    dialog.accept(); // the script is empty: Yes
    EXPECT_FALSE(dialog.isVisible());
    // The factor is the resolution in hundreds: 400 dots per inch gives 4.0.
    EXPECT_EQ(dialog.Factor(), 4.0f);
    // The blanks around the typed name are gone and the missing extension has been added.
    EXPECT_EQ(dialog.Choice().fileName, QStringLiteral("/cards/party.pdf"));
    EXPECT_FALSE(dialog.Choice().pictureOutput);
}

TEST(ExportDialog, HelpLabelsExplain)
{
    RecordingPrompt prompt;
    CPDFOptionsDlg dialog(QStringLiteral("jpg"));
    dialog.show();
    // The two help labels answer a click with one message each, so the order of the clicks is the
    // order of the texts below.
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
    // This fold gives two sheets, which is why two files are expected from one name.
    doc.SetFoldType(FoldHalfSide);
    QWidget parent;
    PrintExportCommands commands(doc, &parent, nullptr);
    CommandTarget::State state;
    // The return value says that the command is known here; whether it can be used is in the
    // state.
    ASSERT_TRUE(commands.OnUpdateCommand(Cmd::SaveAsImage, state));
    EXPECT_TRUE(state.enabled);

    // Fill in the dialog once it is up, as a user would.
    QTimer::singleShot(0, [&] {
        // By the time the timer fires, the command is waiting in its dialog, which is then the
        // active modal widget.
        auto* dialog = qobject_cast<CPDFOptionsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        child<QLineEdit>(*dialog, "1131")->setText(folder + QStringLiteral("/card.png"));
        child<QComboBox>(*dialog, "1130")->setCurrentIndex(0);
        dialog->accept();
    });
    // Returns after the dialog has been accepted and the export has run, so the files can be
    // checked straight away.
    EXPECT_TRUE(commands.OnCommand(Cmd::SaveAsImage));
    // The sheet's number goes between name and extension: card.png becomes card1.png and
    // card2.png.
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/card1.png")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/card2.png")));
    // The message names both sheets written.
    EXPECT_EQ(prompt.texts().last(), QStringLiteral("Successfully exported as images at:\n") +
                                         QDir::toNativeSeparators(folder + QStringLiteral("/card1.png")) +
                                         QLatin1Char('\n') +
                                         QDir::toNativeSeparators(folder + QStringLiteral("/card2.png")));
}

namespace {

// Runs the image command with the dialog filled in as a user would: the
// name `path` at 100 dots per inch.
void exportImage(PrintExportCommands& commands, const QString& path)
{
    // Capturing path by reference works because OnCommand below runs the event loop, and with it
    // this lambda, before the function returns.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CPDFOptionsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        child<QLineEdit>(*dialog, "1131")->setText(path);
        child<QComboBox>(*dialog, "1130")->setCurrentIndex(0);
        dialog->accept();
    });
    EXPECT_TRUE(commands.OnCommand(Cmd::SaveAsImage));
}

} // namespace

// The question comes from the command, before the export starts; a sheet
// kept stays as it was and the other is written all the same.
TEST(ExportDialog, TheImageCommandAsksAboutEachSheetAndKeepsTheOneKept)
{
    RecordingPrompt prompt;
    const QString folder = TestSupport::FreshFolder(QStringLiteral("export-command-keep"));
    // Only the first sheet has an earlier file, so just one question is due.
    EXPECT_TRUE(TestSupport::WriteFile(folder + QStringLiteral("/card1.jpg"), "keep me"));
    CQuindleDoc doc;
    doc.SetFoldType(FoldHalfSide);
    QWidget parent;
    PrintExportCommands commands(doc, &parent, nullptr);
    prompt.answerNext(Prompt::Answer::No); // keep card1.jpg
    exportImage(commands, folder + QStringLiteral("/card.jpg"));
    EXPECT_EQ(TestSupport::ReadFile(folder + QStringLiteral("/card1.jpg")), QByteArray("keep me"));
    EXPECT_EQ(QImageReader(folder + QStringLiteral("/card2.jpg")).format(), QByteArray("jpeg"));
    // One question and one closing message. The message names card2.jpg alone, since card1.jpg was
    // kept.
    ASSERT_EQ(prompt.shown().size(), 2);
    EXPECT_EQ(prompt.shown()[0].text,
              PictureWriter::OverwriteQuestion(folder + QStringLiteral("/card1.jpg")));
    EXPECT_EQ(prompt.shown()[0].buttons, Prompt::Buttons::YesNo);
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::Icon::Information);
    EXPECT_EQ(prompt.texts()[1], CardExport::kImageWrittenText +
                                     QDir::toNativeSeparators(folder + QStringLiteral("/card2.jpg")));
}

// Asked about both sheets, the user hears both questions, in order, before
// anything is written; a disk that is then full keeps both earlier sheets.
TEST(ExportDialog, BothQuestionsComeBeforeTheSheetsAreWritten)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("file-set-questions"));
    EXPECT_TRUE(TestSupport::WriteFile(dir + "/card1.png", "earlier 1"));
    EXPECT_TRUE(TestSupport::WriteFile(dir + "/card2.png", "earlier 2"));
    CQuindleDoc card;
    // The dense text makes the sheets large enough to run into the size limit set below.
    SampleCards::FillDenseText(card, FoldHalfSide);
    QWidget parent;
    PrintExportCommands commands(card, &parent, nullptr);
    // No answers are queued, so both questions get the default Yes and the export goes on to
    // write.
    RecordingPrompt prompt;
    {
        // The inner scope lifts the limit again as soon as the export has returned.
        const TestSupport::FileSizeLimit limit(1024);
        exportImage(commands, dir + "/card.png");
    }
    EXPECT_EQ(prompt.texts(), (QStringList{PictureWriter::OverwriteQuestion(dir + "/card1.png"),
                                           PictureWriter::OverwriteQuestion(dir + "/card2.png"),
                                           PictureWriter::FailedText(QStringLiteral("File too large"))}));
    // Both files keep their contents although overwriting was allowed, so a failed export must not
    // touch the old file before the new one is complete.
    EXPECT_EQ(TestSupport::ReadFile(dir + "/card1.png"), "earlier 1");
    EXPECT_EQ(TestSupport::ReadFile(dir + "/card2.png"), "earlier 2");
    // Hidden files are counted too, so a partial file left behind by the failed writing would show
    // up here.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

TEST(ExportQuestions, AsksBeforeOverwritingAndKeepsTheFileOnNo)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("export-questions"));
    const QString name = dir + QStringLiteral("/card2.png");
    const QString fresh = dir + QStringLiteral("/card1.png");
    EXPECT_TRUE(TestSupport::WriteFile(name, "earlier file"));

    RecordingPrompt prompt;
    prompt.answerNext(Prompt::Answer::No);
    // The answer lists the files to leave alone: those that exist and got a No. The fresh name is
    // not in it, as it needs no question.
    EXPECT_EQ(ExportQuestions::FilesToKeep({fresh, name}), QStringList{name});
    // No question for a file that is not there.
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("The following file exists: \n") + name +
                                          QStringLiteral("\n\nDo you want to overwrite this file?"));
    EXPECT_EQ(prompt.shown()[0].buttons, Prompt::Buttons::YesNo);
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::Icon::Information);

    // Forgets the first round, so that the count below covers the second alone.
    prompt.clear();
    prompt.answerNext(Prompt::Answer::Yes);
    EXPECT_EQ(ExportQuestions::FilesToKeep({fresh, name}), QStringList());
    EXPECT_EQ(prompt.shown().size(), 1);
}

// The PDF of drawings asks before it replaces a file; the PDF of sheet
// pictures replaces it unasked, as it always has.
TEST(ExportDialog, OnlyThePdfOfDrawingsAsksBeforeReplacingAFile)
{
    RecordingPrompt prompt;
    const QString pdf =
        TestSupport::FreshFolder(QStringLiteral("export-command-pdf")) + QStringLiteral("/card.pdf");
    EXPECT_TRUE(TestSupport::WriteFile(pdf, "keep me"));
    CQuindleDoc doc;
    QWidget parent;
    PrintExportCommands commands(doc, &parent, nullptr);

    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CPDFOptionsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Filter 7 is what selects the PDF of drawings here. The resolution stays at the
        // preselected 300, which brings no warning about a slow export, so the overwrite question
        // is the only message.
        dialog->SetBrowseFunction(
            [&](QWidget*, const QString&, int) { return std::pair<QString, int>(pdf, 7); });
        QTest::mouseClick(child<QPushButton>(*dialog, "1138"), Qt::LeftButton);
        dialog->accept();
    });
    // Queued after the timer but still in time, since the timer cannot fire before the command
    // runs its event loop.
    prompt.answerNext(Prompt::Answer::No);
    EXPECT_TRUE(commands.OnCommand(Cmd::ExportPdf));
    EXPECT_EQ(prompt.texts(), QStringList{PictureWriter::OverwriteQuestion(pdf)});
    EXPECT_EQ(TestSupport::ReadFile(pdf), QByteArray("keep me"));

    prompt.clear();
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CPDFOptionsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The name is typed this time and no filter is picked, which leads to the PDF of sheet
        // pictures.
        child<QLineEdit>(*dialog, "1131")->setText(pdf);
        child<QComboBox>(*dialog, "1130")->setCurrentIndex(0);
        dialog->accept();
    });
    EXPECT_TRUE(commands.OnCommand(Cmd::ExportPdf));
    // The success message is the only one, so no question was asked.
    EXPECT_EQ(prompt.texts(), QStringList{PdfExport::SucceededText(pdf)});
    // A PDF starts with this mark, so the earlier contents have really been replaced.
    EXPECT_TRUE(TestSupport::ReadFile(pdf).startsWith("%PDF"));
}
