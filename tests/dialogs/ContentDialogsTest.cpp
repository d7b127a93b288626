// "Greetings" and "Verse", driven through their controls.
#include "../common/TestSupport.h"
#include "dialogs/CGreetingDlg.h"
#include "dialogs/CVerseDlg.h"
#include "dialogs/controls/PreviewGroup.h"
#include "platform/RecordingPrompt.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

// The controls are found by their object names, which are numbers. A missing or wrongly typed
// control is reported here, but null is still returned, since ASSERT cannot be used in a function
// that returns a value.
template <class T> T* child(QWidget& w, const char* name)
{
    T* found = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
}

// The format is given outright, so the file's ending does not choose the encoding. A failed save
// ends only this helper, not the calling test.
void writePicture(const QString& path, QSize size, const char* format)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(path, format));
}

// Keeps the order of the rows, so comparing the result checks sorting too.
QStringList items(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

// Broken.png is listed though it cannot be decoded, while notes.txt is left out: being listed does
// not mean that a file holds a picture.
TEST(GreetingDialog, ListsThePicturesAndPreviewsTheSelectedOne)
{
    RecordingPrompt prompt;
    const QString folder = TestSupport::FreshFolder(QStringLiteral("greeting-dialog"));
    writePicture(folder + QStringLiteral("/Thanks.jpg"), QSize(1000, 800), "JPEG");
    writePicture(folder + QStringLiteral("/Birthday.PNG"), QSize(40, 30), "PNG");
    EXPECT_TRUE(TestSupport::WriteFile(folder + QStringLiteral("/notes.txt"), "not a picture"));
    EXPECT_TRUE(TestSupport::WriteFile(folder + QStringLiteral("/Broken.png"), "not a picture either"));

    CGreetingDlg dialog(folder, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Greetings"));
    auto* list = child<QListWidget>(dialog, "1122");
    // Each greeting shows by its name; the choice is its file.
    EXPECT_EQ(items(list), (QStringList{QStringLiteral("Birthday"), QStringLiteral("Broken"),
                                        QStringLiteral("Thanks")}));
    EXPECT_TRUE(prompt.shown().isEmpty());
    // The first row is selected on opening, with no click needed, so a choice exists at once.
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(dialog.ChosenPath(), folder + QStringLiteral("/Birthday.PNG"));
    EXPECT_EQ(dialog.Picture().size(), QSize(40, 30));

    auto* preview = child<PreviewGroup>(dialog, "1123");
    EXPECT_EQ(preview->size(), QSize(266, 198));
    list->setCurrentRow(2);
    // The 1000 by 800 picture keeps its 5 to 4 shape when reduced: 208 * 800 / 1000 = 166.4, so
    // 166 whole pixels of height.
    EXPECT_EQ(preview->PictureRect(), QRect(10, 20, 208, 166));

    // A file that does not decode shows nothing and gives nothing.
    list->setCurrentRow(1);
    EXPECT_TRUE(dialog.Picture().isNull());
    EXPECT_TRUE(preview->PictureRect().isEmpty());
}

TEST(GreetingDialog, SaysWhenThereAreNoGreetings)
{
    RecordingPrompt prompt;
    // The test never creates the Greetings folder, so the dialog is given a path that does not
    // exist.
    const QString folder =
        TestSupport::FreshFolder(QStringLiteral("greeting-dialog-none")) + QStringLiteral("/Greetings");
    CGreetingDlg dialog(folder, nullptr);
    // The constructor itself reports this, once, and names the folder; the dialog can still be
    // asked for its choice and gives empty values.
    EXPECT_EQ(prompt.texts(), QStringList{CGreetingDlg::kNoGreetingsText + QLatin1Char('\n') +
                                          QDir::toNativeSeparators(folder)});
    EXPECT_TRUE(dialog.ChosenPath().isEmpty());
    EXPECT_TRUE(dialog.Picture().isNull());
}

TEST(VerseDialog, OccasionsAndMessagesSortedWithTheTwoMessagesApart)
{
    RecordingPrompt prompt;
    const QString path =
        TestSupport::FreshFolder(QStringLiteral("verse-dialog")) + QStringLiteral("/verse.dat");
    // Brackets open an occasion and a bar parts the front message from the inside one. Occasions
    // and verses stand out of order here, and one verse has no bar, so both sorting and the
    // missing bar are covered.
    ASSERT_TRUE(TestSupport::WriteFile(path, "[Wedding]\r\nTwo hearts|One love\r\n"
                                             "[Birthday]\r\nHappy Birthday!|Have a wonderful year\r\n"
                                             "A year older|and wiser\r\nGet well soon\r\n"));

    CVerseDlg dialog(path, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Verse"));
    EXPECT_TRUE(prompt.shown().isEmpty());
    auto* occasions = child<QComboBox>(dialog, "1118");
    ASSERT_EQ(occasions->count(), 2);
    EXPECT_EQ(occasions->itemText(0), QStringLiteral("Birthday"));
    EXPECT_EQ(occasions->itemText(1), QStringLiteral("Wedding"));
    auto* messages = child<QListWidget>(dialog, "1119");
    // Each message shows as its two parts, without the bar between them.
    EXPECT_EQ(items(messages),
              (QStringList{QStringLiteral("A year older / and wiser"), QStringLiteral("Get well soon"),
                           QStringLiteral("Happy Birthday! / Have a wonderful year")}));
    // The first row after sorting is selected on opening, not the first line of the file, and the
    // two labels follow the selection.
    EXPECT_EQ(dialog.FrontMessage(), QStringLiteral("A year older"));
    EXPECT_EQ(child<QLabel>(dialog, "1120")->text(), QStringLiteral("A year older"));
    EXPECT_EQ(child<QLabel>(dialog, "1121")->text(), QStringLiteral("and wiser"));

    messages->setCurrentRow(2);
    EXPECT_EQ(dialog.FrontMessage(), QStringLiteral("Happy Birthday!"));
    EXPECT_EQ(dialog.InsideMessage(), QStringLiteral("Have a wonderful year"));
    messages->setCurrentRow(1); // no bar: both empty
    EXPECT_TRUE(dialog.FrontMessage().isEmpty());
    EXPECT_TRUE(dialog.InsideMessage().isEmpty());
    EXPECT_TRUE(child<QLabel>(dialog, "1120")->text().isEmpty());

    // Changing the occasion refills the messages and selects the first, so the inside message is
    // right without another click.
    occasions->setCurrentIndex(1);
    EXPECT_EQ(items(messages), QStringList{QStringLiteral("Two hearts / One love")});
    EXPECT_EQ(dialog.InsideMessage(), QStringLiteral("One love"));

    // A card from a wedding template opens on the wedding's verses; one
    // from a template no occasion suits, on the first.
    for (const auto& [templatePath, occasion] :
         {std::pair{"/t/Wedding Rings.mrtt", "Wedding"}, std::pair{"/t/Halloween Party.mrtt", "Birthday"}}) {
        CVerseDlg opened(path, nullptr);
        opened.ChooseOccasionFor(QString::fromUtf8(templatePath));
        EXPECT_EQ(child<QComboBox>(opened, "1118")->currentText(), QString::fromUtf8(occasion));
        EXPECT_EQ(child<QListWidget>(opened, "1119")->currentRow(), 0);
    }
    // The loop checks only the occasion and the row; this checks that the verse itself changed
    // from "A year older", which the dialog opened on.
    CVerseDlg wedding(path, nullptr);
    wedding.ChooseOccasionFor(QStringLiteral("/t/Wedding Rings.mrtt"));
    EXPECT_EQ(wedding.FrontMessage(), QStringLiteral("Two hearts"));
}

// No verse.dat is written, so the constructor meets a missing file: one error naming the path,
// then a dialog that is empty but can still be asked for its messages.
TEST(VerseDialog, AMissingFileIsReportedAndTheListsStayEmpty)
{
    RecordingPrompt prompt;
    const QString path =
        TestSupport::FreshFolder(QStringLiteral("verse-dialog-missing")) + QStringLiteral("/verse.dat");
    CVerseDlg dialog(path, nullptr);
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::Icon::Error);
    EXPECT_TRUE(prompt.texts()[0].contains(QDir::toNativeSeparators(path)));
    EXPECT_EQ(child<QComboBox>(dialog, "1118")->count(), 0);
    EXPECT_EQ(child<QListWidget>(dialog, "1119")->count(), 0);
    EXPECT_TRUE(dialog.FrontMessage().isEmpty());
}
