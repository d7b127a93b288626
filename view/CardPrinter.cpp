#include "view/CardPrinter.h"
#include "export/Imposition.h"

#include "document/CQuindleDoc.h"
#include "export/FoldImposition.h"
#include "platform/CommandGuard.h"
#include "platform/Prompt.h"
#include "view/CardPaper.h"

#include <QAction>
#include <QCoreApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <optional>

namespace {

struct PageRange
{
    int from;
    int to;
};

enum class BeforePrinting
{
    Print,
    Preview,
    Cancel
};

// The questions that come before the print dialog, so that the user can set
// the dialog up as the card needs: the inner border, then the two-sided
// instruction with the picture of the fold.
BeforePrinting askBeforePrinting(const CQuindleDoc& doc, const QImage& foldPicture)
{
    using namespace CardPrinter;
    if (FoldImposition::CrossesInnerBorder(doc)) {
        const QStringList choices{kPrintChoice, kPreviewChoice, kCancelChoice};
        const int choice =
            Prompt::ask(Prompt::Choice{FoldImposition::InnerBorderWarning(), choices, Prompt::Icon::Warning});
        if (choices.value(choice) == kPreviewChoice)
            return BeforePrinting::Preview;
        if (choices.value(choice) != kPrintChoice)
            return BeforePrinting::Cancel;
    }
    const QString reminder = FoldImposition::TwoSidedReminder(doc.FoldType());
    if (!reminder.isEmpty() &&
        Prompt::ask(Prompt::Choice{
            reminder, {kContinueChoice, kCancelChoice}, Prompt::Icon::Information, foldPicture}) != 0)
        return BeforePrinting::Cancel;
    return BeforePrinting::Print;
}

// The print dialog, then the paper. The pages to print, or nothing when the
// user cancelled.
std::optional<PageRange> askPages(QPrinter& printer, CQuindleDoc& doc, QWidget* parent)
{
    const int pages = Imposition::SideCount(doc.FoldType());
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, pages);
    dialog.setFromTo(1, pages);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The dialog may have put another printer, and with it that printer's
    // default paper, on the job: the imposition lays out the card's sheet.
    CardPaper::Put(printer, doc);
    CardPaper::CheckPrinter(printer, doc);
    PageRange range{1, pages};
    if (printer.printRange() == QPrinter::PageRange) {
        range.from = std::clamp(printer.fromPage(), 1, pages);
        range.to = std::clamp(printer.toPage(), range.from, pages);
    }
    return range;
}

// The preview dialog's own Print button would go straight to the print
// dialog and print the preview's pages: it is routed through the questions
// of File > Print instead, and prints the white sheet, not the preview's.
void routePrintButton(QPrintPreviewDialog& preview, CQuindleDoc& doc, const QImage& foldPicture)
{
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : preview.findChildren<QAction*>()) {
        if (action->text() != printText)
            continue;
        QObject::disconnect(action, nullptr, &preview, nullptr);
        QObject::connect(action, &QAction::triggered, &preview, [&preview, &doc, foldPicture] {
            // Preview, here, is where the user is already.
            if (askBeforePrinting(doc, foldPicture) != BeforePrinting::Print)
                return;
            QPrinter& printer = *preview.printer();
            const std::optional<PageRange> range = askPages(printer, doc, &preview);
            if (!range)
                return;
            CardPrinter::PrintPages(printer, doc, range->from, range->to, FoldImposition::Device::Paper);
            preview.accept();
        });
    }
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
    CardPaper::Put(printer, doc);
    printer.setFromTo(0, 0);
    // The print queue and a PDF printer name the job after it.
    printer.setDocName(doc.Title());
}

bool PrintPages(QPrinter& printer, CQuindleDoc& doc, int from, int to, FoldImposition::Device device)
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
        // A page that fails is told, and the job goes on with what it drew.
        RunGuarded([&] { FoldImposition::PrintPage(painter, doc, page, offsets, device); });
        painter.restore();
    }
    return painter.end();
}

bool PrintAll(QPrinter& printer, CQuindleDoc& doc)
{
    PrepareForCard(printer, doc);
    CardPaper::CheckPrinter(printer, doc);
    return PrintPages(printer, doc, 1, Imposition::SideCount(doc.FoldType()), FoldImposition::Device::Paper);
}

bool Print(CQuindleDoc& doc, QWidget* parent, const QImage& foldPicture)
{
    switch (askBeforePrinting(doc, foldPicture)) {
    case BeforePrinting::Print:
        break;
    case BeforePrinting::Preview:
        Preview(doc, parent, foldPicture);
        return false;
    case BeforePrinting::Cancel:
        return false;
    }
    QPrinter& printer = SharedPrinter();
    PrepareForCard(printer, doc);
    const std::optional<PageRange> range = askPages(printer, doc, parent);
    if (!range)
        return false;
    return PrintPages(printer, doc, range->from, range->to, FoldImposition::Device::Paper);
}

void Preview(CQuindleDoc& doc, QWidget* parent, const QImage& foldPicture)
{
    QPrinter& printer = SharedPrinter();
    PrepareForCard(printer, doc);
    const int pages = Imposition::SideCount(doc.FoldType());
    QPrintPreviewDialog preview(&printer, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&doc, pages](QPrinter* p) {
        PrintPages(*p, doc, 1, pages, FoldImposition::Device::Preview);
    });
    routePrintButton(preview, doc, foldPicture);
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
