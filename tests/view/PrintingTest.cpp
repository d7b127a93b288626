/*
 * Checks how a card becomes printed pages: the sides and reminder of each fold, the inner border,
 * the paper chosen, and the questions asked around the print and preview dialogs. Jobs go to PDF
 * files, and pdfinfo reads back their page count, paper size or title. The dialog tests queue the
 * user's answers in a RecordingPrompt, then start a polling timer that answers the modal window,
 * and only then make the call that blocks on that window. They share one printer, so its output
 * file has to be set anew before each job.
 */
#include "../common/TestSupport.h"
#include "dialogs/CPrintWays.h"
#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "elements/CRectangle.h"
#include "export/FoldImposition.h"
#include "export/Imposition.h"
#include "platform/RecordingPrompt.h"
#include "view/CardPaper.h"
#include "view/CardPrinter.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Gives -1 when pdfinfo prints no page count, for instance because it did not start or could not
// read the file; no real side count equals that, so the comparison fails instead of passing by
// chance.
int pdfPages(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished();
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Waits for a modal window of type T to come up and hands it to `act`; the
// timer that waits (deleting it stops the wait).
template <class T> QTimer* WhenModal(std::function<void(T*)> act)
{
    // The timer has no parent: it deletes itself once the window has come, and until then the
    // caller has to delete it.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        // A modal window of another type fails the cast, and the timer goes on polling.
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before act runs, because act may open a further modal window whose event
            // loop would let this timer fire again. The deletion is deferred since the timer's own
            // slot, which holds act, is still running.
            timer->stop();
            timer->deleteLater();
            act(window);
        }
    });
    timer->start();
    return timer;
}

// Card units are hundredths of an inch, so 850 x 1100 is a Letter sheet of 8.5 x 11 inches.
void MakeLetterCard(CQuindleDoc& doc, int fold)
{
    CardLayout::ApplyCardLayout(doc, fold, 850, 1100);
}

// Points the shared printer at the PDF file `out` and scripts `prompt` with
// the user's choices, in order.
void PrintToPdf(const QString& out, RecordingPrompt& prompt, const QStringList& choices)
{
    // This printer outlives the test case and keeps its settings, so without a new file name a job
    // would go to the previous case's file.
    QPrinter& printer = CardPrinter::SharedPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out);
    for (const QString& choice : choices)
        prompt.chooseNext(choice);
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
    // The side count alone does not decide the reminder: FoldNoteTop prints two sides and still
    // has none. Among the folds that have one, only the postcard turns on the long side.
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
        EXPECT_EQ(Imposition::SideCount(c.fold), c.pages) << c.fold;
        const QString reminder = FoldImposition::TwoSidedReminder(c.fold);
        // A null side must be caught here, before it is made into a string for the expected text
        // below.
        if (!c.side) {
            EXPECT_TRUE(reminder.isEmpty()) << c.fold;
            continue;
        }
        EXPECT_EQ(
            reminder,
            QStringLiteral("Please make sure that \"Two sided printing (or duplex printing)\" with \"") +
                QLatin1String(c.side) +
                QStringLiteral("\" feature is selected in your print setup.\nAre you ready to print?"))
            << c.fold;
    }
}

TEST(Printing, InnerBorderCheck)
{
    CQuindleDoc doc;
    EXPECT_FALSE(FoldImposition::CrossesInnerBorder(doc));
    // Touching the border is not crossing it: a rectangle that fills the dotted area to its edges
    // still passes.
    auto inside = std::make_shared<CRectangle>(QPoint(85, 85), QPoint(440, 565)); // exactly the dotted area
    doc.AddElement(inside);
    EXPECT_FALSE(FoldImposition::CrossesInnerBorder(doc));
    // Its left edge at 80 lies 5 units outside the dotted area, which begins at 85.
    auto out = std::make_shared<CRectangle>(QPoint(80, 100), QPoint(120, 140));
    out->m_section = 3; // any section counts
    doc.AddElement(out);
    EXPECT_TRUE(FoldImposition::CrossesInnerBorder(doc));
    // The document holds this same object, so changing its kind here is enough for the next check
    // to see it.
    out->m_kind = Kind::Background; // background pictures cover the page by design
    EXPECT_FALSE(FoldImposition::CrossesInnerBorder(doc));
}

TEST(Printing, PrintsEverySideOfTheSheet)
{
    const QString folder = TestSupport::FreshFolder(QStringLiteral("printing"));
    // One fold with a single side and three with two, so that both page counts are seen in real
    // files.
    for (int fold : {FoldQuarterSide, FoldHalfSide, FoldPostcard, FoldNoteTop}) {
        CQuindleDoc doc;
        doc.SetFoldType(fold);
        doc.AddElement(std::make_shared<CRectangle>(QPoint(100, 100), QPoint(200, 200)));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString out = folder + QStringLiteral("/fold%1.pdf").arg(fold);
        printer.setOutputFileName(out);
        ASSERT_TRUE(CardPrinter::PrintAll(printer, doc));
        EXPECT_EQ(pdfPages(out), Imposition::SideCount(fold)) << fold;
        // Printing must leave the page upright for the two-sided folds too.
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    }
}

TEST(Printing, HowToPrintOffersTwoWays)
{
    CPrintWays dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("How to Print"));
    EXPECT_EQ(dialog.Choice(), CPrintWays::PrintHere);
    // The button is found by its object name, a number in text form, so renaming it in the dialog
    // makes this lookup return null.
    dialog.findChild<QRadioButton*>(QStringLiteral("1142"))->setChecked(true);
    EXPECT_EQ(dialog.Choice(), CPrintWays::ExportFile);
}

TEST(Printing, PaperIsTheCardsSheetWhateverThePrinterHad)
{
    struct Case
    {
        int fold;
        QSize sheet; // card units
        QPageSize::PageSizeId id;
    };
    // Sheets that match a standard size must get that size's id, even when they are a unit off;
    // the others become Custom with the card's own measures. The same fold appears with Letter,
    // Legal and Custom, so the sheet and not the fold decides.
    const Case cases[] = {
        {FoldQuarterSide, {850, 1100}, QPageSize::Letter}, {FoldQuarterTop, {850, 1100}, QPageSize::Letter},
        {FoldHalfSide, {850, 1100}, QPageSize::Letter},    {FoldHalfTop, {850, 1100}, QPageSize::Letter},
        {FoldPostcard, {850, 1100}, QPageSize::Letter},    {FoldQuarterSide, {850, 1400}, QPageSize::Legal},
        {FoldNoteTop, {827, 1169}, QPageSize::A4}, // halving loses a unit: 826 x 1168
        {FoldHalfSide, {582, 827}, QPageSize::A5},         {FoldQuarterSide, {600, 800}, QPageSize::Custom},
        {FoldPostcard, {400, 600}, QPageSize::Custom},
    };
    for (const Case& c : cases) {
        CQuindleDoc doc;
        CardLayout::ApplyCardLayout(doc, c.fold, c.sheet.width(), c.sheet.height());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The printer starts with A4 in landscape, so PrepareForCard has to replace the
        // orientation in each case and the size in all but the A4 one.
        printer.setPageSize(QPageSize(QPageSize::A4)); // the locale's default here
        printer.setPageOrientation(QPageLayout::Landscape);
        CardPrinter::PrepareForCard(printer, doc);
        const QPageLayout layout = printer.pageLayout();
        EXPECT_EQ(layout.pageSize().id(), c.id) << c.fold << " " << c.sheet.width();
        EXPECT_EQ(layout.orientation(), QPageLayout::Portrait);
        const QSizeF paper = layout.fullRect(QPageLayout::Inch).size();
        // The tolerance of 0.02 inch is two card units. It absorbs the unit lost in halving, as
        // 827 / 2 * 2 = 826, and the rounding of the metric sizes.
        EXPECT_NEAR(paper.width(), c.sheet.width() / 100.0, 0.02) << c.fold << " " << c.sheet.width();
        EXPECT_NEAR(paper.height(), c.sheet.height() / 100.0, 0.02) << c.fold << " " << c.sheet.width();
    }
}

TEST(Printing, ThePrintedPdfHasTheCardsPaper)
{
    // The command line's path: a Letter card on a printer set to A4 prints
    // Letter pages, so nothing of the right quarter inch is lost.
    const QString out =
        TestSupport::FreshFolder(QStringLiteral("printing-paper")) + QStringLiteral("/letter.pdf");
    CQuindleDoc doc;
    MakeLetterCard(doc, FoldQuarterSide);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(out);
    ASSERT_TRUE(CardPrinter::PrintAll(printer, doc));
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {out});
    p.waitForFinished();
    // In points of 1/72 inch, Letter is 8.5 * 72 = 612 by 11 * 72 = 792.
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("612 x 792 pts")));
}

TEST(Printing, PrinterTakesPaperItListsOrCustomSizesWithinItsLimits)
{
    const QPageSize letter(QPageSize::Letter), a4(QPageSize::A4), legal(QPageSize::Legal);
    const QPageSize custom(QSizeF(6, 8), QPageSize::Inch);
    const QPageSize huge(QSizeF(20, 25), QPageSize::Inch);
    // These two bound the custom sizes: 1 x 1 up to 8.5 x 14 inches. The 6 x 8 sheet lies within
    // them, while 20 x 25 is too large both ways.
    const QPageSize smallest(QSizeF(1, 1), QPageSize::Inch), largest(QSizeF(8.5, 14), QPageSize::Inch);
    struct Case
    {
        QPageSize paper;
        QList<QPageSize> listed;
        bool customSizes;
        bool takes;
    };
    // A listed paper is taken even with custom sizes off. An unlisted one needs custom sizes on
    // and must lie within the limits, which are inclusive: Legal equals the largest and is taken.
    const Case cases[] = {
        {letter, {a4, letter}, false, true},
        {letter, {a4}, false, false},
        {custom, {a4, letter}, false, false},
        {custom, {a4}, true, true},
        {huge, {a4}, true, false},
        {legal, {a4}, true, true}, // exactly the largest
    };
    for (const Case& c : cases)
        EXPECT_EQ(CardPaper::Takes(c.paper, c.listed, c.customSizes, smallest, largest), c.takes)
            << c.paper.name().toStdString();
    // The centimetres follow from the inches: 8.5 * 2.54 = 21.59 and 11 * 2.54 = 27.94.
    EXPECT_EQ(
        CardPaper::CannotTakeText(QStringLiteral("Office"), letter),
        QStringLiteral("The printer \"Office\" has no paper of the card's sheet size, 8.50 x 11.00 inch (or "
                       "21.59 x 27.94 cm).\nThe card may not print whole: load that paper or choose another "
                       "printer."));
}

// The answers a print job is given, and what came of them.
struct PrintCase
{
    int fold;
    // Read by the File > Print test alone; the preview test puts a rectangle across the border in
    // each case.
    bool crossesBorder;
    QStringList choices; // scripted, in order
    bool printDialog;    // the print dialog came up
    bool preview;        // the print preview came up
    // Judged by whether the case's PDF file exists, and for File > Print by the return value as
    // well.
    bool printed;
};

// What File > Print asks with the prompt's choices, as the tables give them:
// the border question, then the two-sided instruction with the fold's
// picture, both before the print dialog, then the job named after the card.
TEST(Printing, TheQuestionsComeBeforeThePrintDialogAndSayWhatTheyDo)
{
    const QString folder = TestSupport::FreshFolder(QStringLiteral("print-questions"));
    const QString border = FoldImposition::InnerBorderWarning();
    const QString halfFold = FoldImposition::TwoSidedReminder(FoldHalfSide);
    const QStringList borderChoices{CardPrinter::kPrintChoice, CardPrinter::kPreviewChoice,
                                    CardPrinter::kCancelChoice};
    EXPECT_EQ(borderChoices, (QStringList{"Print", "Preview", "Cancel"}));
    // A half fold across the border can ask two questions, and any answer but Print to the first
    // ends the job before the second. A quarter fold within the border asks nothing and goes
    // straight to the print dialog.
    const PrintCase cases[] = {
        {FoldHalfSide, true, {"Print", "Continue"}, true, false, true},
        {FoldHalfSide, true, {"Preview"}, false, true, false},
        {FoldHalfSide, true, {"Cancel"}, false, false, false},
        {FoldHalfSide, false, {"Cancel"}, false, false, false},
        {FoldHalfSide, false, {"Continue"}, true, false, true},
        {FoldQuarterSide, false, {}, true, false, true},
    };
    // A picture of its own size and colour, so that the check on the reminder shows that this very
    // image was passed on.
    QImage foldPicture(96, 44, QImage::Format_ARGB32);
    foldPicture.fill(Qt::darkGreen);
    int n = 0;
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("case %1").arg(n + 1).toStdString());
        CQuindleDoc doc;
        MakeLetterCard(doc, c.fold);
        doc.SetTitle(QStringLiteral("Zoë's birthday.mrtc"));
        if (c.crossesBorder)
            doc.AddElement(std::make_shared<CRectangle>(QPoint(60, 60), QPoint(200, 200)));
        // The number gives each case its own file, so a PDF found later cannot be left over from
        // an earlier case.
        const QString out = folder + QStringLiteral("/card%1.pdf").arg(++n);
        RecordingPrompt prompt;
        PrintToPdf(out, prompt, c.choices);
        QStringList askedBeforeDialog;
        bool dialogShown = false;
        bool previewShown = false;
        // Waits for any dialog, since the case decides whether the print dialog or the preview
        // comes. It must be set up before Print(), which blocks while the dialog is open. The
        // QPointer turns null once the timer has deleted itself, so the delete at the end of the
        // case only acts on a wait that never fired; left alive, that one would write to this
        // case's dead locals.
        const QPointer<QTimer> wait = WhenModal<QDialog>([&](QDialog* dialog) {
            if (qobject_cast<QPrintPreviewDialog*>(dialog))
                previewShown = true;
            else if (qobject_cast<QPrintDialog*>(dialog))
                dialogShown = true;
            // Records the questions asked up to this moment; comparing them later with the full
            // list shows that none came after the dialog.
            askedBeforeDialog = prompt.texts();
            // Accepting lets the job run. Anything else has to be closed too, or Print() would
            // never return.
            if (dialogShown)
                dialog->accept();
            else
                dialog->reject();
        });
        EXPECT_EQ(CardPrinter::Print(doc, nullptr, foldPicture), c.printed);
        EXPECT_EQ(dialogShown, c.printDialog);
        EXPECT_EQ(previewShown, c.preview);
        EXPECT_EQ(QFileInfo::exists(out), c.printed);

        QStringList expected;
        if (c.crossesBorder)
            expected << border;
        // The reminder is left out only when the border question was asked and answered with
        // something other than Print. Case 4, with no border question, still expects it: there the
        // reminder itself is cancelled.
        if (c.fold == FoldHalfSide && !(c.crossesBorder && c.choices.value(0) != QStringLiteral("Print")))
            expected << halfFold;
        EXPECT_EQ(prompt.texts(), expected);
        // With no dialog shown, the recorded list stays empty even if questions were asked, so it
        // can be compared only in the other cases.
        if (dialogShown || previewShown) {
            EXPECT_EQ(askedBeforeDialog, expected);
        }
        // The text tells the two questions apart: the border warning offers three choices, the
        // two-sided reminder two and the fold's picture.
        for (const RecordingPrompt::Shown& shown : prompt.shown()) {
            if (shown.text == border) {
                EXPECT_EQ(shown.choices, borderChoices);
                EXPECT_EQ(shown.icon, Prompt::Icon::Warning);
            } else {
                EXPECT_EQ(shown.choices,
                          (QStringList{CardPrinter::kContinueChoice, CardPrinter::kCancelChoice}));
                EXPECT_EQ(shown.picture, foldPicture);
            }
        }
        if (c.printed) {
            // The job bears the card's title, which a PDF printer keeps.
            EXPECT_EQ(CardPrinter::SharedPrinter().docName(), doc.Title());
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {out});
            info.waitForFinished();
            const QString said = QString::fromUtf8(info.readAllStandardOutput());
            EXPECT_TRUE(said.contains(QRegularExpression(QStringLiteral("Title:\\s+Zoë's birthday.mrtc\n"))))
                << said.toStdString();
        }
        // A case that showed no dialog leaves no wait for the next.
        delete wait;
    }
}

TEST(Printing, PreviewsPrintButtonAsksWhatFilePrintAsks)
{
    const QString folder = TestSupport::FreshFolder(QStringLiteral("preview-print"));
    // The last two cases stop at different questions, the second at the reminder and the third at
    // the border warning, and neither reaches the print dialog.
    const PrintCase cases[] = {
        {FoldHalfSide, true, {"Print", "Continue"}, true, false, true},
        {FoldHalfSide, true, {"Print", "Cancel"}, false, false, false},
        // Preview: the user is there already, and nothing prints.
        {FoldHalfSide, true, {"Preview"}, false, false, false},
    };
    int n = 0;
    for (const PrintCase& c : cases) {
        CQuindleDoc doc;
        MakeLetterCard(doc, c.fold);
        // Reaches outside the dotted border: the border question comes first.
        doc.AddElement(std::make_shared<CRectangle>(QPoint(60, 60), QPoint(200, 200)));
        const QString out = folder + QStringLiteral("/card%1.pdf").arg(++n);
        RecordingPrompt prompt;
        PrintToPdf(out, prompt, c.choices);
        bool asked = false;
        // No pointer is kept to this timer, because the preview is expected in each case and the
        // timer then deletes itself.
        WhenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
            // Drawing the preview asked nothing.
            EXPECT_TRUE(prompt.texts().isEmpty());
            QAction* print = nullptr;
            // The label is translated in the dialog's own context, so the action is found in
            // whatever language the application runs.
            for (QAction* a : preview->findChildren<QAction*>())
                if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print"))
                    print = a;
            ASSERT_NE(print, nullptr);
            // Set up before the trigger, which does not return while the print dialog is open. By
            // then that dialog, not the preview, is the active modal window.
            const QPointer<QTimer> dialogWait = WhenModal<QPrintDialog>([&](QPrintDialog* dialog) {
                asked = true;
                dialog->accept();
            });
            print->trigger();
            // When the questions end the job, no print dialog comes and this wait would poll on
            // into the next case, accept its dialog and write to a dead variable. If it did fire,
            // the pointer is null or the timer only awaits deletion, and both are fine to delete.
            delete dialogWait;
            // A job the user called off leaves the preview up.
            if (preview->isVisible())
                preview->reject();
        });
        // Blocks until the handler above has closed the preview, so the checks below see the
        // finished case.
        CardPrinter::Preview(doc, nullptr);
        EXPECT_EQ(asked, c.printDialog);
        // The rectangle crosses the border in each case, so this question is expected every time;
        // the reminder follows only after the answer Print.
        QStringList expected{FoldImposition::InnerBorderWarning()};
        if (c.choices.value(0) == QStringLiteral("Print"))
            expected << FoldImposition::TwoSidedReminder(FoldHalfSide);
        EXPECT_EQ(prompt.texts(), expected);
        EXPECT_EQ(QFileInfo::exists(out), c.printed);
        if (c.printed) {
            // The cases here use the half fold, which prints two sides.
            EXPECT_EQ(pdfPages(out), 2);
        }
    }
}
