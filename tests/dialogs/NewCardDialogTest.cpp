// "New Card Templates" and "Change Size and Fold Type", driven through their
// controls.
#include "../common/ReadWatch.h"
#include "../common/TestSupport.h"
#include "dialogs/CNewCardDlg.h"
#include "dialogs/CPubSizeDlg.h"
#include "dialogs/CardLayoutControls.h"
#include "dialogs/controls/PreviewGroup.h"
#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "document/CardLayout.h"
#include "document/TemplateLibrary.h"
#include "elements/CRectangle.h"
#include "elements/CText.h"
#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordingPrompt.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Controls are found by object name, which in these dialogs is a decimal id such as "1127", and
// the search goes through nested children too. The check is not fatal: when nothing of type T has
// that name, the name is reported and null goes back to the caller.
template <class T> T* controlOf(QWidget& w, const char* name)
{
    T* found = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
}

// Makes a one-byte file, enough for a template to be listed but not for its layout to be read.
// Tests that need a readable card use writeTemplate instead.
void touch(const QString& path)
{
    QFile file(path);
    // A fatal assertion leaves just this helper, not the test that called it, so the test goes on
    // to its own checks. The other void helpers here behave the same way.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// The picture's size matters to callers that check how large the preview is drawn; the others need
// just a picture that loads.
void writePreview(const QString& path, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(path, "JPEG"));
}

// Names come back in row order with the " -None-" row first, so a comparison checks the sorting as
// well as the contents.
QStringList listed(QWidget& dialog)
{
    QStringList names;
    auto* list = controlOf<QListWidget>(dialog, "1127");
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// A click on the button's label (a radio button's row may be wider than it).
void click(QWidget& dialog, const char* name)
{
    QAbstractButton* button = controlOf<QAbstractButton>(dialog, name);
    const QPoint at =
        qobject_cast<QRadioButton*>(button) ? QPoint(6, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

// Chooses a custom sheet through the fields and the unit list.
void typeSheet(QWidget& dialog, const char* width, const char* height, bool cm)
{
    // Custom has to be chosen before the fields are set: a listed sheet greys them, and going back
    // to Custom puts the earlier custom size into them, which would overwrite text set beforehand.
    controlOf<QListWidget>(dialog, "1132")->setCurrentRow(0);
    controlOf<QLineEdit>(dialog, "1102")->setText(QString::fromLatin1(width));
    controlOf<QLineEdit>(dialog, "1103")->setText(QString::fromLatin1(height));
    controlOf<QComboBox>(dialog, "1135")->setCurrentIndex(cm ? 1 : 0);
}

// A template of a layout of its own, with a text and a shape on its front
// and a shape on its last section.
void writeTemplate(const QString& path, int fold, int width, int height)
{
    // The width and height are those of one section, not of the sheet. Elements are added in a
    // fixed order that tests index into: 0 is the text, 1 the front shape, 2 the shape on the last
    // section.
    CQuindleDoc card;
    card.SetSectionSize(width, height);
    card.SetFoldType(fold);
    auto text = std::make_shared<CText>(QPoint(60, 70), QPoint(width + 40, 140));
    text->m_text = QStringLiteral("Happy day");
    card.AddElement(text);
    card.AddElement(std::make_shared<CRectangle>(QPoint(70, 150), QPoint(width, height)));
    auto back = std::make_shared<CRectangle>(QPoint(55, 55), QPoint(100, 90));
    // Sections count from 1, so the section count is also the number of the last section.
    back->m_section = CardLayout::SectionCount(fold);
    card.AddElement(back);
    ASSERT_TRUE(CardFile::Write(path, card).done());
}

// Rectangles keep the order of the elements, so two cards compare equal only if their elements are
// in the same order as well as the same places.
QList<CardRect> rectsOf(const CQuindleDoc& card)
{
    QList<CardRect> rects;
    for (const ElementPtr& e : card.Elements())
        rects << e->GetRect();
    return rects;
}

// What the new-card step makes of the dialog's choice: the template read,
// then laid out as chosen.
void makeCard(const CNewCardDlg& dialog, CQuindleDoc& card)
{
    // The file has to be read first, because the layout step rescales the elements from the
    // section size the template was designed with.
    ASSERT_TRUE(CardFile::Read(dialog.TemplatePath(), card).done());
    CardLayout::ApplyCardLayout(card, dialog.FoldType(), dialog.Sheet().width(), dialog.Sheet().height());
}

void selectTemplate(QWidget& dialog, const QString& name)
{
    // An exact match is needed because names may contain one another. If the name is not listed
    // exactly once, the helper stops and the selection stays as it was.
    auto* list = controlOf<QListWidget>(dialog, "1127");
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    list->setCurrentItem(found[0]);
}

// Goes through the fold buttons by id and returns the first one that is checked, or null if none
// is. Callers compare the pointer with the button they expect.
QAbstractButton* checkedFold(QWidget& dialog)
{
    for (int id : CardLayoutControls::kFoldButtonIds) {
        // The temporary byte array lives until the end of this full expression, so the pointer to
        // its characters is valid throughout the lookup.
        auto* button = controlOf<QAbstractButton>(dialog, QByteArray::number(id).constData());
        if (button->isChecked())
            return button;
    }
    return nullptr;
}

class NewCardDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test starts with empty folders of its own, so templates written by one test do not
        // show up in the lists of another.
        m_user = TestSupport::FreshFolder(QStringLiteral("newcard-user"));
        m_shipped = TestSupport::FreshFolder(QStringLiteral("newcard-shipped"));
    }

    // Takes the place of real message boxes and keeps what was said. As a fixture member it exists
    // before a test builds its dialog, so messages from the dialog's constructor are recorded too.
    // A question with no queued answer is answered Yes, which the deletion tests rely on.
    RecordingPrompt m_prompt;
    QString m_user;
    QString m_shipped;
};

} // namespace

// Both folders feed one sorted list. The extension matches in either case, other files are left
// out, and a name loses just its last suffix, so "Party.final.mrtt" is listed as "Party.final".
TEST_F(NewCardDialog, ListsTemplatesSortedAndShowsThePreviewAtHalfSize)
{
    touch(m_shipped + QStringLiteral("/Spring.mrtt"));
    writePreview(m_shipped + QStringLiteral("/Spring.jpg"), QSize(212, 275));
    touch(m_shipped + QStringLiteral("/notes.txt"));
    touch(m_shipped + QStringLiteral("/Old.MRTT"));
    touch(m_user + QStringLiteral("/Party.final.mrtt"));

    CNewCardDlg dialog(m_user, m_shipped);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New Card Templates"));
    EXPECT_EQ(listed(dialog), (QStringList{QStringLiteral(" -None-"), QStringLiteral("Old"),
                                           QStringLiteral("Party.final"), QStringLiteral("Spring")}));
    // The templates hold a single byte and cannot be read as cards, yet listing and selecting them
    // brings up no message.
    EXPECT_TRUE(m_prompt.shown().isEmpty());
    // The first template is chosen; it has no preview.
    auto* list = controlOf<QListWidget>(dialog, "1127");
    EXPECT_EQ(list->currentRow(), 1);
    // The path keeps the file's own spelling, ".MRTT"; one rebuilt from the listed name and a
    // lower-case extension would not open on a case-sensitive file system.
    EXPECT_EQ(dialog.TemplatePath(), m_shipped + QStringLiteral("/Old.MRTT"));
    auto* preview = controlOf<PreviewGroup>(dialog, "1128");
    EXPECT_TRUE(preview->Picture().isNull());

    // Each template is opened by its own file name.
    list->setCurrentRow(2);
    EXPECT_EQ(dialog.TemplatePath(), m_user + QStringLiteral("/Party.final.mrtt"));
    list->setCurrentRow(3);
    EXPECT_EQ(dialog.TemplatePath(), m_shipped + QStringLiteral("/Spring.mrtt"));
    // Half of 212 x 275 in whole numbers is 106 x 137, the odd height losing its fraction.
    EXPECT_EQ(preview->PictureRect(), QRect(8, 15, 106, 137));
    list->setCurrentRow(0);
    EXPECT_TRUE(dialog.TemplatePath().isEmpty());
    EXPECT_TRUE(preview->PictureRect().isEmpty());
}

// A preview that is a pipe kept the dialog from ever showing; one linked to
// /dev/zero had it read a gibibyte first.
TEST_F(NewCardDialog, APreviewThatIsNoFileShowsNoPreviewAtOnce)
{
    // Both templates are readable cards, so the previews are the one unusual thing here.
    // "Birthday" sorts first and is therefore the template the dialog opens on.
    writeTemplate(m_user + QStringLiteral("/Birthday.mrtt"), FoldQuarterSide, 425, 550);
    writeTemplate(m_user + QStringLiteral("/Wedding.mrtt"), FoldQuarterSide, 425, 550);
    const QString pipe = m_user + QStringLiteral("/Birthday.jpg");
    ASSERT_TRUE(NotAFile::MakePipe(pipe));
    ASSERT_TRUE(NotAFile::MakeEndlessLink(m_user + QStringLiteral("/Wedding.jpg")));

    // Has to be in place before the dialog is built, because the constructor already selects the
    // first template and looks for its preview.
    const ReadWatch watch({pipe});
    CNewCardDlg dialog(m_user, QString());
    auto* preview = child<PreviewGroup>(dialog, "1128");
    EXPECT_EQ(dialog.TemplatePath(), m_user + QStringLiteral("/Birthday.mrtt"));
    EXPECT_TRUE(preview->Picture().isNull());
    selectTemplate(dialog, QStringLiteral("Wedding"));
    EXPECT_EQ(dialog.TemplatePath(), m_user + QStringLiteral("/Wedding.mrtt"));
    EXPECT_TRUE(preview->Picture().isNull());
    EXPECT_FALSE(watch.Expired());
    EXPECT_TRUE(m_prompt.shown().isEmpty());
}

TEST_F(NewCardDialog, OpensOnAQuarterFoldLetterSheetAndSaysWhenThereAreNoTemplates)
{
    // The shipped folder named here does not exist and the user's is empty, so the constructor
    // itself reports that there are no templates, with the shipped folder's path on a second line.
    CNewCardDlg dialog(m_user, m_shipped + QStringLiteral("/Templates"));
    EXPECT_EQ(m_prompt.texts(),
              QStringList{CNewCardDlg::kNoTemplatesText + QLatin1Char('\n') +
                          QDir::toNativeSeparators(m_shipped + QStringLiteral("/Templates"))});
    EXPECT_EQ(listed(dialog), QStringList{QStringLiteral(" -None-")});
    EXPECT_EQ(controlOf<QListWidget>(dialog, "1127")->currentRow(), 0);
    EXPECT_TRUE(controlOf<QRadioButton>(dialog, "1124")->isChecked());
    EXPECT_EQ(controlOf<QListWidget>(dialog, "1132")->currentRow(), 0);
    // The count includes the Custom row at 0, so the listed sheets are rows 1 to 10.
    EXPECT_EQ(controlOf<QListWidget>(dialog, "1132")->count(), 11);
    EXPECT_EQ(controlOf<QLineEdit>(dialog, "1102")->text(), QStringLiteral("8.5"));
    EXPECT_EQ(controlOf<QLineEdit>(dialog, "1103")->text(), QStringLiteral("11"));
    EXPECT_EQ(controlOf<QComboBox>(dialog, "1135")->currentText(), QStringLiteral("Inch"));
    // Sizes are in hundredths of an inch: 850 x 1100 is 8.5 x 11 inches. Control 1190 describes
    // the whole sheet and 1189 one section of it.
    EXPECT_EQ(controlOf<QLabel>(dialog, "1190")->text(), CardLayout::SheetSizeText(850, 1100));
    EXPECT_EQ(controlOf<QLabel>(dialog, "1189")->text(),
              CardLayout::SectionSizeText(FoldQuarterSide, 850, 1100));

    // A fold button and a listed sheet change both lines; a listed sheet
    // greys the custom fields.
    controlOf<QListWidget>(dialog, "1132")->setCurrentRow(4); // A4
    click(dialog, "1126");
    EXPECT_EQ(controlOf<QLabel>(dialog, "1189")->text(),
              CardLayout::SectionSizeText(FoldHalfSide, 827, 1169));
    EXPECT_EQ(controlOf<QLabel>(dialog, "1190")->text(), CardLayout::SheetSizeText(827, 1169));
    for (const char* id : {"1102", "1103", "1135"})
        EXPECT_FALSE(controlOf<QWidget>(dialog, id)->isEnabled()) << id;
    // The greyed fields show the sheet chosen, not the custom size.
    EXPECT_EQ(controlOf<QLineEdit>(dialog, "1102")->text(), QStringLiteral("8.27"));
    EXPECT_EQ(controlOf<QLineEdit>(dialog, "1103")->text(), QStringLiteral("11.69"));
    controlOf<QListWidget>(dialog, "1132")->setCurrentRow(2); // Legal
    // Listed sheets are written with two decimals, while the custom size comes back exactly as its
    // text was, "11" and not "11.00".
    EXPECT_EQ(controlOf<QLineEdit>(dialog, "1103")->text(), QStringLiteral("14.00"));
    // Back on Custom, the fields hold the custom size again.
    controlOf<QListWidget>(dialog, "1132")->setCurrentRow(0);
    EXPECT_TRUE(controlOf<QWidget>(dialog, "1102")->isEnabled());
    EXPECT_EQ(controlOf<QLineEdit>(dialog, "1102")->text(), QStringLiteral("8.5"));
    EXPECT_EQ(controlOf<QLineEdit>(dialog, "1103")->text(), QStringLiteral("11"));

    // The new-card dialogs clicked through to OK are shown first, so that visibility tells whether
    // OK closed them. A dialog's result is Rejected from the start, so Accepted here proves the
    // click went through.
    dialog.show();
    click(dialog, "1");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.FoldType(), FoldHalfSide);
    EXPECT_EQ(dialog.Sheet(), QSize(850, 1100));
    EXPECT_TRUE(dialog.TemplatePath().isEmpty());
}

TEST_F(NewCardDialog, CustomSheetsOfOneToTwentyFiveInches)
{
    // Both limits are inclusive: 1 x 25 inches passes, and so does 63.5 cm, which is 25 inches
    // exactly, while 0.99, 25.01 and 2.5 cm (0.98 inch) are refused. A decimal comma is accepted.
    // Results may fall a unit below the nearest hundredth: 21 cm is 8.268 inches and gives 826,
    // and 5.83 inches gives 582.
    const struct
    {
        const char* width;
        const char* height;
        bool cm;
        QSize sheet; // empty: rejected
    } cases[] = {
        {"21", "29.7", true, {826, 1169}},
        {"21", "29.7", false, {}},
        {"0.99", "11", false, {}},
        {"1", "25", false, {100, 2500}},
        {"5.83", "8,5", false, {582, 850}},
        {"2.6", "63.5", true, {101, 2500}},
        {"2.5", "11", true, {}},
        {"eight", "11", false, {}},
        {"25.01", "11", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height + (c.cm ? " cm" : " in"));
        m_prompt.clear();
        CNewCardDlg dialog(m_user, m_shipped);
        // Both folders are empty, so building the dialog has just reported that there are no
        // templates. Dropping that message leaves the list with what OK says.
        m_prompt.clear();
        dialog.show();
        typeSheet(dialog, c.width, c.height, c.cm);
        click(dialog, "1");
        // A default QSize is -1 x -1 and counts as empty, which is how the {} rows mark a sheet
        // that must be refused.
        if (c.sheet.isEmpty()) {
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(m_prompt.texts(), QStringList{CardLayout::kCustomSheetMessage});
        } else {
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.Sheet(), c.sheet);
            EXPECT_TRUE(m_prompt.shown().isEmpty());
        }
    }
}

TEST_F(NewCardDialog, DeleteTemplates)
{
    // Sorted together, the rows are " -None-", Birthday, Mine and Wedding, 0 to 3. The row numbers
    // below depend on this order.
    touch(m_user + QStringLiteral("/Mine.mrtt")); // no preview
    touch(m_user + QStringLiteral("/Wedding.mrtt"));
    writePreview(m_user + QStringLiteral("/Wedding.jpg"), QSize(20, 20));
    touch(m_shipped + QStringLiteral("/Birthday.mrtt"));
    CNewCardDlg dialog(m_user, m_shipped);
    auto* list = controlOf<QListWidget>(dialog, "1127");

    // Nothing to delete.
    list->setCurrentRow(0);
    click(dialog, "1199");
    EXPECT_EQ(m_prompt.texts(), QStringList{CNewCardDlg::kSelectToDeleteText});

    // A shipped template is not the user's to delete.
    m_prompt.clear();
    list->setCurrentRow(1);
    click(dialog, "1199");
    EXPECT_EQ(m_prompt.texts(), QStringList{CNewCardDlg::ShippedTemplateText(QStringLiteral("Birthday"))});
    EXPECT_TRUE(QFile::exists(m_shipped + QStringLiteral("/Birthday.mrtt")));

    // No keeps it; Yes deletes it with its preview.
    m_prompt.clear();
    list->setCurrentRow(3);
    // The queued answer serves one question. The second click on Delete finds none queued and gets
    // Yes, so the same selection is then deleted.
    m_prompt.answerNext(Prompt::Answer::No);
    click(dialog, "1199");
    EXPECT_EQ(m_prompt.texts(), QStringList{CNewCardDlg::DeleteQuestion(QStringLiteral("Wedding"))});
    EXPECT_EQ(listed(dialog).size(), 4);
    click(dialog, "1199");
    EXPECT_FALSE(QFile::exists(m_user + QStringLiteral("/Wedding.mrtt")));
    EXPECT_FALSE(QFile::exists(m_user + QStringLiteral("/Wedding.jpg")));
    EXPECT_EQ(listed(dialog),
              (QStringList{QStringLiteral(" -None-"), QStringLiteral("Birthday"), QStringLiteral("Mine")}));
    // After a deletion the selection goes to the first template, not to a neighbour of the deleted
    // row.
    EXPECT_EQ(list->currentRow(), 1);

    // A template without a preview goes too.
    list->setCurrentRow(2);
    click(dialog, "1199");
    EXPECT_FALSE(QFile::exists(m_user + QStringLiteral("/Mine.mrtt")));
    EXPECT_EQ(listed(dialog), (QStringList{QStringLiteral(" -None-"), QStringLiteral("Birthday")}));
}

TEST_F(NewCardDialog, DeletingTheLastTemplateLeavesNone)
{
    touch(m_user + QStringLiteral("/Only.mrtt"));
    writePreview(m_user + QStringLiteral("/Only.jpg"), QSize(40, 40));
    CNewCardDlg dialog(m_user, QString());
    // The dialog opens on the single template without a click. Checking that its preview is there
    // first gives meaning to the later check that it is gone.
    ASSERT_FALSE(controlOf<PreviewGroup>(dialog, "1128")->Picture().isNull());
    click(dialog, "1199");
    EXPECT_EQ(listed(dialog), QStringList{QStringLiteral(" -None-")});
    EXPECT_EQ(controlOf<QListWidget>(dialog, "1127")->currentRow(), 0);
    EXPECT_TRUE(controlOf<PreviewGroup>(dialog, "1128")->Picture().isNull());
    EXPECT_TRUE(dialog.TemplatePath().isEmpty());
}

TEST_F(NewCardDialog, ATemplateThatCannotBeDeletedIsReportedAndStaysListed)
{
    touch(m_user + QStringLiteral("/Gone.mrtt"));
    CNewCardDlg dialog(m_user, QString());
    // The file goes after the dialog has listed it, so the deletion is confirmed and then fails.
    ASSERT_TRUE(QFile::remove(m_user + QStringLiteral("/Gone.mrtt"))); // behind the dialog's back
    m_prompt.clear();
    click(dialog, "1199");
    // Two messages are expected, the question (answered Yes) and then the error. The count is
    // fatal because the next lines index into the list.
    ASSERT_EQ(m_prompt.texts().size(), 2);
    EXPECT_EQ(m_prompt.shown()[1].icon, Prompt::Icon::Error);
    EXPECT_EQ(m_prompt.texts()[1], QDir::toNativeSeparators(m_user + QStringLiteral("/Gone.mrtt")) +
                                       QStringLiteral(" was not found."));
    EXPECT_EQ(listed(dialog), (QStringList{QStringLiteral(" -None-"), QStringLiteral("Gone")}));
}

TEST_F(NewCardDialog, CreateTemplateExplains)
{
    CNewCardDlg dialog(m_user, QString());
    // With no templates in either folder the constructor has already said so; that message must
    // not mix with the explanation.
    m_prompt.clear();
    click(dialog, "1205");
    EXPECT_EQ(m_prompt.texts(), QStringList{CNewCardDlg::kCreateTemplateText});
}

TEST_F(NewCardDialog, ATemplateShowsItsOwnFoldAndSheetAndTakenAsItIsStaysAsDesigned)
{
    // Sections are turned back into a sheet. Half: two 550 x 850 sections make 1100 x 850, the
    // Letter sheet on its side. Post: the section is the sheet. Quarter A4: 827 / 2 is 413 and
    // 1169 / 2 is 584, and doubling gives 826 x 1168, so a sheet is recognised by its sections.
    // Note: 2 x 301 and 2 x 251 make 602 x 502. Top: 2 x 700 makes 1400, Legal.
    const struct
    {
        const char* name;
        int fold;
        QSize section;
        const char* button;
        int sheetRow;
        const char* width; // the custom fields, for an unlisted sheet
        const char* height;
        QSize sheet;
    } cases[] = {
        {"Half", FoldHalfSide, {550, 850}, "1126", 1, nullptr, nullptr, {850, 1100}},
        {"Post", FoldPostcard, {400, 600}, "1188", 0, "4.00", "6.00", {400, 600}},
        // Halving A4's odd height dropped a unit: the sections still come from A4.
        {"Quarter A4", FoldQuarterSide, {413, 584}, "1124", 4, nullptr, nullptr, {827, 1169}},
        // "6.02" x "5.02" typed would read as 601 x 501.
        {"Note", FoldNoteTop, {251, 301}, "1204", 0, "6.02", "5.02", {602, 502}},
        {"Top", FoldHalfTop, {850, 700}, "1187", 2, nullptr, nullptr, {850, 1400}},
    };
    for (const auto& c : cases)
        writeTemplate(m_shipped + QLatin1Char('/') + QLatin1String(c.name) + QStringLiteral(".mrtt"), c.fold,
                      c.section.width(), c.section.height());

    // Each case gets a new dialog, so its fold and sheet cannot be left over from the template
    // before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CNewCardDlg dialog(m_user, m_shipped);
        dialog.show();
        selectTemplate(dialog, QLatin1String(c.name));
        EXPECT_EQ(checkedFold(dialog), controlOf<QAbstractButton>(dialog, c.button));
        auto* sheets = controlOf<QListWidget>(dialog, "1132");
        EXPECT_EQ(sheets->currentRow(), c.sheetRow);
        // A null width marks a listed sheet, whose fields are greyed. An unlisted one is shown as
        // a custom size in inches that can still be edited.
        if (c.width) {
            EXPECT_EQ(controlOf<QLineEdit>(dialog, "1102")->text(), QLatin1String(c.width));
            EXPECT_EQ(controlOf<QLineEdit>(dialog, "1103")->text(), QLatin1String(c.height));
            EXPECT_EQ(controlOf<QComboBox>(dialog, "1135")->currentText(), QStringLiteral("Inch"));
            EXPECT_TRUE(controlOf<QWidget>(dialog, "1102")->isEnabled());
        } else {
            EXPECT_FALSE(controlOf<QWidget>(dialog, "1102")->isEnabled());
        }
        EXPECT_EQ(controlOf<QLabel>(dialog, "1190")->text(),
                  CardLayout::SheetSizeText(c.sheet.width(), c.sheet.height()));
        EXPECT_EQ(controlOf<QLabel>(dialog, "1189")->text(),
                  CardLayout::SectionSizeText(c.fold, c.sheet.width(), c.sheet.height()));

        click(dialog, "1");
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.FoldType(), c.fold);
        EXPECT_EQ(dialog.Sheet(), c.sheet);
        // A second, untouched reading of the same file serves as the reference. If laying out a
        // card at its own size moved anything, even by rounding, the rectangles would differ.
        CQuindleDoc designed;
        ASSERT_TRUE(CardFile::Read(dialog.TemplatePath(), designed).done());
        CQuindleDoc card;
        makeCard(dialog, card);
        EXPECT_EQ(card.FoldType(), c.fold);
        EXPECT_EQ(QSize(card.SectionWidth(), card.SectionHeight()), c.section);
        EXPECT_EQ(rectsOf(card), rectsOf(designed));
        // Fatal because the next line indexes the third element, the shape on the last section.
        // That shape must not be moved to another section when the layout is applied.
        ASSERT_EQ(card.Elements().size(), 3);
        EXPECT_EQ(card.Elements()[2]->m_section, CardLayout::SectionCount(c.fold));
    }
    EXPECT_TRUE(m_prompt.shown().isEmpty());
}

TEST_F(NewCardDialog, NoneBringsBackWhatTheUserChoseAndABrokenTemplateChangesNothing)
{
    writeTemplate(m_shipped + QStringLiteral("/Half.mrtt"), FoldHalfSide, 550, 850);
    writeTemplate(m_user + QStringLiteral("/Post.mrtt"), FoldPostcard, 500, 700);
    // One byte is not a readable card, yet the file is listed. It sorts first and so is the
    // template the dialog opens on.
    touch(m_user + QStringLiteral("/Broken.mrtt"));
    CNewCardDlg dialog(m_user, m_shipped);
    dialog.show();
    auto* list = controlOf<QListWidget>(dialog, "1127");
    auto* sheets = controlOf<QListWidget>(dialog, "1132");
    auto* width = controlOf<QLineEdit>(dialog, "1102");
    auto* height = controlOf<QLineEdit>(dialog, "1103");
    ASSERT_EQ(listed(dialog), (QStringList{CNewCardDlg::kNone, QStringLiteral("Broken"),
                                           QStringLiteral("Half"), QStringLiteral("Post")}));

    // The first template cannot tell its layout: the dialog opens on the
    // card without one.
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(checkedFold(dialog), controlOf<QAbstractButton>(dialog, "1124"));
    EXPECT_EQ(sheets->currentRow(), 0);
    EXPECT_EQ(width->text(), QStringLiteral("8.5"));

    // A postcard template chooses the postcard and its sheet; another
    // template its own; a broken one leaves what the last one chose.
    selectTemplate(dialog, QStringLiteral("Post"));
    EXPECT_EQ(checkedFold(dialog), controlOf<QAbstractButton>(dialog, "1188"));
    // 500 x 700 matches no listed sheet, so it appears under Custom with two decimals. The user's
    // own "8.5" has to be kept apart from this, or " -None-" could not bring it back below.
    EXPECT_EQ(width->text(), QStringLiteral("5.00"));
    EXPECT_EQ(height->text(), QStringLiteral("7.00"));
    selectTemplate(dialog, QStringLiteral("Half"));
    EXPECT_EQ(checkedFold(dialog), controlOf<QAbstractButton>(dialog, "1126"));
    EXPECT_EQ(sheets->currentRow(), 1);
    selectTemplate(dialog, QStringLiteral("Broken"));
    EXPECT_EQ(checkedFold(dialog), controlOf<QAbstractButton>(dialog, "1126"));
    EXPECT_EQ(sheets->currentRow(), 1);

    // " -None-": the quarter fold on 8.5 x 11, as nobody chose otherwise.
    list->setCurrentRow(0);
    EXPECT_EQ(checkedFold(dialog), controlOf<QAbstractButton>(dialog, "1124"));
    EXPECT_EQ(sheets->currentRow(), 0);
    EXPECT_EQ(width->text(), QStringLiteral("8.5"));
    EXPECT_EQ(height->text(), QStringLiteral("11"));
    EXPECT_EQ(controlOf<QLabel>(dialog, "1190")->text(), CardLayout::SheetSizeText(850, 1100));

    // What the user chooses by hand comes back with " -None-", through
    // templates in between.
    click(dialog, "1187");
    // These choices are made while " -None-" is selected and become the ones to bring back. 20 x
    // 15.5 cm is 7.874 x 6.102 inches, hence the 787 x 610 expected further down.
    typeSheet(dialog, "20", "15.5", true);
    selectTemplate(dialog, QStringLiteral("Post"));
    EXPECT_EQ(checkedFold(dialog), controlOf<QAbstractButton>(dialog, "1188"));
    // The template's sheet is shown in inches although the user had picked centimetres, so the
    // unit has to be brought back along with the two numbers.
    EXPECT_EQ(controlOf<QComboBox>(dialog, "1135")->currentText(), QStringLiteral("Inch"));
    list->setCurrentRow(0);
    EXPECT_EQ(checkedFold(dialog), controlOf<QAbstractButton>(dialog, "1187"));
    EXPECT_EQ(width->text(), QStringLiteral("20"));
    EXPECT_EQ(height->text(), QStringLiteral("15.5"));
    EXPECT_EQ(controlOf<QComboBox>(dialog, "1135")->currentText(), QStringLiteral("Cm"));
    EXPECT_EQ(controlOf<QLabel>(dialog, "1189")->text(), CardLayout::SectionSizeText(FoldHalfTop, 787, 610));

    // After a template the user may still choose: OK lays the template out so.
    selectTemplate(dialog, QStringLiteral("Post"));
    // Choices made after selecting a template override its layout without dropping the template:
    // its elements are still read, then fitted to quarter-fold sections of a Letter sheet.
    click(dialog, "1124");
    sheets->setCurrentRow(1);
    click(dialog, "1");
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.FoldType(), FoldQuarterSide);
    EXPECT_EQ(dialog.Sheet(), QSize(850, 1100));
    CQuindleDoc card;
    makeCard(dialog, card);
    EXPECT_EQ(card.SectionWidth(), 425);
    // Element 0 is the text, from (60, 70) to (540, 140) on 500 x 700 sections. Distances from a
    // fixed offset of 50 are scaled to 425 x 550 in whole numbers: 10 becomes 8, 20 becomes 15,
    // 490 becomes 416 and 90 becomes 70. The result is (58, 65) to (466, 120).
    EXPECT_EQ(card.Elements()[0]->GetRect(),
              CardRect(50 + 10 * 425 / 500, 50 + 20 * 550 / 700, 50 + 490 * 425 / 500, 50 + 90 * 550 / 700));
    EXPECT_TRUE(m_prompt.shown().isEmpty());
}

TEST_F(NewCardDialog, ADamagedTemplateIsSaidOnceAndTheDialogStays)
{
    // A template of an earlier version cut short: reading it would note
    // the earlier version, then fail.
    writeTemplate(m_user + QStringLiteral("/Cut.mrtt"), FoldHalfSide, 550, 850);
    QByteArray bytes = TestSupport::ReadFile(m_user + QStringLiteral("/Cut.mrtt"));
    // The version is stored behind a length byte of 5, and the new text has the same length, so
    // that byte stays right. The literals are split because a hex escape takes in every hex digit
    // after it: "\x053" would be read as one number.
    bytes.replace(QByteArray("\x05"
                             "3.0.0"),
                  QByteArray("\x05"
                             "2.0.0"));
    ASSERT_TRUE(TestSupport::WriteFile(m_user + QStringLiteral("/Cut.mrtt"), bytes.left(bytes.size() / 2)));
    writeTemplate(m_user + QStringLiteral("/Whole.mrtt"), FoldHalfSide, 550, 850);
    CNewCardDlg dialog(m_user, m_shipped);
    dialog.show();

    selectTemplate(dialog, QStringLiteral("Cut"));
    click(dialog, "1");
    EXPECT_TRUE(dialog.isVisible());
    // Rejected is also the value of a dialog that was not closed, so it is the visibility check
    // above that shows OK was refused.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(m_prompt.texts(),
              QStringList{TemplateLibrary::DamagedText(m_user + QStringLiteral("/Cut.mrtt"))});
    // value(0) gives a default entry when nothing was recorded, so a failure above does not turn
    // into an out-of-range access here.
    EXPECT_EQ(m_prompt.shown().value(0).icon, Prompt::Icon::Error);

    // One that went away since it was listed is said so too.
    m_prompt.clear();
    writeTemplate(m_user + QStringLiteral("/Gone.mrtt"), FoldHalfSide, 550, 850);
    dialog.done(QDialog::Rejected);
    // The template list is filled when a dialog is built, so a second dialog is needed to offer
    // the file written just now. That file is then removed between the selection and OK.
    CNewCardDlg again(m_user, m_shipped);
    again.show();
    selectTemplate(again, QStringLiteral("Gone"));
    ASSERT_TRUE(QFile::remove(m_user + QStringLiteral("/Gone.mrtt")));
    click(again, "1");
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(m_prompt.texts(), QStringList{FileError::Text(m_user + QStringLiteral("/Gone.mrtt"))});

    // Another template goes.
    m_prompt.clear();
    // A refused OK leaves the dialog usable: the same dialog accepts the next template without a
    // further message.
    selectTemplate(again, QStringLiteral("Whole"));
    click(again, "1");
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(again.TemplatePath(), m_user + QStringLiteral("/Whole.mrtt"));
    EXPECT_TRUE(m_prompt.texts().isEmpty());
}

TEST_F(NewCardDialog, EveryShippedTemplateTakenAsItIsStaysAsDesigned)
{
    const QString shipped = ProgramFile(QStringLiteral("/Templates"));
    CNewCardDlg dialog(m_user, shipped);
    auto* list = controlOf<QListWidget>(dialog, "1127");
    // Keeps the loop from passing without testing anything should the shipped folder not be found.
    // The count includes the " -None-" row.
    ASSERT_GE(list->count(), 25);
    for (int row = 1; row < list->count(); ++row) {
        SCOPED_TRACE(list->item(row)->text().toStdString());
        // The outer dialog supplies just the row count and the names. The user's folder is empty,
        // so the rows of each chooser match it one for one.
        CNewCardDlg chooser(m_user, shipped);
        chooser.show();
        controlOf<QListWidget>(chooser, "1127")->setCurrentRow(row);
        click(chooser, "1");
        ASSERT_EQ(chooser.result(), QDialog::Accepted);
        CQuindleDoc designed;
        ASSERT_TRUE(CardFile::Read(chooser.TemplatePath(), designed).done());
        CQuindleDoc card;
        makeCard(chooser, card);
        EXPECT_EQ(card.FoldType(), designed.FoldType());
        EXPECT_EQ(card.SectionWidth(), designed.SectionWidth());
        EXPECT_EQ(card.SectionHeight(), designed.SectionHeight());
        EXPECT_EQ(rectsOf(card), rectsOf(designed));
    }
    EXPECT_TRUE(m_prompt.shown().isEmpty());
}

TEST(SizeDialog, OpensOnTheCardsOwnLayout)
{
    // Takes the section size, not the sheet: two 550 x 850 sections side by side give the 8.50 x
    // 11.00 shown.
    CPubSizeDlg dialog(550, 850, FoldHalfSide);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Change Size and Fold Type"));
    EXPECT_EQ(controlOf<QLineEdit>(dialog, "1102")->text(), QStringLiteral("8.50"));
    EXPECT_EQ(controlOf<QLineEdit>(dialog, "1103")->text(), QStringLiteral("11.00"));
    auto* halfSide = controlOf<QRadioButton>(dialog, "1126");
    EXPECT_TRUE(halfSide->isChecked());
    EXPECT_EQ(halfSide->text(), QStringLiteral("Half-Fold Side-flip"));
    auto* sheets = controlOf<QListWidget>(dialog, "1132");
    // The sheet equals Letter, yet the dialog opens on Custom, where the new-card dialog would
    // select the listed row for a template of the same size.
    EXPECT_EQ(sheets->currentRow(), 0);
    EXPECT_EQ(sheets->item(0)->text(), QStringLiteral("Custom: Specify Your Own Paper Size "));
    EXPECT_EQ(sheets->item(1)->text(), CardLayout::PaperSizes()[1].sizeDialogLabel);
    EXPECT_EQ(controlOf<QLabel>(dialog, "1189")->text(),
              CardLayout::SectionSizeText(FoldHalfSide, 850, 1100));

    // OK on the card's own sheet keeps it to the unit, though "6.02" and
    // "5.02" typed read as 601 and 501; once a field is typed into, both do.
    CPubSizeDlg odd(251, 301, FoldNoteTop);
    odd.show();
    EXPECT_EQ(controlOf<QLineEdit>(odd, "1102")->text(), QStringLiteral("6.02"));
    click(odd, "1");
    EXPECT_EQ(odd.Sheet(), QSize(602, 502));
    odd.show();
    // Setting a line edit to the text it already holds emits no change, so this does not count as
    // typing and 602 x 502 stays.
    controlOf<QLineEdit>(odd, "1102")->setText(QStringLiteral("6.02"));
    click(odd, "1");
    EXPECT_EQ(odd.Sheet(), QSize(602, 502));
    odd.show();
    // "5.020" is the same number but different text, so it does count as a change. Both fields are
    // then read again, and the untouched "6.02" becomes 601 as well.
    controlOf<QLineEdit>(odd, "1103")->setText(QStringLiteral("5.020"));
    click(odd, "1");
    EXPECT_EQ(odd.Sheet(), QSize(601, 501));
}

TEST(SizeDialog, MakingAFoldedCardAPostcardAsksFirst)
{
    RecordingPrompt prompt;
    CPubSizeDlg dialog(425, 550, FoldQuarterSide);
    dialog.show();
    click(dialog, "1188");
    // The answer must be queued before OK is clicked, since the question is asked and answered
    // during the click. It is used up there, so the next OK gets Yes.
    prompt.answerNext(Prompt::Answer::No);
    click(dialog, "1");
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, CPubSizeDlg::kToPostcardQuestion);
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::Icon::Warning);
    EXPECT_EQ(prompt.shown()[0].buttons, Prompt::Buttons::YesNo);

    click(dialog, "1"); // Yes
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.FoldType(), FoldPostcard);
    // Changing the fold keeps the sheet: the quarter sections of 425 x 550 came from 850 x 1100,
    // and the postcard now takes all of it.
    EXPECT_EQ(dialog.Sheet(), QSize(850, 1100));

    // A postcard on another sheet is asked nothing.
    prompt.clear();
    // The question depends on going from a folded card to a postcard. This card is a postcard
    // already, so changing its sheet to A4 closes the dialog at once.
    CPubSizeDlg postcard(850, 1100, FoldPostcard);
    postcard.show();
    controlOf<QListWidget>(postcard, "1132")->setCurrentRow(4);
    click(postcard, "1");
    EXPECT_FALSE(postcard.isVisible());
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_EQ(postcard.Sheet(), QSize(827, 1169));
}

TEST(PreviewGroup, GreetingsShrinkByFifthsUntilTheyFit)
{
    // Both sides are cut to four fifths in whole numbers until they fit: 800 x 640, 640 x 512, 512
    // x 409, 409 x 327, 327 x 261, 261 x 208, 208 x 166. The last but one fits in width, but 208
    // is still over 198. A picture that fits from the start is not enlarged.
    EXPECT_EQ(PreviewGroup::ShrinkByFifths(QSize(1000, 800), QSize(266, 198)), QSize(208, 166));
    EXPECT_EQ(PreviewGroup::ShrinkByFifths(QSize(100, 80), QSize(266, 198)), QSize(100, 80));
    EXPECT_EQ(PreviewGroup::ShrinkByFifths(QSize(100, 80), QSize(10, 10)).height(), 0); // ends
}
