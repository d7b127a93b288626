/*
 * Keeps the properties of one PDF document and carries it from an empty output file to a finished
 * one at the target path. Property values are stored as given and read when something uses them,
 * so a change affects later work, not what is already on a page. begin() opens the output, the
 * writer and the painter; work on pages is framed by requirePage() before and afterWrite() after
 * it; end() or abort() closes the three again. The painter writes through the writer into the
 * output, so they must be closed in that order. end() also appends an update holding the streamed
 * pictures and the document's information before the output replaces the target.
 */
#include "PdfDocument.h"

#include "DocumentInfo.h"
#include "pagewell.h"

#include <QPageLayout>
#include <QPageSize>

namespace pagewell {

namespace {

// Both bounds are allowed values. A property without a rule here cannot be set through
// setNumber().
struct NumberRule
{
    int property;
    int defaultValue;
    int minimum;
    int maximum;
};

// The settable numeric properties. Pages may be up to 200 inches on a side,
// the largest page a PDF 1.4 reader must accept.
constexpr NumberRule kNumberRules[] = {
    {PW_NUM_IMAGE_COMPRESSION, PW_COMPRESSION_JPEG, 0, 1},
    {PW_NUM_PEN_WIDTH, 3, 0, 10000},
    {PW_NUM_PAGE_HEIGHT, 2970, 10, 50800},
    {PW_NUM_PEN_COLOR, 0x000000, 0, 0xFFFFFF},
    {PW_NUM_PAGE_WIDTH, 2100, 10, 50800},
    {PW_NUM_BRUSH_COLOR, 0xFFFFFF, 0, 0xFFFFFF},
    {PW_NUM_BRUSH_STYLE, 0, 0, 1},
    {PW_NUM_PEN_STYLE, 1, 0, 3},
    {PW_NUM_TEXT_COLOR, 0x000000, 0, 0xFFFFFF},
    {PW_NUM_FONT_SIZE, 120, 10, 10000},
    {PW_NUM_FONT_STYLE, 0, 0, PW_FONT_BOLD | PW_FONT_ITALIC | PW_FONT_UNDERLINE},
    // Enough for the largest sheet the program renders (25 x 25 inches at
    // 600 dots per inch: 15000 x 15000 pixels of 4 bytes, 900 MB).
    {PW_NUM_PICTURE_LIMIT, 1024, 1, 65536},
};

// The pointer leads into the constant table and stays valid. Null means that the property is
// unknown or can only be read.
const NumberRule* ruleFor(int property)
{
    for (const NumberRule& rule : kNumberRules) {
        if (rule.property == property)
            return &rule;
    }
    return nullptr;
}

// Tells an unknown property, which is an error, from a known one that was never set, which reads
// as an empty string.
bool isTextProperty(int property)
{
    switch (property) {
    case PW_STR_FILE_NAME:
    case PW_STR_TITLE:
    case PW_STR_AUTHOR:
    case PW_STR_SUBJECT:
    case PW_STR_KEYWORDS:
    case PW_STR_CREATOR:
    case PW_STR_FONT_NAME:
    case PW_STR_PRODUCER:
        return true;
    default:
        return false;
    }
}

} // namespace

// Every property with a rule gets its default here, and setNumber() stores only values within
// range, so the drawing code reads m_numbers without checking for a missing or impossible value.
PdfDocument::PdfDocument(int pdfVersion, int resolution) : m_pdfVersion(pdfVersion), m_resolution(resolution)
{
    for (const NumberRule& rule : kNumberRules)
        m_numbers.insert(rule.property, rule.defaultValue);
    m_texts.insert(PW_STR_FONT_NAME, QStringLiteral("Arial"));
    m_texts.insert(PW_STR_PRODUCER, QStringLiteral("pagewell"));
}

// A document dropped while it is being written leaves the target as it was. The painter ends first
// because its closing bytes still pass through the writer into m_output, which discard() then
// closes.
PdfDocument::~PdfDocument()
{
    if (m_writing) {
        m_painter.end();
        m_output->discard();
    }
}

// Hands the code back so that a caller can record the reason and return in one statement.
int PdfDocument::fail(int code, const QString& text)
{
    m_lastError = text;
    return code;
}

// Leaves m_lastError alone: the text of an earlier failure stays readable after later calls that
// succeed.
int PdfDocument::succeed()
{
    return PW_OK;
}

// ------------------------------------------------------------ properties

int PdfDocument::setText(int property, const QString& value)
{
    if (!isTextProperty(property))
        return fail(PW_ERR_ARGUMENT, QStringLiteral("There is no text property %1.").arg(property));
    // The output took its path in begin(). A new name would not move the file, and the messages
    // built from this property would name the wrong one.
    if (property == PW_STR_FILE_NAME && m_writing)
        return fail(PW_ERR_STATE,
                    QStringLiteral("The file name cannot change while the document is written."));
    m_texts.insert(property, value);
    return succeed();
}

int PdfDocument::text(int property, QString* value)
{
    if (!isTextProperty(property))
        return fail(PW_ERR_ARGUMENT, QStringLiteral("There is no text property %1.").arg(property));
    *value = m_texts.value(property);
    return succeed();
}

int PdfDocument::setNumber(int property, int value)
{
    const NumberRule* rule = ruleFor(property);
    if (!rule) {
        // These are known to number() but have no rule. The result code is the same as for an
        // unknown property; only the text differs.
        const bool readOnly = property == PW_NUM_RESOLUTION || property == PW_NUM_PAGE_COUNT ||
                              property == PW_NUM_PAGE_NUMBER || property == PW_NUM_SECTION_COUNT;
        return fail(PW_ERR_ARGUMENT, readOnly
                                         ? QStringLiteral("The property %1 can only be read.").arg(property)
                                         : QStringLiteral("There is no numeric property %1.").arg(property));
    }
    // A refused value leaves the stored one in force.
    if (value < rule->minimum || value > rule->maximum) {
        return fail(PW_ERR_ARGUMENT, QStringLiteral("The value %1 of property %2 is outside %3 to %4.")
                                         .arg(value)
                                         .arg(property)
                                         .arg(rule->minimum)
                                         .arg(rule->maximum));
    }
    // A new page width or height waits here until begin() or newSection() applies it; the open
    // page and those from newPage() keep their size.
    m_numbers.insert(property, value);
    return succeed();
}

int PdfDocument::number(int property, int* value)
{
    switch (property) {
    case PW_NUM_RESOLUTION:
        *value = m_resolution;
        return succeed();
    case PW_NUM_PAGE_COUNT:
        *value = m_pageCount;
        return succeed();
    // Only the latest page can be drawn on, so its number equals the count while writing and is 0
    // otherwise. The page and section counts themselves keep their values after the document ends,
    // until the next begin().
    case PW_NUM_PAGE_NUMBER:
        *value = m_writing ? m_pageCount : 0;
        return succeed();
    case PW_NUM_SECTION_COUNT:
        *value = m_sectionCount;
        return succeed();
    default:
        break;
    }
    if (!ruleFor(property))
        return fail(PW_ERR_ARGUMENT, QStringLiteral("There is no numeric property %1.").arg(property));
    *value = m_numbers.value(property);
    return succeed();
}

// ------------------------------------------------------------ document and pages

bool PdfDocument::setPageLayoutFromProperties()
{
    // Tenths of a millimetre become millimetres: 2100 by 2970 gives 210 by 297.
    const QSizeF size(m_numbers.value(PW_NUM_PAGE_WIDTH) / 10.0, m_numbers.value(PW_NUM_PAGE_HEIGHT) / 10.0);
    // Exactly the size asked for, never snapped to a nearby standard sheet.
    const QPageSize pageSize(size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    const QPageLayout layout(pageSize, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    if (!m_writer->setPageLayout(layout))
        return false;
    // The size is read back in whole points because the page really has that size, not the one
    // asked for. A width of 2100 is 595.28 points and becomes 595; at 600 dots per inch that is
    // 4958.33 pixels, so m_scaleX is 2.3611 instead of the plain 2.3622, and x = 2100 falls
    // exactly on the edge. The scales change only once the layout is accepted.
    const QSize points = m_writer->pageLayout().fullRectPoints().size();
    m_scaleX = points.width() * m_resolution / 72.0 / m_numbers.value(PW_NUM_PAGE_WIDTH);
    m_scaleY = points.height() * m_resolution / 72.0 / m_numbers.value(PW_NUM_PAGE_HEIGHT);
    return true;
}

int PdfDocument::begin()
{
    if (m_writing)
        return fail(PW_ERR_STATE, QStringLiteral("A document is already being written."));
    // Only the latest attempt counts: requirePage() repeats this text for drawing calls made
    // without an open document.
    m_openFailure.clear();
    const QString path = m_texts.value(PW_STR_FILE_NAME);
    if (path.isEmpty())
        return fail(PW_ERR_STATE, QStringLiteral("No file name has been set for the document."));

    // Held in a local until it has started, so that a file that cannot be created leaves the
    // members empty.
    auto output = std::make_unique<OutputFile>(path);
    if (!output->start()) {
        m_openFailure = QStringLiteral("The PDF file %1 cannot be created: %2").arg(path, output->failure());
        return fail(PW_ERR_OUTPUT, m_openFailure);
    }
    auto writer = std::make_unique<QPdfWriter>(output.get());
    writer->setResolution(m_resolution);
    // Any version other than 16 is written as PDF 1.4.
    writer->setPdfVersion(m_pdfVersion == 16 ? QPagedPaintDevice::PdfVersion_1_6
                                             : QPagedPaintDevice::PdfVersion_1_4);
    writer->setTitle(m_texts.value(PW_STR_TITLE));
    writer->setCreator(m_texts.value(PW_STR_CREATOR));
    // The members must be set before the next step, since setPageLayoutFromProperties() works on
    // m_writer.
    m_output = std::move(output);
    m_writer = std::move(writer);
    // The layout comes first because starting the painter opens the first page, which takes the
    // size set by then.
    if (!setPageLayoutFromProperties() || !m_painter.begin(m_writer.get())) {
        m_openFailure = QStringLiteral("The PDF file %1 cannot be started.").arg(path);
        // The writer holds a pointer to the output and therefore goes before it.
        m_writer.reset();
        m_output->discard();
        m_output.reset();
        return fail(PW_ERR_OUTPUT, m_openFailure);
    }
    m_painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                             QPainter::SmoothPixmapTransform);
    m_writing = true;
    m_pageCount = 1;
    m_sectionCount = 1;
    // Points and a position given before begin() do not carry over into the new document.
    m_points.clear();
    m_current = QPointF();
    return afterWrite();
}

int PdfDocument::newPage()
{
    if (const int state = requirePage(); state != PW_OK)
        return state;
    if (!m_writer->newPage())
        return fail(PW_ERR_OUTPUT, QStringLiteral("A new page cannot be started."));
    ++m_pageCount;
    return afterWrite();
}

int PdfDocument::newSection()
{
    if (const int state = requirePage(); state != PW_OK)
        return state;
    // The layout has to be set before the page is started, as it takes effect with the next page.
    // This is the one difference from newPage(), which keeps the size in use.
    if (!setPageLayoutFromProperties())
        return fail(PW_ERR_ARGUMENT, QStringLiteral("The page size of the new section is not possible."));
    if (!m_writer->newPage())
        return fail(PW_ERR_OUTPUT, QStringLiteral("A new page cannot be started."));
    ++m_pageCount;
    ++m_sectionCount;
    return afterWrite();
}

int PdfDocument::end()
{
    if (!m_writing)
        return fail(PW_ERR_STATE, QStringLiteral("No document is being written."));
    // Ending the painter makes the writer put out the rest of the PDF, including the trailer that
    // is read back below.
    m_painter.end();
    // From here on the document counts as closed however the remaining steps turn out, and begin()
    // may be called again.
    m_writing = false;
    m_writer.reset();
    std::unique_ptr<OutputFile> output = std::move(m_output);
    const QString path = m_texts.value(PW_STR_FILE_NAME);

    if (output->failed()) {
        const QString why = output->failure();
        output->discard();
        return fail(PW_ERR_OUTPUT, QStringLiteral("The PDF file %1 could not be written: %2").arg(path, why));
    }
    // The trailer must be read before anything is appended: the output keeps only its last 4096
    // bytes, and further writes push older ones out.
    Trailer trailer;
    QString error;
    // Object number to the byte position where its new version starts, for the update's
    // cross-reference section.
    QMap<qint64, qint64> offsets;
    if (!ReadTrailer(output->tail(), &trailer, &error)) {
        output->discard();
        m_streamed.clear();
        m_pictureStore.reset();
        return fail(PW_ERR_INTERNAL,
                    QStringLiteral("The PDF file %1 could not be finished: %2").arg(path, error));
    }
    // The pictures first: a store that cannot be read back is no document.
    const bool pictures = writeStreamedPictures(*output, &offsets, &error);
    m_streamed.clear();
    m_pictureStore.reset();
    if (!pictures) {
        output->discard();
        return fail(PW_ERR_OUTPUT, QStringLiteral("The PDF file %1 could not be written: %2").arg(path, error));
    }
    // The texts are taken as they are now, so a title or author set after begin() still reaches
    // the file.
    DocumentInfo info;
    info.title = m_texts.value(PW_STR_TITLE);
    info.author = m_texts.value(PW_STR_AUTHOR);
    info.subject = m_texts.value(PW_STR_SUBJECT);
    info.keywords = m_texts.value(PW_STR_KEYWORDS);
    info.creator = m_texts.value(PW_STR_CREATOR);
    info.producer = m_texts.value(PW_STR_PRODUCER);
    info.created = QDateTime::currentDateTime();
    // Before the write, written() is the position of the object's first byte; asked afterwards it
    // would point past its end.
    offsets.insert(trailer.info, output->written());
    // The results of these writes need no check here. The output remembers the first failure, and
    // commit() then discards the file and returns false.
    output->write(InfoObject(trailer.info, info));
    const qint64 xrefAt = output->written();
    output->write(UpdateEnding(trailer, offsets, xrefAt));
    if (!output->commit()) {
        return fail(PW_ERR_OUTPUT,
                    QStringLiteral("The PDF file %1 could not be written: %2").arg(path, output->failure()));
    }
    return succeed();
}

int PdfDocument::abort()
{
    // Cleared even when nothing is being written, so that after an abort drawing calls report that
    // no page is open instead of an old failure to open the file.
    m_openFailure.clear();
    if (!m_writing)
        return fail(PW_ERR_STATE, QStringLiteral("No document is being written."));
    // Closing bytes still go to the output here; discard() throws them away with the rest.
    m_painter.end();
    m_writing = false;
    m_writer.reset();
    m_streamed.clear();
    m_pictureStore.reset();
    m_output->discard();
    m_output.reset();
    return succeed();
}

int PdfDocument::requirePage()
{
    if (!m_writing) {
        // Drawing after a BeginDoc that could not open the file reports that
        // failure again: the caller may check only its drawing calls.
        if (!m_openFailure.isEmpty())
            return fail(PW_ERR_OUTPUT, m_openFailure);
        return fail(PW_ERR_STATE, QStringLiteral("No page is open."));
    }
    // A write failure is permanent for this document, so later calls stop here before they paint.
    if (m_output->failed()) {
        return fail(PW_ERR_OUTPUT, QStringLiteral("The PDF file %1 cannot be written: %2")
                                       .arg(m_texts.value(PW_STR_FILE_NAME), m_output->failure()));
    }
    return PW_OK;
}

// Flushing after each operation lets a full disk show up in the call that ran into it, not only in
// end(). It covers the bytes that have reached m_output; what the painter still holds back is
// checked by a later call.
int PdfDocument::afterWrite()
{
    if (!m_output->checkpoint()) {
        return fail(PW_ERR_OUTPUT, QStringLiteral("The PDF file %1 cannot be written: %2")
                                       .arg(m_texts.value(PW_STR_FILE_NAME), m_output->failure()));
    }
    return succeed();
}

} // namespace pagewell
