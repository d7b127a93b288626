#include "view/CardPrinter.h"

#include "document/CQuindleDoc.h"
#include "export/FoldImposition.h"
#include "platform/Prompt.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>

namespace {

bool confirmBorder(const CQuindleDoc& doc)
{
    if (!FoldImposition::CrossesInnerBorder(doc))
        return true;
    return Prompt::ask(FoldImposition::InnerBorderWarning(), Prompt::Buttons::YesNo, Prompt::Icon::Warning) ==
           Prompt::Answer::Yes;
}

} // namespace

namespace CardPrinter {

QPrinter& SharedPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

void PrepareForCard(QPrinter& printer, const CQuindleDoc& doc)
{
    printer.setFullPage(false);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFromTo(0, 0);
    Q_UNUSED(doc);
}

bool PrintPages(QPrinter& printer, CQuindleDoc& doc, int from, int to, bool printing)
{
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QPageLayout layout = printer.pageLayout();
    const QRectF paper = layout.fullRect(QPageLayout::Inch);
    const QRectF printable = layout.paintRect(QPageLayout::Inch);
    // The painter's origin is the printable area's corner; one unit is a
    // hundredth of an inch on the paper.
    const PrinterOffsets offsets{float(printable.left() - paper.left()),
                                 float(printable.top() - paper.top())};
    const qreal scale = printer.resolution() / 100.0;
    FoldImposition::PrepareCard(doc);
    for (int page = from; page <= to; ++page) {
        if (page > from && !printer.newPage())
            return false;
        painter.save();
        painter.scale(scale, scale);
        FoldImposition::PrintPage(painter, doc, page, offsets, printing);
        painter.restore();
    }
    return painter.end();
}

bool PrintAll(QPrinter& printer, CQuindleDoc& doc)
{
    PrepareForCard(printer, doc);
    return PrintPages(printer, doc, 1, FoldImposition::PageCount(doc.FoldType()), true);
}

bool Print(CQuindleDoc& doc, QWidget* parent)
{
    QPrinter& printer = SharedPrinter();
    PrepareForCard(printer, doc);
    const int pages = FoldImposition::PageCount(doc.FoldType());
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, pages);
    dialog.setFromTo(1, pages);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (!confirmBorder(doc))
        return false;
    const QString reminder = FoldImposition::TwoSidedReminder(doc.FoldType());
    if (!reminder.isEmpty() &&
        Prompt::ask(reminder, Prompt::Buttons::YesNo, Prompt::Icon::Information) != Prompt::Answer::Yes)
        return false;
    int from = 1, to = pages;
    if (printer.printRange() == QPrinter::PageRange) {
        from = std::clamp(printer.fromPage(), 1, pages);
        to = std::clamp(printer.toPage(), from, pages);
    }
    return PrintPages(printer, doc, from, to, true);
}

void Preview(CQuindleDoc& doc, QWidget* parent)
{
    // The preview asks nothing: it is where the user sees what would print.
    QPrinter& printer = SharedPrinter();
    PrepareForCard(printer, doc);
    const int pages = FoldImposition::PageCount(doc.FoldType());
    QPrintPreviewDialog preview(&printer, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&doc, pages](QPrinter* p) { PrintPages(*p, doc, 1, pages, false); });
    if (auto* widget = preview.findChild<QPrintPreviewWidget*>()) {
        // Both sides of the sheet next to each other (the facing-pages mode
        // would put the first page alone, as a book's right-hand page). The
        // mode is set once the dialog is up: the preview fits the pages into
        // the size it has then.
        if (pages > 1) {
            QTimer::singleShot(0, widget, [widget] {
                widget->setViewMode(QPrintPreviewWidget::AllPagesView);
                widget->fitInView();
            });
        }
    }
    preview.exec();
}

} // namespace CardPrinter
