#include "export/PdfExport.h"

#include "export/ExportProgress.h"
#include "export/PdfLibrary.h"
#include "export/PdfPageFiles.h"
#include "export/PngBandWriter.h"
#include "platform/CommandGuard.h"
#include "platform/ScratchFile.h"
#include "platform/Settings.h"
#include "platform/WaitCursor.h"

#include <cmath>
#include <limits>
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

// A document of the library. One that was begun and not finished when it
// goes (a failed page, an exception) is abandoned, so the file it was to
// replace stays exactly as it was; the handle is released on every way out.
class Document
{
public:
    explicit Document(const PdfLibrary::Operations& ops) : m_ops(ops), m_handle(ops.CreatePdf(0, 0)) {}
    ~Document()
    {
        if (!m_handle)
            return;
        if (m_begun)
            m_ops.Abort(m_handle);
        m_ops.FreePdf(m_handle);
    }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    int32_t handle() const { return m_handle; }

    bool begin()
    {
        m_begun = m_ops.BeginDoc(m_handle) == PW_OK;
        return m_begun;
    }
    // Writes the file; only a document whose every page is in may be ended.
    bool end()
    {
        m_begun = false;
        return m_ops.EndDoc(m_handle) == PW_OK;
    }
    void abort()
    {
        if (m_begun)
            m_ops.Abort(m_handle);
        m_begun = false;
    }
    // The library's reason for its last failure.
    QString lastError() const
    {
        char text[512] = {};
        if (m_ops.GetErrorMsg(m_handle, text, int32_t(sizeof text)) < 0)
            return QString();
        return QString::fromUtf8(text);
    }

private:
    const PdfLibrary::Operations& m_ops;
    int32_t m_handle;
    bool m_begun = false;
};

class NoProgress : public ExportProgress
{
public:
    void start(int) override {}
    void advance(int) override {}
    void setValue(int) override {}
    void finish() override {}
};

// What one export is to write.
struct Job
{
    int pageWidth;  // library units
    int pageHeight; // library units
    QString pdfPath;
    PdfPageFiles* pages;
    int pageCount;

    static Job Of(const PdfExport::Pages& pages, const QString& pdfPath)
    {
        return {PdfExport::PageLength(pages.sheetSize.width(), pages.factor),
                PdfExport::PageLength(pages.sheetSize.height(), pages.factor), pdfPath, pages.files,
                pages.count};
    }
    bool isPossible(float factor) const
    {
        return factor > 0 && pageWidth > 0 && pageHeight > 0 && pageCount >= 1 && pages && pages->isValid();
    }
};

// The page size, the compression and the file. A property the library
// refuses would give a page of the wrong size or a file in the wrong place:
// nothing is drawn then.
void setProperties(const PdfLibrary::Operations& ops, int32_t h, const Job& job)
{
    const QByteArray producer = Settings::WebSiteAddress().toUtf8();
    const QByteArray path = job.pdfPath.toUtf8();
    if (ops.SetStrProp(h, kProducer, producer.constData()) != PW_OK ||
        ops.SetNumProp(h, kPageWidth, job.pageWidth) != PW_OK ||
        ops.SetNumProp(h, kPageHeight, job.pageHeight) != PW_OK ||
        ops.SetNumProp(h, kImageCompression, kLossless) != PW_OK ||
        ops.SetStrProp(h, kFileName, path.constData()) != PW_OK)
        throw std::runtime_error("the PDF library refused a property");
}

// One page picture stretched over the whole page.
bool drawPage(const PdfLibrary::Operations& ops, int32_t h, const Job& job, int page)
{
    const QByteArray picture = job.pages->pagePath(page).toUtf8();
    return ops.StretchDrawFromFile(h, 0, 0, job.pageWidth, job.pageHeight, picture.constData()) == PW_OK;
}

// Begins the document and puts every page in, in order; stops at the first
// page that fails.
bool drawPages(const PdfLibrary::Operations& ops, Document& document, const Job& job, ExportProgress& report)
{
    const int32_t h = document.handle();
    report.start(kStepsPerPage * job.pageCount);
    if (!document.begin())
        return false;
    report.advance(2);
    if (!drawPage(ops, h, job, 1))
        return false;
    for (int page = 2; page <= job.pageCount; ++page) {
        if (ops.NewPage(h) != PW_OK || !drawPage(ops, h, job, page))
            return false;
        report.advance(2);
    }
    return true;
}

// The document with every page in is finished: the file is written and put
// in place before anyone is told anything, so a file that could not be put
// in place is reported as the failure it is. Anything short of that abandons
// the document.
FileOutcome writeDocument(const PdfLibrary::Operations& ops, const Job& job, ExportProgress& report)
{
    Document document(ops);
    if (!document.handle())
        return FileOutcome::Failure(FileOutcome::Reason::NotCreated, job.pdfPath);
    setProperties(ops, document.handle(), job);
    if (drawPages(ops, document, job, report) && document.end())
        return FileOutcome::Wrote(job.pdfPath);
    const QString why = document.lastError();
    document.abort();
    return FileOutcome::Failure(FileOutcome::Reason::CannotWrite, job.pdfPath, why);
}

// Writes `sheet` as the page picture `name`: a PNG of the kind the library
// copies as it is, in the export's private folder (nothing synced or put in
// place by a rename, every write checked). On failure `why` says why.
bool writePagePicture(const QString& name, const QImage& sheet, float k, QString& why)
{
    if (sheet.isNull()) {
        why = QStringLiteral("There is no picture to save.");
        return false;
    }
    ScratchFile file(name);
    if (!file.open(QIODevice::WriteOnly)) {
        why = file.failure();
        return false;
    }
    PngBandWriter writer(file, sheet.size(), int(std::lround(k * 100.0f)));
    if (writer.AddBand(sheet) && writer.Finish() && !file.failed())
        return true;
    why = file.failed() ? file.failure() : writer.ErrorString();
    return false;
}

} // namespace

namespace {
const QString kWriteFailedStart = QStringLiteral("Error writing to pdf file: ");
const QString kWriteFailedAdvice =
    QStringLiteral("\nFile may be used by some other application. Close the file and try again.");
} // namespace

QString PdfExport::WriteFailedText(const QString& pdfPath, const QString& why)
{
    const QString text = kWriteFailedStart + pdfPath + kWriteFailedAdvice;
    return why.isEmpty() ? text : text + QLatin1Char('\n') + why;
}

QString PdfExport::SucceededText(const QString& pdfPath)
{
    return QStringLiteral("PDF file has been successfully created at:\n") + pdfPath;
}

QList<Prompt::Message> PdfExport::Messages(const FileOutcome& outcome, const QString& pdfPath)
{
    using Reason = FileOutcome::Reason;
    using Icon = Prompt::Icon;
    if (outcome.done())
        return {{SucceededText(pdfPath), Icon::Information}};
    switch (outcome.reason) {
    case Reason::LibraryMissing:
        return {{PdfLibrary::kNotLoadedText, Icon::Warning}, {kLoadFailedText, Icon::Error}};
    case Reason::LibraryIncomplete:
        return {{PdfLibrary::kEntryMissingText, Icon::Warning}, {kLoadFailedText, Icon::Error}};
    case Reason::NotCreated:
        return {{kCreateFailedText, Icon::Warning}};
    case Reason::CannotWrite:
        return {{WriteFailedText(pdfPath, outcome.why), Icon::Error}};
    default:
        return {{kUnexpectedErrorText, Icon::Error}};
    }
}

int PdfExport::PageLength(int sheetPixels, float k)
{
    const double c = static_cast<double>(2.54f);
    const double length = sheetPixels * c / static_cast<double>(k);
    if (!std::isfinite(length) || length < 0 || length > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(length);
}

namespace {

// Binds the library and writes the document; throws when the library
// refuses a property.
FileOutcome writePdf(const PdfExport::Pages& pages, const QString& pdfPath, ExportProgress& report)
{
    PdfLibrary& library = PdfLibrary::instance();
    if (FileOutcome bound = library.bind(); !bound.done())
        return bound;
    const Job job = Job::Of(pages, pdfPath);
    if (!job.isPossible(pages.factor))
        return FileOutcome::Failure(FileOutcome::Reason::Unexpected, pdfPath);
    const FileOutcome outcome = writeDocument(library.operations(), job, report);
    if (outcome.done())
        report.setValue(kStepsPerPage * job.pageCount);
    return outcome;
}

} // namespace

FileOutcome PdfExport::Run(const Pages& pages, const QString& pdfPath, ExportProgress* progress)
{
    NoProgress silent;
    ExportProgress& report = progress ? *progress : silent;
    FileOutcome outcome;
    {
        WaitCursor wait;
        try {
            outcome = writePdf(pages, pdfPath, report);
        } catch (...) {
            // A property the library refused, or memory: the document was
            // abandoned, so an earlier file of the name is as it was.
            outcome = FileOutcome::Failure(FileOutcome::Reason::Unexpected, pdfPath);
        }
        report.finish();
    }
    if (pages.files)
        pages.files->remove();
    return outcome;
}

FileOutcome PdfExport::Run(const QList<QImage>& sheets, float k, const QString& pdfPath,
                           ExportProgress* progress)
{
    PdfPageFiles files;
    if (sheets.isEmpty() || !files.isValid())
        return FileOutcome::Failure(FileOutcome::Reason::Unexpected, pdfPath);
    // A page picture that cannot be written (a full temporary folder) ends
    // the export before the PDF file is touched.
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        QString why;
        if (!writePagePicture(files.pagePath(int(i + 1)), sheets[i], k, why))
            return FileOutcome::Failure(FileOutcome::Reason::CannotWrite, pdfPath, why);
    }
    return Run(Pages{&files, int(sheets.size()), sheets.first().size(), k}, pdfPath, progress);
}
