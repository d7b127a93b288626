// The "Size && Pos" page: the number fields as the user types into them
// and leaves them, "Lock Shape", and fields that are not numbers.
#include "PanelFixture.h"

#include "dialogs/panel/CPropShapeGeneral.h"
#include "elements/CRectangle.h"
#include "platform/MeasureUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <stdexcept>

class SizePosPage : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        rect = Add<CRectangle>(CardRect(100, 100, 200, 160));
        ClickOn(rect);
        page = sheet->ShapeGeneralPage();
        ShowTab(page);
    }
    QLineEdit* Field(int id) { return Control<QLineEdit>(page, id); }

    std::shared_ptr<CRectangle> rect;
    CPropShapeGeneral* page = nullptr;
};

TEST_F(SizePosPage, TheFieldsShowTheElement)
{
    rect->m_rotation = -45;
    ClickOn(rect);
    // Left and top count from the page's corner, half an inch in.
    EXPECT_EQ(Field(1107)->text(), QStringLiteral("50"));
    EXPECT_EQ(Field(1101)->text(), QStringLiteral("50"));
    EXPECT_EQ(Field(1108)->text(), QStringLiteral("100"));
    EXPECT_EQ(Field(1109)->text(), QStringLiteral("60"));
    EXPECT_EQ(Field(1110)->text(), QStringLiteral("-45"));
    EXPECT_EQ(Control<QLabel>(page, 1194)->text(), QString());
    EXPECT_FALSE(Control<QPushButton>(page, 1149)->isVisibleTo(page));
}

TEST_F(SizePosPage, AWidthAboveTheLimitBecomesTheLimitAtOnce)
{
    const int depth = doc.UndoDepth();
    Retype(Field(1108), QStringLiteral("2500"));
    EXPECT_EQ(Field(1108)->text(), QStringLiteral("2000"));
    EXPECT_EQ(rect->GetRect(), CardRect(100, 100, 2100, 160));
    // Each keystroke was one change of the card.
    EXPECT_EQ(doc.UndoDepth(), depth + 4);
    EXPECT_EQ(doc.UndoSnapshot(0).first()->GetRect().Width(), 250);
}

TEST_F(SizePosPage, SizesOfNothingAreNotAppliedAndBecomeFiveOnLeaving)
{
    Retype(Field(1109), QString());
    EXPECT_EQ(rect->GetRect().Height(), 60);
    EXPECT_EQ(doc.UndoDepth(), 0);
    Leave();
    EXPECT_EQ(Field(1109)->text(), QStringLiteral("5"));
    EXPECT_EQ(rect->GetRect().Height(), 5);
}

TEST_F(SizePosPage, RotationWhileTypingAndOnLeaving)
{
    auto* rotation = Field(1110);
    Retype(rotation, QStringLiteral("450"));
    EXPECT_EQ(rect->m_rotation, 450);
    Leave();
    EXPECT_EQ(rotation->text(), QStringLiteral("450"));
    EXPECT_EQ(rect->m_rotation, 450);

    // Emptied, the field holds 0 once it is left, and so does the element.
    Retype(rotation, QString());
    EXPECT_EQ(rect->m_rotation, 450);
    Leave();
    EXPECT_EQ(rotation->text(), QStringLiteral("0"));
    EXPECT_EQ(rect->m_rotation, 0);

    // Turns beyond a thousand degrees are cut back to 0 while typing.
    Retype(rotation, QStringLiteral("-1500"));
    EXPECT_EQ(rotation->text(), QStringLiteral("0"));
    EXPECT_EQ(rect->m_rotation, 0);

    // Stray characters are filtered on leaving, and a turn of more than
    // a whole one becomes its remainder.
    Paste(rotation, QStringLiteral("-400 deg"));
    Leave();
    EXPECT_EQ(rotation->text(), QStringLiteral("-40"));
    EXPECT_EQ(rect->m_rotation, -40);
    Paste(rotation, QStringLiteral("-15oo"));
    EXPECT_EQ(rect->m_rotation, -40); // not a whole number: nothing read
    // Text the typing rule never saw.
    rotation->setText(QStringLiteral("-1500x"));
    rotation->setModified(true);
    Leave();
    EXPECT_EQ(rotation->text(), QStringLiteral("-60"));
    EXPECT_EQ(rect->m_rotation, -60);
}

TEST_F(SizePosPage, PositionsOutOfRange)
{
    Retype(Field(1107), QStringLiteral("3000"));
    // "300" was applied, then the fourth digit made it "1".
    EXPECT_EQ(Field(1107)->text(), QStringLiteral("1"));
    EXPECT_EQ(rect->GetRect().left, 51);
    Retype(Field(1101), QStringLiteral("-"));
    EXPECT_EQ(rect->GetRect().top, 100);
    Leave();
    EXPECT_EQ(Field(1101)->text(), QStringLiteral("0"));
    EXPECT_EQ(rect->GetRect(), CardRect(51, 50, 151, 110));
}

TEST_F(SizePosPage, AFieldThatIsNotANumberStopsTheFieldsAfterIt)
{
    // While it is typed, the field is read as it stands.
    Retype(Field(1107), QStringLiteral("1x"));
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Enter an integer.")});
    EXPECT_EQ(rect->GetRect().left, 51);
    // Leaving it puts the number it holds in its place.
    prompt.clear();
    Leave();
    EXPECT_EQ(Field(1107)->text(), QStringLiteral("1"));
    EXPECT_TRUE(prompt.texts().isEmpty());

    // A lone "-" stays in the rotation field; the fields read after it keep
    // their values until it holds a number.
    Retype(Field(1110), QStringLiteral("-"));
    Leave();
    EXPECT_EQ(Field(1110)->text(), QStringLiteral("-"));
    Retype(Field(1108), QStringLiteral("7"));
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Enter an integer.")});
    EXPECT_EQ(rect->GetRect().Width(), 100);
    Retype(Field(1110), QStringLiteral("-9"));
    EXPECT_EQ(rect->m_rotation, -9);
    EXPECT_EQ(rect->GetRect().Width(), 7);
}

TEST_F(SizePosPage, LockShape)
{
    auto* lock = Control<QCheckBox>(page, 1100);
    Click(lock);
    EXPECT_EQ(rect->m_locked, 1);
    for (int id : {1107, 1101, 1108, 1109, 1110})
        EXPECT_FALSE(Field(id)->isEnabled()) << id;
    // A locked element loads with its fields off.
    ClickAt(QPoint(400, 500));
    ClickOn(rect);
    EXPECT_TRUE(lock->isChecked());
    EXPECT_FALSE(Field(1108)->isEnabled());
    Click(lock);
    EXPECT_EQ(rect->m_locked, 0);
    EXPECT_TRUE(Field(1108)->isEnabled());
}

namespace {

// A rectangle that cannot take a new place.
class StuckRectangle : public CRectangle
{
public:
    using CRectangle::CRectangle;
    void MoveTo(const CardRect&) override { throw std::runtime_error("stuck"); }
};

} // namespace

// A change the element cannot take is told in the log; the element keeps
// what was written before the failure, and the page shows the element as it
// is (not the value typed).
TEST_F(SizePosPage, AChangeTheElementCannotTakeShowsTheElementAgainAndIsLogged)
{
    auto stuck = std::make_shared<StuckRectangle>(QPoint(300, 300), QPoint(360, 340));
    AddElement(stuck);
    ClickOn(stuck);
    ShowTab(page);
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler before =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg)
                warnings << text;
        });
    Field(1110)->setText(QStringLiteral("30")); // written with the next change
    Paste(Field(1108), QStringLiteral("90"));
    qInstallMessageHandler(before);

    // The rotation comes before the place: it was written.
    EXPECT_EQ(stuck->m_rotation, 30);
    EXPECT_EQ(stuck->GetRect(), CardRect(300, 300, 360, 340));
    EXPECT_EQ(Field(1108)->text(), QStringLiteral("60"));
    EXPECT_EQ(Field(1110)->text(), QStringLiteral("30"));
    ASSERT_FALSE(warnings.isEmpty());
    EXPECT_TRUE(warnings.first().contains(QStringLiteral("stuck"))) << warnings.first().toStdString();
}

TEST_F(SizePosPage, PositionsCountFromThePageInTheChosenUnit)
{
    Measure::SetCurrentUnit(MeasureUnit::Inch);
    ClickOn(rect);
    // The fields name their unit.
    for (const char* name : {"1107unit", "1101unit", "1108unit", "1109unit"})
        EXPECT_EQ(page->findChild<QLabel*>(QString::fromLatin1(name))->text(), QStringLiteral("in"));
    EXPECT_EQ(Field(1107)->text(), QStringLiteral("0.50"));
    EXPECT_EQ(Field(1108)->text(), QStringLiteral("1.00"));

    // 0 is the page's edge, not half an inch off the card.
    Retype(Field(1107), QStringLiteral("0"));
    Retype(Field(1101), QStringLiteral("1.25"));
    Leave();
    EXPECT_EQ(rect->GetRect(), CardRect(50, 175, 150, 235));
    // Shown again, each value is what was typed.
    ClickAt(QPoint(400, 500));
    ClickOn(rect);
    EXPECT_EQ(Field(1107)->text(), QStringLiteral("0.00"));
    EXPECT_EQ(Field(1101)->text(), QStringLiteral("1.25"));
    // Digits finer than the unit's are rounded once, and the field says so.
    Retype(Field(1108), QStringLiteral("2.345"));
    Leave();
    EXPECT_EQ(Field(1108)->text(), QStringLiteral("2.35"));
    EXPECT_EQ(rect->GetRect().Width(), 235);
}

TEST_F(SizePosPage, CentimetresNeverNudgeTheFieldsLeftAlone)
{
    Measure::SetCurrentUnit(MeasureUnit::Centimetre);
    rect->MoveTo(CardRect(100, 100, 525, 653)); // 4.25 x 5.53 in: no whole millimetres
    ClickOn(rect);
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("1107unit"))->text(), QStringLiteral("cm"));
    EXPECT_EQ(Field(1108)->text(), QStringLiteral("10.8"));
    EXPECT_EQ(Field(1109)->text(), QStringLiteral("14.0"));
    for (int round = 0; round < 3; ++round) {
        Retype(Field(1107), QStringLiteral("2.5"));
        Leave();
        ClickOn(rect);
    }
    // The size kept its card units; the left edge is the 2.5 cm typed.
    EXPECT_EQ(rect->GetRect(), CardRect(148, 100, 573, 653));
    EXPECT_EQ(Field(1107)->text(), QStringLiteral("2.5"));
    // Text that is no length in centimetres.
    Paste(Field(1109), QStringLiteral("1.2.3"));
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Enter a number.")});
}
