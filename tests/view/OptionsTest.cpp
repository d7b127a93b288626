// The Options sheet and its colour lists.
#include "ViewTestSupport.h"

#include "dialogs/COptionsGeneral.h"
#include "dialogs/controls/CColorPickerCombo.h"
#include "platform/CommandIds.h"
#include "platform/MeasureUnit.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

namespace {

// Looks through the whole tree below `in` for a widget with this object name and this type; the
// sheet names many of its controls by number, such as "1059". The result is null when either the
// name or the type does not fit, so T must be the control's real class or a base of it.
template <class T> T* child(QWidget* in, const char* name)
{
    return in->findChild<T*>(QString::fromLatin1(name));
}

// Runs `answer` on the next modal window as soon as it is shown.
void onNextModal(std::function<void(QWidget*)> answer)
{
    // The zero timer fires when an event loop next runs, which is the loop of the modal window
    // itself. It therefore has to be armed before the call that opens the window, since that call
    // returns only once the window is closed. This also keeps locals captured by reference alive
    // while `answer` runs. It fires once, so each opening needs its own call.
    QTimer::singleShot(0, [answer] {
        if (QWidget* w = QApplication::activeModalWidget())
            answer(w);
    });
}

} // namespace

TEST(CColorPickerCombo, ExchangeSelectsTheFirstExactMatchOrMore)
{
    CColorPickerCombo combo;
    ASSERT_EQ(combo.count(), 11);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("White"));
    EXPECT_EQ(combo.itemText(9), QStringLiteral("Fuchsia"));
    EXPECT_EQ(combo.itemText(10), QStringLiteral("More..."));
    EXPECT_EQ(combo.EntryColor(4), 0xFFFF7F00);
    // Before a colour has been picked or set, "More..." already carries a colour of its own.
    EXPECT_EQ(combo.EntryColor(10), 0xFF6F6F6F);

    combo.SetColor(0xFF00FFFF);
    EXPECT_EQ(combo.currentIndex(), 7);
    EXPECT_EQ(combo.Color(), 0xFF00FFFF);
    // This grey is none of the ten named colours, so "More..." is selected and holds the value;
    // reading it back gives the grey, not the entry's first colour.
    combo.SetColor(0xFFE6E6E6);
    EXPECT_EQ(combo.currentIndex(), 10);
    EXPECT_EQ(combo.Color(), 0xFFE6E6E6);
    // Not opaque: no named entry matches; reading gives it back opaque.
    combo.SetColor(0x80FF0000);
    EXPECT_EQ(combo.currentIndex(), 10);
    EXPECT_EQ(combo.Color(), 0xFFFF0000);
}

TEST(CColorPickerCombo, MoreKeepsThePickedColourAndCancelChangesNothing)
{
    CColorPickerCombo combo;
    combo.SetColor(0xFFFF0000);
    // Armed first, because emitting `activated` below opens the colour dialog and blocks until it
    // is closed.
    onNextModal([](QWidget* w) {
        auto* dialog = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->setCurrentColor(QColor(0x33, 0x66, 0x99));
        dialog->accept();
    });
    // Setting the index from code does not emit `activated`, which Qt keeps for a choice by the
    // user, so both halves of that choice are played by hand.
    combo.setCurrentIndex(CColorPickerCombo::kMoreIndex); // the user's choice, then its signal
    Q_EMIT combo.activated(CColorPickerCombo::kMoreIndex);
    EXPECT_EQ(combo.currentIndex(), 10);
    EXPECT_EQ(combo.Color(), 0xFF336699);

    combo.SetColor(0xFF0000FF);
    onNextModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    combo.setCurrentIndex(CColorPickerCombo::kMoreIndex);
    Q_EMIT combo.activated(CColorPickerCombo::kMoreIndex);
    // After a cancel the list returns to entry 8, the blue set before, although "More..." was
    // already the current index when the dialog opened. The colour picked earlier stays on the
    // "More..." entry.
    EXPECT_EQ(combo.currentIndex(), 8);
    EXPECT_EQ(combo.Color(), 0xFF0000FF);
    EXPECT_EQ(combo.EntryColor(10), 0xFF336699);
}

TEST(COptionsGeneral, GridListsFollowDisplayGrid)
{
    COptionsGeneral page;
    page.m_gridColor = 0xFFE6E6E6;
    page.m_backgroundColor = 0xFFFFFFFF;
    page.m_displayGrid = false;
    page.m_gridSize = QStringLiteral("60");
    page.m_gridType = 1;
    // False carries the members into the controls; true, as used in the next test, carries the
    // controls back into the members.
    page.UpdateData(false);
    auto* grid = child<QCheckBox>(&page, "1059");
    auto* colour = child<CColorPickerCombo>(&page, "1062");
    auto* size = child<QComboBox>(&page, "1061");
    ASSERT_TRUE(grid && colour && size);
    // 0xFFE6E6E6 has no named entry and lands on "More...", while the white background below is
    // found at entry 0.
    EXPECT_EQ(colour->currentIndex(), CColorPickerCombo::kMoreIndex);
    EXPECT_EQ(colour->Color(), 0xFFE6E6E6);
    EXPECT_EQ(child<CColorPickerCombo>(&page, "1063")->currentIndex(), 0);
    EXPECT_EQ(size->currentText(), QStringLiteral("60"));
    EXPECT_FALSE(colour->isEnabled());
    EXPECT_FALSE(size->isEnabled());
    // The two grid type buttons do not depend on the check box: they stay enabled with the grid
    // off, unlike the colour and size lists.
    EXPECT_TRUE(child<QRadioButton>(&page, "1065")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(&page, "1066")->isChecked());
    grid->setChecked(true);
    EXPECT_TRUE(colour->isEnabled());
    EXPECT_TRUE(size->isEnabled());
    grid->setChecked(false);
    EXPECT_FALSE(size->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(&page, "1066")->isEnabled());
}

TEST(COptionsGeneral, AStoredSizeNotOfferedKeepsItsValue)
{
    COptionsGeneral page;
    page.m_gridSize = QStringLiteral("33");
    page.UpdateData(false);
    // "33" is not among the sizes offered, so nothing is selected. Reading the page back must then
    // leave the member alone, or the stored size would be lost on OK.
    EXPECT_EQ(child<QComboBox>(&page, "1061")->currentIndex(), -1);
    page.UpdateData(true);
    EXPECT_EQ(page.m_gridSize, QStringLiteral("33"));
}

TEST_F(ViewTest, OptionsCommandTakesThePageBackAfterOk)
{
    MakeView();
    QString caption;
    bool hasApply = true;
    onNextModal([&](QWidget* sheet) {
        caption = sheet->windowTitle();
        // `button` gives null when the box has no such button, which is how a missing Apply is
        // told.
        hasApply = sheet->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply) != nullptr;
        child<QCheckBox>(sheet, "1059")->setChecked(true);
        child<QComboBox>(sheet, "1061")->setCurrentText(QStringLiteral("20"));
        child<QRadioButton>(sheet, "1065")->setChecked(true);
        child<QCheckBox>(sheet, "1100")->setChecked(false);
        // Entry 3 of the background list arrives in the document as 0xFFFF0000, and entry 8 of the
        // grid colour list in the view as 0xFF0000FF.
        child<CColorPickerCombo>(sheet, "1063")->setCurrentIndex(3);
        child<CColorPickerCombo>(sheet, "1062")->setCurrentIndex(8);
        static_cast<QDialog*>(sheet)->accept();
    });
    Run(Cmd::Options);
    EXPECT_EQ(caption, QStringLiteral("Options"));
    EXPECT_FALSE(hasApply);
    EXPECT_EQ(view->Grid().displayGrid, 1);
    EXPECT_EQ(view->Grid().gridSize, 20);
    EXPECT_EQ(view->Grid().gridType, 0);
    EXPECT_EQ(view->Grid().gridColor, 0xFF0000FF);
    EXPECT_FALSE(view->InnerBorder());
    EXPECT_EQ(doc.m_background[0], 0xFFFF0000);
    // The background belongs to the card, so changing it marks the document as modified.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(StateOf(Cmd::Grid).checked);

    // The grid values are kept for the next view.
    const GridSettings stored = GridSettings::Load();
    // Read afresh from the settings and not from the view, so these values were really stored.
    EXPECT_EQ(stored.displayGrid, 1);
    EXPECT_EQ(stored.gridSize, 20);
    EXPECT_EQ(stored.gridType, 0);
    EXPECT_EQ(stored.gridColor, 0xFF0000FF);
}

TEST_F(ViewTest, OptionsCancelChangesNothingAndGridCommandToggles)
{
    MakeView();
    onNextModal([](QWidget* sheet) {
        child<QCheckBox>(sheet, "1059")->setChecked(true);
        static_cast<QDialog*>(sheet)->reject();
    });
    Run(Cmd::Options);
    // The box was ticked before the cancel, so a 1 here would mean the sheet had written to the
    // view without OK.
    EXPECT_EQ(view->Grid().displayGrid, 0);
    EXPECT_FALSE(doc.IsModified());

    EXPECT_FALSE(StateOf(Cmd::Grid).checked);
    // Toggling by command changes this view alone: the card stays unmodified and the stored value
    // stays 0.
    Run(Cmd::Grid);
    EXPECT_TRUE(StateOf(Cmd::Grid).checked);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(GridSettings::Load().displayGrid, 0); // only the Options page stores it
}

TEST_F(ViewTest, OptionsSetTheMinutesBetweenRecoveryCopies)
{
    MakeView();
    // A first run shows the two minutes every new user gets.
    int shown = -1;
    onNextModal([&](QWidget* sheet) {
        auto* minutes = child<QSpinBox>(sheet, "autosaveMinutes");
        shown = minutes->value();
        minutes->setValue(0);
        static_cast<QDialog*>(sheet)->accept();
    });
    Run(Cmd::Options);
    // `shown` started at -1, so a 2 also proves that the sheet was opened and read.
    EXPECT_EQ(shown, 2);
    // Zero minutes is a valid choice and is stored as zero seconds.
    EXPECT_EQ(Settings::AutosaveSeconds(), 0);

    // Seconds set by hand show as the minutes they start, and stay as they
    // are when the minutes are left alone.
    Settings::SetAutosaveSeconds(30);
    onNextModal([&](QWidget* sheet) {
        shown = child<QSpinBox>(sheet, "autosaveMinutes")->value();
        static_cast<QDialog*>(sheet)->accept();
    });
    Run(Cmd::Options);
    // 30 seconds are rounded up to 1 minute for display. Writing that minute back would store 60,
    // so the 30 kept below shows that an untouched box is not written.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Settings::AutosaveSeconds(), 30);

    onNextModal([&](QWidget* sheet) {
        child<QSpinBox>(sheet, "autosaveMinutes")->setValue(5);
        static_cast<QDialog*>(sheet)->reject();
    });
    Run(Cmd::Options);
    // Five minutes would have been stored as 300 seconds; the cancel drops them.
    EXPECT_EQ(Settings::AutosaveSeconds(), 30);
}

TEST_F(ViewTest, OptionsChooseTheUnitOfLengths)
{
    MakeView();
    // A known unit to start from, so that the sheet's first choice does not depend on what was set
    // earlier.
    Measure::SetCurrentUnit(MeasureUnit::Inch);
    QStringList offered;
    onNextModal([&](QWidget* sheet) {
        auto* units = child<QComboBox>(sheet, "MeasureUnit");
        for (int i = 0; i < units->count(); ++i)
            offered << units->itemText(i);
        EXPECT_EQ(units->currentText(), QStringLiteral("Inches"));
        units->setCurrentIndex(1);
        static_cast<QDialog*>(sheet)->accept();
    });
    Run(Cmd::Options);
    // The order matters as well as the names, because the unit is chosen by index: 1 is
    // centimetres and 2 is 1/100 inch.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Inches"), QStringLiteral("Centimetres"),
                                    QStringLiteral("1/100 inch")}));
    EXPECT_EQ(Measure::CurrentUnit(), MeasureUnit::Centimetre);

    onNextModal([&](QWidget* sheet) {
        child<QComboBox>(sheet, "MeasureUnit")->setCurrentIndex(2);
        static_cast<QDialog*>(sheet)->reject();
    });
    Run(Cmd::Options);
    // Index 2 was chosen but cancelled, so the unit taken by the earlier OK remains.
    EXPECT_EQ(Measure::CurrentUnit(), MeasureUnit::Centimetre);
}
