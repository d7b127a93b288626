// The C entry points: handles, text conversion, and a guard that keeps every
// failure, even an exception, inside the library.
#include "PdfDocument.h"
#include "pagewell.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <type_traits>

// The loaders' pointer types must match the functions exactly.
static_assert(std::is_same_v<decltype(&BeginDoc), PW_BeginDocFn>);
static_assert(std::is_same_v<decltype(&SetStrProp), PW_SetStrPropFn>);
static_assert(std::is_same_v<decltype(&GetStrProp), PW_GetStrPropFn>);
static_assert(std::is_same_v<decltype(&CreatePdf), PW_CreatePdfFn>);
static_assert(std::is_same_v<decltype(&TextOut), PW_TextOutFn>);
static_assert(std::is_same_v<decltype(&EndDoc), PW_EndDocFn>);
static_assert(std::is_same_v<decltype(&FreePdf), PW_FreePdfFn>);
static_assert(std::is_same_v<decltype(&DrawFromFile), PW_DrawFromFileFn>);
static_assert(std::is_same_v<decltype(&NewPage), PW_NewPageFn>);
static_assert(std::is_same_v<decltype(&MoveTo), PW_MoveToFn>);
static_assert(std::is_same_v<decltype(&LineTo), PW_LineToFn>);
static_assert(std::is_same_v<decltype(&GetNumProp), PW_GetNumPropFn>);
static_assert(std::is_same_v<decltype(&SetNumProp), PW_SetNumPropFn>);
static_assert(std::is_same_v<decltype(&DrawText), PW_DrawTextFn>);
static_assert(std::is_same_v<decltype(&TextWidth), PW_TextWidthFn>);
static_assert(std::is_same_v<decltype(&TextHeight), PW_TextHeightFn>);
static_assert(std::is_same_v<decltype(&Abort), PW_AbortFn>);
static_assert(std::is_same_v<decltype(&AddPoint), PW_AddPointFn>);
static_assert(std::is_same_v<decltype(&Polygon), PW_PolygonFn>);
static_assert(std::is_same_v<decltype(&Rectangle), PW_RectangleFn>);
static_assert(std::is_same_v<decltype(&Ellipse), PW_EllipseFn>);
static_assert(std::is_same_v<decltype(&Polyline), PW_PolylineFn>);
static_assert(std::is_same_v<decltype(&StretchDrawFromFile), PW_StretchDrawFromFileFn>);
static_assert(std::is_same_v<decltype(&NewSection), PW_NewSectionFn>);
static_assert(std::is_same_v<decltype(&GetErrorMsg), PW_GetErrorMsgFn>);

using pagewell::PdfDocument;

namespace {

constexpr int kValueError = -1;

// Guards the table and g_nextHandle, not the documents: calls work on a document after the lock is
// released, so a handle must not be freed while another call still uses it.
std::mutex g_tableMutex;
// The table owns the documents; a handle stays valid until FreePdf takes its entry out.
std::map<int32_t, std::unique_ptr<PdfDocument>> g_documents;
int32_t g_nextHandle = 1;

// The last failure of any call on this thread, for callers without a document.
thread_local QString t_lastError;

// The pointer is borrowed from the table, and null means the handle is not in it.
PdfDocument* find(int32_t doc)
{
    std::lock_guard lock(g_tableMutex);
    const auto it = g_documents.find(doc);
    return it == g_documents.end() ? nullptr : it->second.get();
}

// A null pointer from the caller counts as an empty text.
QString fromUtf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// Copies UTF-8 text into the caller's buffer, cut at a whole character.
int32_t copyOut(const QString& text, char* buffer, int32_t size)
{
    // The result is the full length in bytes without the terminator, even when the text was cut or
    // `buffer` is null. A caller can thus ask for the length first and then come back with a
    // buffer one byte larger.
    if (size < 0)
        return kValueError;
    const QByteArray utf8 = text.toUtf8();
    if (buffer && size > 0) {
        qsizetype n = std::min<qsizetype>(utf8.size(), size - 1);
        // Steps back while the first byte left out continues a character. "aé" is 3 bytes; with a
        // size of 3, n starts at 2, the byte there belongs to the é, so n becomes 1 and only "a"
        // is copied.
        while (n > 0 && n < utf8.size() && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80)
            --n;
        std::memcpy(buffer, utf8.constData(), static_cast<size_t>(n));
        buffer[n] = '\0';
    }
    return static_cast<int32_t>(std::min<qsizetype>(utf8.size(), INT32_MAX));
}

// With no document to hold the message, it goes into the thread's own text, where GetErrorMsg
// finds it for an unknown handle.
int32_t noDocument(int32_t doc)
{
    t_lastError = QStringLiteral("There is no document with the handle %1.").arg(doc);
    return PW_ERR_HANDLE;
}

// Runs one operation on a document and returns its result code, noting a
// failure for GetErrorMsg. Nothing thrown inside ever reaches the caller.
template <class F> int32_t run(int32_t doc, F&& operation)
{
    PdfDocument* document = find(doc);
    if (!document)
        return noDocument(doc);
    try {
        const int32_t code = operation(*document);
        // The text is copied while the document exists, so the reason can still be read on this
        // thread after the document is freed.
        if (code != PW_OK)
            t_lastError = document->lastError();
        return code;
    } catch (...) {
        t_lastError = QStringLiteral("The PDF library ran out of memory or failed unexpectedly.");
        return PW_ERR_INTERNAL;
    }
}

// The same for operations that return a value, -1 meaning failure.
template <class F> int32_t value(int32_t doc, F&& operation)
{
    // Whatever the operation stored in `result` is dropped unless it reports PW_OK, so a half-made
    // value does not get out.
    int32_t result = kValueError;
    const int32_t code = run(doc, [&](PdfDocument& d) { return operation(d, &result); });
    return code == PW_OK ? result : kValueError;
}

// Takes two corners, not a size: edges(10, 20, 110, 70) is 100 wide and 50 high.
QRectF edges(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

} // namespace

extern "C" {

int32_t CreatePdf(int32_t pdfVersion, int32_t resolution)
{
    try {
        // The cast gives null both without an application and with one that is not a GUI
        // application, so one test covers both.
        auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        if (!app || QThread::currentThread() != app->thread()) {
            t_lastError = QStringLiteral("The PDF library needs the thread of a running Qt GUI application.");
            return 0;
        }
        // 0 asks for the default, here version 1.4 and below 1200 dots per inch; other values are
        // checked, not rounded to an allowed one.
        if (pdfVersion == 0)
            pdfVersion = 14;
        if (pdfVersion != 14 && pdfVersion != 16) {
            t_lastError = QStringLiteral("The PDF version %1 is not offered (14 or 16).").arg(pdfVersion);
            return 0;
        }
        if (resolution == 0)
            resolution = 1200;
        if (resolution < 72 || resolution > 9600) {
            t_lastError = QStringLiteral("The resolution %1 is outside 72 to 9600.").arg(resolution);
            return 0;
        }
        // The document is made before the lock is taken, so other calls need not wait for it, and
        // an exception from it leaves the table as it was.
        auto document = std::make_unique<PdfDocument>(pdfVersion, resolution);
        std::lock_guard lock(g_tableMutex);
        int32_t handle = g_nextHandle;
        // Handles count up and go from INT32_MAX back to 1, passing over those still in use. 0 is
        // never given out, because it is what a failed call returns.
        while (g_documents.count(handle))
            handle = handle == INT32_MAX ? 1 : handle + 1;
        g_nextHandle = handle == INT32_MAX ? 1 : handle + 1;
        g_documents.emplace(handle, std::move(document));
        return handle;
    } catch (...) {
        t_lastError = QStringLiteral("The PDF library ran out of memory or failed unexpectedly.");
        return 0;
    }
}

int32_t FreePdf(int32_t doc)
{
    // The document is moved out under the lock but destroyed after it, so other documents' calls
    // are not held up meanwhile. A second call with the same handle finds no entry and returns
    // PW_ERR_HANDLE.
    std::unique_ptr<PdfDocument> document;
    {
        std::lock_guard lock(g_tableMutex);
        const auto it = g_documents.find(doc);
        if (it == g_documents.end())
            return noDocument(doc);
        document = std::move(it->second);
        g_documents.erase(it);
    }
    try {
        document.reset();
    } catch (...) {
    }
    return PW_OK;
}

int32_t SetStrProp(int32_t doc, int32_t property, const char* text)
{
    // The text is converted inside the guarded operation, so running out of memory there becomes a
    // result code too. Capturing by reference is fine because run calls the operation before it
    // returns.
    return run(doc, [&](PdfDocument& d) { return d.setText(property, fromUtf8(text)); });
}

int32_t GetStrProp(int32_t doc, int32_t property, char* buffer, int32_t size)
{
    QString text;
    // Returns a length rather than a result code, so a failure of any kind shows as -1 and the
    // reason is left to GetErrorMsg.
    if (run(doc, [&](PdfDocument& d) { return d.text(property, &text); }) != PW_OK)
        return kValueError;
    return copyOut(text, buffer, size);
}

int32_t SetNumProp(int32_t doc, int32_t property, int32_t number)
{
    return run(doc, [&](PdfDocument& d) { return d.setNumber(property, number); });
}

int32_t GetNumProp(int32_t doc, int32_t property)
{
    return value(doc, [&](PdfDocument& d, int32_t* out) {
        // The document's functions fill an int, the C interface an int32_t; the local variable
        // keeps the two pointer types apart.
        int n = 0;
        const int code = d.number(property, &n);
        *out = n;
        return code;
    });
}

int32_t BeginDoc(int32_t doc)
{
    return run(doc, [](PdfDocument& d) { return d.begin(); });
}

int32_t NewPage(int32_t doc)
{
    return run(doc, [](PdfDocument& d) { return d.newPage(); });
}

int32_t NewSection(int32_t doc)
{
    return run(doc, [](PdfDocument& d) { return d.newSection(); });
}

int32_t EndDoc(int32_t doc)
{
    // The handle stays in the table after the document has ended, so its error text can still be
    // read and FreePdf is still needed.
    return run(doc, [](PdfDocument& d) { return d.end(); });
}

int32_t Abort(int32_t doc)
{
    // Like EndDoc, this does not give up the handle; only FreePdf does.
    return run(doc, [](PdfDocument& d) { return d.abort(); });
}

int32_t TextOut(int32_t doc, int32_t x, int32_t y, const char* text)
{
    return run(doc, [&](PdfDocument& d) { return d.textOut(x, y, fromUtf8(text)); });
}

int32_t DrawText(int32_t doc, int32_t left, int32_t top, int32_t right, int32_t bottom, const char* text,
                 int32_t flags)
{
    return run(doc, [&](PdfDocument& d) {
        // The four numbers are edges, so `right` and `bottom` are positions and not a width and a
        // height.
        return d.drawText(edges(left, top, right, bottom), fromUtf8(text), flags);
    });
}

int32_t TextWidth(int32_t doc, const char* text)
{
    // A null text is measured as an empty one; -1 stands for failure.
    return value(doc, [&](PdfDocument& d, int32_t* out) {
        int n = 0;
        const int code = d.textWidth(fromUtf8(text), &n);
        *out = n;
        return code;
    });
}

int32_t TextHeight(int32_t doc, const char* text)
{
    return value(doc, [&](PdfDocument& d, int32_t* out) {
        int n = 0;
        const int code = d.textHeight(fromUtf8(text), &n);
        *out = n;
        return code;
    });
}

int32_t MoveTo(int32_t doc, int32_t x, int32_t y)
{
    return run(doc, [&](PdfDocument& d) { return d.moveTo(x, y); });
}

int32_t LineTo(int32_t doc, int32_t x, int32_t y)
{
    return run(doc, [&](PdfDocument& d) { return d.lineTo(x, y); });
}

int32_t AddPoint(int32_t doc, int32_t x, int32_t y)
{
    // Polygon and Polyline take no coordinates of their own, so their points have to be handed
    // over here, one call each, beforehand.
    return run(doc, [&](PdfDocument& d) { return d.addPoint(x, y); });
}

int32_t Polygon(int32_t doc)
{
    return run(doc, [](PdfDocument& d) { return d.polygon(); });
}

int32_t Polyline(int32_t doc)
{
    return run(doc, [](PdfDocument& d) { return d.polyline(); });
}

int32_t Rectangle(int32_t doc, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return run(doc, [&](PdfDocument& d) { return d.rectangle(edges(left, top, right, bottom)); });
}

int32_t Ellipse(int32_t doc, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return run(doc, [&](PdfDocument& d) { return d.ellipse(edges(left, top, right, bottom)); });
}

int32_t DrawFromFile(int32_t doc, int32_t x, int32_t y, const char* path)
{
    return run(doc, [&](PdfDocument& d) { return d.drawFromFile(x, y, fromUtf8(path)); });
}

int32_t StretchDrawFromFile(int32_t doc, int32_t left, int32_t top, int32_t width, int32_t height,
                            const char* path)
{
    return run(doc, [&](PdfDocument& d) {
        // Unlike Rectangle and Ellipse, this takes a width and a height: 10, 20, 100, 50 covers
        // the area up to 110, 70.
        return d.stretchDrawFromFile(QRectF(left, top, width, height), fromUtf8(path));
    });
}

int32_t GetErrorMsg(int32_t doc, char* buffer, int32_t size)
{
    // An unknown handle is no error here. After CreatePdf returned 0, asking with 0 gives the
    // reason, provided it is asked on the same thread. The call does not go through run, so
    // reading a message does not replace it.
    const PdfDocument* document = find(doc);
    return copyOut(document ? document->lastError() : t_lastError, buffer, size);
}

} // extern "C"
