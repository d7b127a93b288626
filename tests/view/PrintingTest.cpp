#include "../common/TestSupport.h"
#include "dialogs/CPrintWays.h"
#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "elements/CRectangle.h"
#include "export/FoldImposition.h"
#include "view/CardPrinter.h"

#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

int pdfPages(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished();
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

TEST(Printing, PageCountsAndTwoSidedReminders)
{
    struct Case
    {
        int fold;
        int pages;
        const char* side; // nullptr: no reminder
    };
    const Case cases[] = {
        {FoldQuarterSide, 1, nullptr},
        {FoldQuarterTop, 1, nullptr},
        {FoldHalfSide, 2, "short side (or Top Flip)"},
        {FoldHalfTop, 2, "short side (or Top Flip)"},
        {FoldPostcard, 2, "long side (or Side Flip)"},
        {FoldNoteSide, 2, "short side (or Top Flip)"},
        {FoldNoteTop, 2, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FoldImposition::PageCount(c.fold), c.pages) << c.fold;
        const QString reminder = FoldImposition::TwoSidedReminder(c.fold);
        if (!c.side) {
            EXPECT_TRUE(reminder.isEmpty()) << c.fold;
            continue;
        }
        EXPECT_EQ(reminder, QStringLiteral("Please make sure that \"Two sided printing (or duplex printing)\" with \"") +
                                QLatin1String(c.side) +
                                QStringLiteral("\" feature is selected in your print setup.\nAre you ready to print?"))
            << c.fold;
    }
}

TEST(Printing, InnerBorderCheck)
{
    CQuindleDoc doc;
    EXPECT_FALSE(FoldImposition::CrossesInnerBorder(doc));
    auto inside = std::make_shared<CRectangle>(QPoint(85, 85), QPoint(440, 565)); // exactly the dotted area
    doc.m_elements.append(inside);
    EXPECT_FALSE(FoldImposition::CrossesInnerBorder(doc));
    auto out = std::make_shared<CRectangle>(QPoint(80, 100), QPoint(120, 140));
    out->m_section = 3; // any section counts
    doc.m_elements.append(out);
    EXPECT_TRUE(FoldImposition::CrossesInnerBorder(doc));
    out->m_kind = Kind::Background; // background pictures cover the page by design
    EXPECT_FALSE(FoldImposition::CrossesInnerBorder(doc));
}

TEST(Printing, PrintsEverySideOfTheSheet)
{
    const QString folder = TestSupport::FreshFolder(QStringLiteral("printing"));
    for (int fold : {FoldQuarterSide, FoldHalfSide, FoldPostcard, FoldNoteTop}) {
        CQuindleDoc doc;
        doc.SetFoldType(fold);
        doc.m_elements.append(std::make_shared<CRectangle>(QPoint(100, 100), QPoint(200, 200)));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString out = folder + QStringLiteral("/fold%1.pdf").arg(fold);
        printer.setOutputFileName(out);
        ASSERT_TRUE(CardPrinter::PrintAll(printer, doc));
        EXPECT_EQ(pdfPages(out), FoldImposition::PageCount(fold)) << fold;
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    }
}

TEST(Printing, HowToPrintOffersTwoWays)
{
    CPrintWays dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("How to Print"));
    EXPECT_EQ(dialog.Choice(), CPrintWays::PrintHere);
    dialog.findChild<QRadioButton*>(QStringLiteral("1142"))->setChecked(true);
    EXPECT_EQ(dialog.Choice(), CPrintWays::ExportFile);
}
