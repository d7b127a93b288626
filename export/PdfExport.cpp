#include "export/PdfExport.h"

#include "export/ExportProgress.h"
#include "export/PdfLibrary.h"
#include "export/PdfPageFiles.h"
#include "export/PictureWriter.h"
#include "platform/CommandGuard.h"
#include "platform/Prompt.h"
#include "platform/Settings.h"
#include "platform/WaitCursor.h"

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

const QString PdfExport::kLoadFailedText = QStringLiteral("Unexpected error on PdfLibLoad!");
const QString PdfExport::kCreateFailedText = QStringLiteral("Could not create PDF file");

namespace {

// The library's property numbers.
constexpr int kProducer = PW_STR_PRODUCER;
constexpr int kFileName = PW_STR_FILE_NAME;
constexpr int kPageWidth = PW_NUM_PAGE_WIDTH;
constexpr int kPageHeight = PW_NUM_PAGE_HEIGHT;
constexpr int kImageCompression = PW_NUM_IMAGE_COMPRESSION;
constexpr int kLossless = PW_COMPRESSION_LOSSLESS;

// Progress counts three steps a page.
constexpr int kStepsPerPage = 3;

// A document of the library, released on every way out.
class Document
{
public:
    explicit Document(const PdfLibrary::Operations& ops) : m_ops(ops), m_handle(ops.CreatePdf(0, 0)) {}
    ~Document()
    {
        if (m_handle)
            m_ops.FreePdf(m_handle);
    }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    int32_t handle() const { return m_handle; }

private:
    const PdfLibrary::Operations& m_ops;
    int32_t m_handle;
};

class NoProgress : public ExportProgress
{
public:
    void start(int) override {}
    void advance(int) override {}
    void setValue(int) override {}
    void finish() override {}
};

} // namespace

QString PdfExport::WriteFailedText(const QString& pdfPath)
{
    return QStringLiteral("Error writing to pdf file: ") + pdfPath +
           QStringLiteral("\nFile may be used by some other application. Close the file and try again.");
}

QString PdfExport::SucceededText(const QString& pdfPath)
{
    return QStringLiteral("PDF file has been successfully created at:\n") + pdfPath;
}

int PdfExport::PageLength(int sheetPixels, float k)
{
    const double c = static_cast<double>(2.54f);
    const double length = sheetPixels * c / static_cast<double>(k);
    if (!std::isfinite(length) || length < 0 || length > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(length);
}

bool PdfExport::Run(int sheetWidth, int sheetHeight, float k, const QString& pdfPath, PdfPageFiles& pages,
                    int pageCount, ExportProgress* progress)
{
    NoProgress silent;
    ExportProgress& report = progress ? *progress : silent;
    std::optional<WaitCursor> wait;
    wait.emplace();
    bool written = false;

    const bool ran = RunGuarded([&] {
        PdfLibrary& library = PdfLibrary::instance();
        if (!library.bind()) {
            Prompt::message(kLoadFailedText, Prompt::Icon::Error);
            return;
        }
        const PdfLibrary::Operations& ops = library.operations();
        const int pageWidth = PageLength(sheetWidth, k);
        const int pageHeight = PageLength(sheetHeight, k);
        if (!(k > 0) || pageWidth <= 0 || pageHeight <= 0 || pageCount < 1 || !pages.isValid())
            throw std::invalid_argument("no pages to export");

        Document document(ops);
        const int32_t h = document.handle();
        if (!h) {
            Prompt::message(kCreateFailedText);
            return;
        }
        const QByteArray producer = Settings::WebSiteAddress().toUtf8();
        const QByteArray path = pdfPath.toUtf8();
        // A property the library refuses would give a page of the wrong size
        // or a file in the wrong place: nothing is drawn then.
        if (ops.SetStrProp(h, kProducer, producer.constData()) != PW_OK ||
            ops.SetNumProp(h, kPageWidth, pageWidth) != PW_OK ||
            ops.SetNumProp(h, kPageHeight, pageHeight) != PW_OK ||
            ops.SetNumProp(h, kImageCompression, kLossless) != PW_OK ||
            ops.SetStrProp(h, kFileName, path.constData()) != PW_OK)
            throw std::runtime_error("the PDF library refused a property");

        report.start(kStepsPerPage * pageCount);
        ops.BeginDoc(h);
        report.advance(2);
        auto drawPage = [&](int page) {
            const QByteArray picture = pages.pagePath(page).toUtf8();
            return ops.StretchDrawFromFile(h, 0, 0, pageWidth, pageHeight, picture.constData()) == PW_OK;
        };
        bool pagesDrawn = drawPage(1);
        for (int page = 2; pagesDrawn && page <= pageCount; ++page) {
            pagesDrawn = ops.NewPage(h) == PW_OK && drawPage(page);
            if (pagesDrawn)
                report.advance(2);
        }
        // The file is finished before the user is told anything, so a file
        // that could not be put in place is reported as the failure it is.
        const bool finished = ops.EndDoc(h) == PW_OK;
        if (pagesDrawn && finished) {
            report.setValue(kStepsPerPage * pageCount);
            report.finish();
            wait.reset();
            Prompt::message(SucceededText(pdfPath), Prompt::Icon::Information);
            written = true;
        } else {
            report.finish();
            wait.reset();
            Prompt::message(WriteFailedText(pdfPath), Prompt::Icon::Error);
        }
    });
    if (!ran)
        report.finish();
    pages.remove();
    return written;
}

bool PdfExport::Run(const QList<QImage>& sheets, float k, const QString& pdfPath, ExportProgress* progress)
{
    PdfPageFiles pages;
    if (sheets.isEmpty() || !pages.isValid()) {
        Prompt::message(kUnexpectedErrorText, Prompt::Icon::Error);
        return false;
    }
    for (qsizetype i = 0; i < sheets.size(); ++i)
        PictureWriter::Write(pages.picturePath(), sheets[i], int(i + 1), false);
    const QSize size = sheets.first().size();
    return Run(size.width(), size.height(), k, pdfPath, pages, int(sheets.size()), progress);
}
