/*
 * Works out one sheet size from the card's fold type and section size, then either sets it on a
 * printer or compares it with what the printer reports it can feed. Both paths get the size from
 * ForCard, so the paper requested and the paper checked agree. The feed test works on plain page
 * sizes and needs no printer device.
 */
#include "view/CardPaper.h"

#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "platform/Prompt.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace CardPaper {

QPageSize ForCard(const CQuindleDoc& doc)
{
    // A sheet of 850 x 1100 units becomes 8.5 x 11 inches and matches Letter.
    const QSize sheet =
        CardLayout::SheetSizeFromSection(doc.FoldType(), doc.SectionWidth(), doc.SectionHeight());
    // Card units are hundredths of an inch; halving and doubling a standard
    // sheet can lose a unit (A4 827 x 1169 comes back as 826 x 1168), which
    // the fuzzy match forgives: it allows 3 points, a unit is 0.72.
    return QPageSize(QSizeF(sheet.width() / 100.0, sheet.height() / 100.0), QPageSize::Inch, QString(),
                     QPageSize::FuzzyMatch);
}

bool Put(QPrinter& printer, const CQuindleDoc& doc)
{
    const QPageSize paper = ForCard(doc);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageSize(paper);
    // The layout is read back because the printer may keep another size; equivalence compares
    // dimensions, not names.
    return printer.pageLayout().pageSize().isEquivalentTo(paper);
}

bool Takes(const QPageSize& paper, const QList<QPageSize>& supported, bool customSizes,
           const QPageSize& smallest, const QPageSize& largest)
{
    // A listed size is enough by itself; the limits matter only for custom sizes.
    if (std::any_of(supported.begin(), supported.end(),
                    [&paper](const QPageSize& size) { return size.isEquivalentTo(paper); }))
        return true;
    if (!customSizes)
        return false;
    const QSizeF size = paper.size(QPageSize::Point);
    auto within = [](const QPageSize& limit, auto compare, const QSizeF& s) {
        // An invalid limit restricts nothing.
        if (!limit.isValid())
            return true;
        const QSizeF l = limit.size(QPageSize::Point);
        // Width is compared with width, without rotation: against a largest size of 612 x 792
        // points, 613 wide passes and 614 fails.
        return compare(s.width(), l.width()) && compare(s.height(), l.height());
    };
    // A tolerance of a point: limits are often given rounded.
    return within(
               smallest, [](qreal a, qreal b) { return a + 1 >= b; }, size) &&
           within(
               largest, [](qreal a, qreal b) { return a <= b + 1; }, size);
}

QString CannotTakeText(const QString& printerName, const QPageSize& paper)
{
    const QSizeF inches = paper.size(QPageSize::Inch);
    // Both arguments go into one arg call, so a "%2" inside the printer's name is not replaced.
    return QStringLiteral("The printer \"%1\" has no paper of the card's sheet size, %2.\n"
                          "The card may not print whole: load that paper or choose another printer.")
        .arg(printerName, CardLayout::FormatLayoutSize(float(inches.width()), float(inches.height())));
}

bool CheckPrinter(const QPrinter& printer, const CQuindleDoc& doc)
{
    // A PDF file takes any size.
    if (printer.outputFormat() != QPrinter::NativeFormat || !printer.isValid())
        return true;
    const QPrinterInfo info(printer);
    // Without printer details there is nothing to compare, so no warning is shown.
    if (info.isNull())
        return true;
    const QPageSize paper = ForCard(doc);
    if (Takes(paper, info.supportedPageSizes(), info.supportsCustomPageSizes(),
              info.minimumPhysicalPageSize(), info.maximumPhysicalPageSize()))
        return true;
    Prompt::message(CannotTakeText(info.printerName(), paper), Prompt::Icon::Warning);
    return false;
}

} // namespace CardPaper
