// The template builder turns a designer's description into a card, and
// refuses, at the line, what would ship a fault.
#include "tools/contentgen/TemplateBuilder.h"
#include "tools/contentgen/BackgroundMaker.h"
#include "tools/contentgen/SourceFile.h"

#include "document/CQuindleDoc.h"
#include "elements/CBkgImage.h"
#include "elements/CBtImage.h"
#include "elements/CText.h"

#include <gtest/gtest.h>

namespace {

// Numbers the lines from 1 and drops those without a keyword. A dropped line still counts, so an
// entry keeps its own place in the list and an error about the third string begins with
// "t.card:3:".
QList<SourceEntry> Describe(const QStringList& lines)
{
    QList<SourceEntry> entries;
    for (int i = 0; i < lines.size(); ++i) {
        SourceEntry e = SourceFile::ParseLine(lines[i], QStringLiteral("t.card"), i + 1);
        if (!e.keyword.isEmpty())
            entries.append(e);
    }
    return entries;
}

// The builder reads the pictures the build made beside the program, and
// draws backgrounds from their descriptions.
TemplateBuilder Builder()
{
    // Static, so the list is read once and shared by every call; the refusal test asks for a new
    // builder in each case.
    static const QHash<QString, SourceEntry> backgrounds =
        BackgroundMaker::ReadList(QStringLiteral(GREETING_SOURCE_DIR "/content/backgrounds.txt"));
    return TemplateBuilder(QStringLiteral(GREETING_BUILD_DIR), backgrounds);
}

} // namespace

TEST(TemplateBuilder, PlacesElementsOnTheSectionsPage)
{
    // The doubled backslash leaves \n as two characters in the description. ParseLine makes it a
    // line break, and the card's text must then hold \r\n.
    auto doc = Builder().Build(Describe({
        QStringLiteral("card fold=half-side sheet=letter"),
        QStringLiteral("section 1 color=#fffaf0 background=\"Cream Paper\""),
        QStringLiteral("picture \"Animals/Dove\" cx=275 y=100 h=200"),
        QStringLiteral("section 3"),
        QStringLiteral(
            "text \"Two\\nlines\" y=300 w=300 h=100 font=\"EB Garamond\" size=16 bold color=#223344"),
    }));
    EXPECT_EQ(doc->FoldType(), 2);
    // A Letter sheet is 850 by 1100 units; this fold halves the long side, so a section is 1100 /
    // 2 = 550 wide and 850 high.
    EXPECT_EQ(doc->SectionWidth(), 550);
    EXPECT_EQ(doc->SectionHeight(), 850);
    // Sections count from 1 but this array from 0, so section 1 is entry 0. The six-digit colour
    // comes out with full alpha.
    EXPECT_EQ(doc->m_background[0], 0xFFFFFAF0u);
    // Must stop the test on failure, as the checks below index the first three elements.
    ASSERT_EQ(doc->Elements().size(), 3);

    // The background picture goes first and covers the page exactly.
    const auto* background = dynamic_cast<const CBkgImage*>(doc->Elements()[0].get());
    ASSERT_TRUE(background);
    // From the corner at 50, the far edges are 50 + 550 = 600 and 50 + 850 = 900.
    EXPECT_EQ(background->GetRect(), CardRect(50, 50, 600, 900));

    // Section positions are from the page's corner at (50, 50); a picture
    // given its height keeps its proportions, centred on cx.
    const auto* dove = dynamic_cast<const CBtImage*>(doc->Elements()[1].get());
    ASSERT_TRUE(dove);
    // y=100 on the page is 50 + 100 = 150 on the card. In the same way cx=275, the middle of a 550
    // wide section, becomes 325.
    EXPECT_EQ(dove->GetRect().top, 150);
    EXPECT_EQ(dove->GetRect().Height(), 200);
    EXPECT_NEAR((dove->GetRect().left + dove->GetRect().right) / 2.0, 325, 1);
    const double aspect = double(dove->m_picture.width()) / dove->m_picture.height();
    // The width is not in the description: it follows from the height of 200 and the picture's own
    // proportions, with a little room for rounding.
    EXPECT_NEAR(dove->GetRect().Width(), 200 * aspect, 1.5);

    const auto* text = dynamic_cast<const CText*>(doc->Elements()[2].get());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->m_section, 3);
    // Left is 50 + (550 - 300) / 2 = 175 and right 175 + 300 = 475; top is 50 + 300 = 350 and
    // bottom 350 + 100 = 450.
    EXPECT_EQ(text->GetRect(), CardRect(175, 350, 475, 450)); // centred across without x
    EXPECT_EQ(text->m_text, QStringLiteral("Two\r\nlines"));
    EXPECT_EQ(text->m_font.faceName, QStringLiteral("EB Garamond"));
    EXPECT_EQ(text->m_font.weight, 700);
    EXPECT_EQ(text->m_textColor, 0xFF223344u);
}

TEST(TemplateBuilder, RefusesWhatWouldShipAFault)
{
    // Each line is paired with a piece of the message it must raise, so a line refused for another
    // reason does not pass.
    const struct
    {
        QString line;
        const char* says;
    } cases[] = {
        {QStringLiteral("shape star rect=10,10,100,100 fill=#ff0000"), "printable border"},
        {QStringLiteral("text \"A message far too long for so small a box\" x=100 y=100 w=60 h=20 size=14"),
         "does not fit"},
        {QStringLiteral("text \"Hello\" y=100 w=300 h=60 font=\"No Such Typeface\""), "not installed"},
        {QStringLiteral("picture \"Animals/Unicorn\" y=100 h=100"), "no picture"},
        {QStringLiteral("shape blob rect=100,100,200,200"), "unknown shape"},
        {QStringLiteral("text \"Hi\" y=100 w=300 h=60 colour=#000000"), "no option colour="},
        {QStringLiteral("sparkle y=100"), "unknown keyword"},
        {QStringLiteral("section 2 background=\"Polka Madness\""), "no background"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        try {
            Builder().Build(Describe({QStringLiteral("card fold=quarter-side sheet=letter"),
                                      QStringLiteral("section 1"), c.line}));
            // Records the failure and goes on to the next case; FAIL() would leave the whole test
            // here.
            ADD_FAILURE() << "built without a word";
        } catch (const SourceError& error) {
            const QString what = QString::fromUtf8(error.what());
            EXPECT_TRUE(what.startsWith(u"t.card:3:")) << error.what();
            EXPECT_TRUE(what.contains(QString::fromUtf8(c.says))) << error.what();
        }
    }
    // A postcard has no third section.
    EXPECT_THROW(Builder().Build(
                     Describe({QStringLiteral("card fold=postcard sheet=4x6"), QStringLiteral("section 3")})),
                 SourceError);
}
