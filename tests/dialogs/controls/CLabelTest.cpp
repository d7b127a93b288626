/*
 * Renders labels into images and judges them by the colours of the pixels, so the drawing is
 * tested and not just the stored settings. Text is detected by whether its exact colour occurs,
 * backgrounds by sampling a point away from the text. Flashing runs on a clock the test moves by
 * hand, and opened addresses are caught in a list. Both helpers are created before the label that
 * uses them and so outlive it.
 */
#include "dialogs/controls/CLabel.h"
#include "tests/common/ManualClock.h"
#include "tests/common/UrlCatcher.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A new QImage has undefined contents, so it is filled first. Pixels the widget leaves unpainted
// stay magenta, a colour the tests do not look for.
QImage picture(QWidget& w)
{
    QImage image(w.size(), QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    w.render(&image);
    return image;
}

// Counts exact matches, ignoring alpha. Blended pixels at the edges of letters do not count and
// the number depends on the font, so callers compare it with zero and not with a fixed count.
int countColour(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += QColor(image.pixel(x, y)) == colour;
    }
    return n;
}

} // namespace

TEST(CLabel, SettersChainAndChangeWhatIsDrawn)
{
    CLabel label(QStringLiteral("Hello"));
    CLabel& same = label.SetTextColor(QColor(0, 0, 128))
                       .SetBkColor(QColor(216, 228, 248))
                       .SetFontName(QStringLiteral("Arial"))
                       .SetFontBold(true)
                       .SetFontItalic(true)
                       .SetFontUnderline(true)
                       .SetFontSize(10);
    // The setters have to return the label itself; with a copy, the later calls of the chain would
    // be lost on this one.
    EXPECT_EQ(&same, &label);
    EXPECT_EQ(label.TextColor(), QColor(0, 0, 128));
    EXPECT_EQ(label.BkColor(), QColor(216, 228, 248));
    EXPECT_TRUE(label.LabelFont().bold());
    EXPECT_TRUE(label.LabelFont().italic());
    EXPECT_TRUE(label.LabelFont().underline());
    EXPECT_EQ(label.LabelFont().pointSize(), 10);
    EXPECT_EQ(label.LabelFont().family(), QStringLiteral("Arial"));

    label.resize(120, 30);
    const QImage image = picture(label);
    EXPECT_EQ(QColor(image.pixel(118, 28)), QColor(216, 228, 248));
    EXPECT_GT(countColour(image, QColor(0, 0, 128)), 0);

    // With the text gone its colour has to vanish, which shows that the pixels counted above came
    // from the letters.
    label.SetText(QString());
    EXPECT_EQ(countColour(picture(label), QColor(0, 0, 128)), 0);
}

TEST(CLabel, AGradientRunsFromTheFirstColourOnTheLeftToTheSecond)
{
    CLabel label;
    label.resize(200, 10);
    label.SetBkColor(QColor(255, 0, 0), QColor(0, 0, 255), true);
    const QImage image = picture(label);
    EXPECT_EQ(QColor(image.pixel(0, 5)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(image.pixel(199, 5)), QColor(0, 0, 255));
    const QColor middle(image.pixel(100, 5));
    // The tolerance of 8 leaves room for the steps between bands. A smooth run would change by 255
    // / 200, about 1.3 a column, so the equal neighbours below can only come from banding.
    EXPECT_NEAR(middle.red(), 128, 8);
    EXPECT_NEAR(middle.blue(), 128, 8);
    // Bands, not a smear: two neighbours inside one band are equal.
    EXPECT_EQ(image.pixel(100, 5), image.pixel(101, 5));
}

TEST(CLabel, ATransparentLabelShowsItsParent)
{
    QWidget parent;
    parent.resize(100, 40);
    parent.setAutoFillBackground(true);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(10, 200, 10));
    parent.setPalette(pal);
    auto* label = new CLabel(QStringLiteral("x"), &parent);
    label->setGeometry(0, 0, 100, 40);
    // The background is set to white on purpose: if the transparent flag were ignored, the sampled
    // point would be white and not the parent's green.
    label->SetBkColor(Qt::white).SetTransparent(true);
    const QImage image = picture(parent);
    EXPECT_EQ(QColor(image.pixel(90, 30)), QColor(10, 200, 10));
    label->SetTransparent(false);
    EXPECT_EQ(QColor(picture(parent).pixel(90, 30)), QColor(Qt::white));
}

TEST(CLabel, FlashingTextTakesTheBackgroundColourInItsOffPhase)
{
    using namespace std::chrono_literals;
    ManualClock clock;
    CLabel label(QStringLiteral("FLASH"));
    label.resize(100, 30);
    label.SetBkColor(Qt::white).SetTextColor(Qt::black).SetFontSize(14);
    label.FlashText(true);
    EXPECT_TRUE(label.IsFlashOn());
    EXPECT_GT(countColour(picture(label), Qt::black), 0);
    // The phases follow each other every half second.
    for (const bool textShown : {true, false, true, false}) {
        // Each pass looks 1 ms before the phase ends and again just as it ends. The text shows
        // until 500 ms, is hidden until 1000, shows until 1500 and is hidden until 2000.
        clock.Advance(499ms);
        EXPECT_EQ(countColour(picture(label), Qt::black) > 0, textShown);
        clock.Advance(1ms);
        EXPECT_EQ(countColour(picture(label), Qt::black) > 0, !textShown);
    }
    label.FlashText(false);
    // Stopping has to cancel the pending alarm too, or the label would go on switching phases.
    EXPECT_EQ(clock.AlarmsSet(), 0);
    EXPECT_GT(countColour(picture(label), Qt::black), 0);
}

TEST(CLabel, ThreeDTextAddsAHighlightCopy)
{
    CLabel label(QStringLiteral("WWW"));
    label.resize(100, 30);
    label.SetBkColor(Qt::white).SetTextColor(Qt::black).SetFontSize(14);
    label.SetText3DHiColor(QColor(255, 0, 0));
    // Choosing the highlight colour alone draws nothing; SetText3D turns the effect on.
    EXPECT_EQ(countColour(picture(label), QColor(255, 0, 0)), 0);
    label.SetText3D(true, true);
    EXPECT_GT(countColour(picture(label), QColor(255, 0, 0)), 0);
}

TEST(CLabel, ClicksOpenTheLinkOrTellTheParent)
{
    UrlCatcher urls;
    CLabel label(QStringLiteral("someone@example.org"));
    label.setObjectName(QStringLiteral("1040"));
    label.resize(150, 20);

    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_TRUE(urls.opened.isEmpty()); // a plain label

    label.SetMailLink(true, false);
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(urls.opened, QStringList{QStringLiteral("mailto:someone@example.org")});

    urls.opened.clear();
    // The label was a mail link until here. SetLink has to replace that mode, so the text is
    // opened as it stands, without the mailto prefix.
    label.SetText(QStringLiteral("https://www.example.org/")).SetLink(true, false);
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(urls.opened, QStringList{QStringLiteral("https://www.example.org/")});
    urls.opened.clear();
    // An address set explicitly takes precedence over the label's text.
    label.SetLinkAddress(QStringLiteral("https://www.example.org/cards"));
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(urls.opened, QStringList{QStringLiteral("https://www.example.org/cards")});

    urls.opened.clear();
    // With the second argument true, a click emits the signal and opens nothing. The signal's
    // second value is the object name read as a number, here 1040.
    label.SetLink(true, true);
    QSignalSpy notified(&label, &CLabel::notified);
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_TRUE(urls.opened.isEmpty());
    ASSERT_EQ(notified.size(), 1);
    EXPECT_EQ(notified[0][0].toInt(), 33280);
    EXPECT_EQ(notified[0][1].toInt(), 1040);

    label.SetLinkCursor(QCursor(Qt::PointingHandCursor));
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
}

TEST(CLabel, AWrappingLabelGrowsDownwardsAsItNarrows)
{
    CLabel label(QStringLiteral("To resize an item - click and drag the black dots"));
    label.SetAlign(CLabel::Align::Left);
    EXPECT_TRUE(label.hasHeightForWidth());
    EXPECT_GT(label.heightForWidth(60), label.heightForWidth(600));
    label.SetAlign(CLabel::Align::LeftNoWrap);
    EXPECT_FALSE(label.hasHeightForWidth());
}
