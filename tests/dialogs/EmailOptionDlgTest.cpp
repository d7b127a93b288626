// "Send In Email - Options", driven through its controls.
#include "dialogs/CEmailOptionDlg.h"
#include "dialogs/EmailArrangementModel.h"
#include "document/CardLayout.h"
#include "export/EmailNaming.h"
#include "export/EmailPicture.h"
#include "platform/RecordingPrompt.h"
#include "platform/SavePath.h"
#include "tests/common/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with an untouched dialog. It
// is shown in SetUp because the checks on visible controls would fail in a hidden window.
class EmailOptions : public ::testing::Test
{
protected:
    void SetUp() override { m_dialog.show(); }
    template <class T> T* Child(const char* id) { return m_dialog.findChild<T*>(QString::fromLatin1(id)); }
    QString SizeText() { return Child<QLabel>("1182")->text(); }
    void Ok() { QTest::mouseClick(Child<QPushButton>("1"), Qt::LeftButton); }

    // Declared before the dialog, so it is already in place when the dialog is built and outlasts
    // it.
    RecordingPrompt m_prompt;
    // A page of 425 by 550 on a quarter-fold card; the image sizes expected in the tests are
    // multiples of these two numbers.
    CEmailOptionDlg m_dialog{425, 550, 2, FoldQuarterSide};
};

// Whether the model paints a square at grid cell (column, row).
bool squareAt(EmailArrangementModel* model, int column, int row)
{
    // Renders the widget to an image and looks at one pixel, so the test sees what is painted and
    // not what the model has stored.
    const QImage shot = model->grab().toImage();
    // The grid starts 5 pixels in from the corner, and 3 more lead inside the cell, off its edge.
    // For column 3, row 0 the point is (5 + 3 * kGrid + 3, 8).
    const QPoint inside(5 + column * EmailArrangementModel::kGrid + 3,
                        5 + row * EmailArrangementModel::kGrid + 3);
    return shot.pixelColor(inside) == QColor(255, 255, 255);
}

} // namespace

TEST_F(EmailOptions, OpensOnAllPagesAcrossAndDown)
{
    EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("Send In Email - Options"));
    auto* pages = Child<QComboBox>("1130");
    // Asserted, because the entry at index 5 is read next.
    ASSERT_EQ(pages->count(), 6);
    EXPECT_EQ(pages->itemText(5), QStringLiteral("Back page"));
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_TRUE(Child<QRadioButton>("1177")->isChecked());
    // Qt takes a single & in a button text as a shortcut mark; the doubled one shows as one.
    EXPECT_EQ(Child<QRadioButton>("1177")->text(), QStringLiteral("Across && Down (1-2/3-4)"));
    // Two pages across and two down: 2 * 425 = 850 and 2 * 550 = 1100.
    EXPECT_EQ(SizeText(), QStringLiteral("Image size:850 x 1100"));
    EXPECT_FALSE(Child<QCheckBox>("1184")->isChecked());
    EXPECT_FALSE(Child<QPushButton>("1138")->isVisible());
    EXPECT_EQ(Child<QLabel>("1185")->text(), QStringLiteral("Image Name: (e.g. Happy Birthday)"));
}

TEST_F(EmailOptions, TheArrangementsAndPagesChangeTheSizeAndTheModel)
{
    auto* model = m_dialog.findChild<EmailArrangementModel*>();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(squareAt(model, 1, 1)); // back at the bottom right
    EXPECT_FALSE(squareAt(model, 3, 0));

    // Four pages in one row: 4 * 425 = 1700 wide and one page high. In the model the last page
    // moves from cell (1, 1) to (3, 0).
    Child<QRadioButton>("1179")->click();
    EXPECT_EQ(SizeText(), QStringLiteral("Image size:1700 x 550"));
    EXPECT_TRUE(squareAt(model, 3, 0));
    EXPECT_FALSE(squareAt(model, 1, 1));
    // Four pages in one column: one page wide and 4 * 550 = 2200 high.
    Child<QRadioButton>("1180")->click();
    EXPECT_EQ(SizeText(), QStringLiteral("Image size:425 x 2200"));
    EXPECT_TRUE(squareAt(model, 0, 3));

    auto* pages = Child<QComboBox>("1130");
    // A single page has nothing to arrange, so the size drops to that of one page and the four
    // arrangements are disabled.
    pages->setCurrentIndex(4); // Inside Page 2
    EXPECT_EQ(SizeText(), QStringLiteral("Image size:425 x 550"));
    for (const char* id : {"1177", "1178", "1179", "1180"})
        EXPECT_FALSE(Child<QRadioButton>(id)->isEnabled()) << id;
    // A plain name gets Ok past the name check, which would otherwise refuse before the
    // arrangement is taken.
    m_dialog.findChild<QLineEdit*>(QStringLiteral("1131"))->setText(QStringLiteral("Hi"));
    Ok();
    EXPECT_EQ(m_dialog.Arrangement(), 8);

    // Going back to all pages enables the arrangements again and finds the single column still
    // chosen, hence 425 x 2200.
    pages->setCurrentIndex(0);
    EXPECT_TRUE(Child<QRadioButton>("1177")->isEnabled());
    EXPECT_EQ(SizeText(), QStringLiteral("Image size:425 x 2200"));
}

TEST(EmailOptionsOfAPostcard, OfferTwoSidesSideBySideOrOneAboveTheOther)
{
    RecordingPrompt prompt;
    // Built here and not taken from the fixture, as the page size, the count and the fold differ.
    CEmailOptionDlg dialog(600, 400, 1, FoldPostcard);
    dialog.show();
    // Gives the plain widget, which is enough for visibility; where more is needed the caller
    // casts it to the control's own type.
    const auto child = [&dialog](const char* id) {
        return dialog.findChild<QWidget*>(QString::fromLatin1(id));
    };
    auto* pages = qobject_cast<QComboBox*>(child("1130"));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->count(), 4);
    EXPECT_EQ(pages->itemText(1), QStringLiteral("Current Page"));
    EXPECT_EQ(pages->itemText(2), QStringLiteral("Front Page"));
    EXPECT_EQ(pages->itemText(3), QStringLiteral("Back page"));
    // No square of four with its lower half blank.
    EXPECT_FALSE(child("1177")->isVisible());
    EXPECT_FALSE(child("1178")->isVisible());
    auto* across = qobject_cast<QRadioButton*>(child("1179"));
    auto* down = qobject_cast<QRadioButton*>(child("1180"));
    // With the two square arrangements hidden, the horizontal stack becomes the preselected one.
    EXPECT_TRUE(across->isVisible() && across->isChecked());
    EXPECT_EQ(across->text(), QStringLiteral("Stack Horizontal (1-2)"));
    EXPECT_EQ(down->text(), QStringLiteral("Stack Vertical (1/2)"));
    auto* size = qobject_cast<QLabel*>(child("1182"));
    // Two sides of 600 by 400: side by side 1200 x 400, and 600 x 800 once stacked vertically.
    EXPECT_EQ(size->text(), QStringLiteral("Image size:1200 x 400"));

    auto* model = dialog.findChild<EmailArrangementModel*>();
    EXPECT_TRUE(squareAt(model, 1, 0)); // the back beside the front
    EXPECT_FALSE(squareAt(model, 0, 1));
    down->click();
    EXPECT_EQ(size->text(), QStringLiteral("Image size:600 x 800"));
    EXPECT_TRUE(squareAt(model, 0, 1));
    EXPECT_FALSE(squareAt(model, 1, 0));

    qobject_cast<QLineEdit*>(child("1131"))->setText(QStringLiteral("Hi"));
    // Back page stands at index 3 here and at 5 on the folded card. The dialog must answer with
    // the page itself, so the place in the list cannot serve as the arrangement.
    pages->setCurrentIndex(3);
    QTest::mouseClick(qobject_cast<QPushButton*>(child("1")), Qt::LeftButton);
    EXPECT_EQ(dialog.Arrangement(), EmailPicture::BackPage);
}

TEST_F(EmailOptions, TheNameIsCheckedAndTheDialogStaysOpenUntilItWillDo)
{
    auto* name = Child<QLineEdit>("1131");
    // The colon makes the name unfit: the text for bad names is shown and the dialog stays open.
    name->setText(QStringLiteral("Party: tonight"));
    Ok();
    EXPECT_EQ(m_prompt.texts(), QStringList{EmailNaming::kBadNameText});
    EXPECT_TRUE(m_dialog.isVisible());
    // 51 characters are too many and get a message of their own, the second one recorded. value(1)
    // gives an empty string if it is missing, so the check fails without a crash.
    name->setText(QString(51, QLatin1Char('x')));
    Ok();
    EXPECT_EQ(m_prompt.texts().value(1), EmailNaming::kLongNameText);
    EXPECT_TRUE(m_dialog.isVisible());
    // The blanks at both ends are cut off, not refused.
    name->setText(QStringLiteral("  Happy Birthday "));
    Ok();
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_EQ(m_dialog.ImageName(), QStringLiteral("Happy Birthday"));
    // All pages in the first arrangement, as the dialog opened, answers 1.
    EXPECT_EQ(m_dialog.Arrangement(), 1);
    EXPECT_FALSE(m_dialog.SendLater());
}

TEST_F(EmailOptions, SendLaterAsksForAFileThroughSaveToFile)
{
    const QString folder = TestSupport::FreshFolder(QStringLiteral("email-options"));
    // Sets the folder that the save dialog is expected to start in.
    SavePath::SetLast(folder);
    QString startedIn;
    // Takes the place of the real save dialog, which would wait for a user. It notes the start
    // folder, checks the filters offered, and answers with a name of unknown extension and filter
    // 3.
    m_dialog.SetSaveDialog([&](QWidget*, const QString& start, const QStringList& filters, int filter) {
        startedIn = start;
        EXPECT_EQ(filters, EmailNaming::SaveFilters());
        EXPECT_EQ(filter, 1);
        return SaveFileDialog::Choice{folder + QStringLiteral("/party.xyz"), 3};
    });
    // Ticking the box brings up the button for the file and changes the label, as the field now
    // holds a file name and not an image name.
    Child<QCheckBox>("1184")->click();
    EXPECT_TRUE(Child<QPushButton>("1138")->isVisible());
    EXPECT_EQ(Child<QLabel>("1185")->text(),
              QStringLiteral("File Name to Save to (Click on 'Save to File...')"));
    Ok(); // no file yet
    EXPECT_EQ(m_prompt.texts(), QStringList{EmailNaming::kSaveToFileText});

    QTest::mouseClick(Child<QPushButton>("1138"), Qt::LeftButton);
    EXPECT_EQ(startedIn, folder);
    // The extension of the chosen filter is added after the unknown one: party.xyz with filter 3
    // becomes party.xyz.jpg. The remembered path, checked next, stays as the save dialog gave it.
    EXPECT_EQ(Child<QLineEdit>("1131")->text(), folder + QStringLiteral("/party.xyz.jpg"));
    EXPECT_EQ(SavePath::Last(), folder + QStringLiteral("/party.xyz"));
    Ok();
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_TRUE(m_dialog.SendLater());
    EXPECT_EQ(m_dialog.ImageName(), folder + QStringLiteral("/party.xyz.jpg"));
    // The save dialog asked about party.xyz, not about the name with .jpg.
    EXPECT_FALSE(m_dialog.ChosenInSaveDialog());

    // Unticking the box brings the label back to the image name.
    Child<QCheckBox>("1184")->click();
    EXPECT_FALSE(Child<QPushButton>("1138")->isVisible());
    EXPECT_EQ(Child<QLabel>("1185")->text(), QStringLiteral("Image Name: (e.g. Happy Birthday)"));
}
