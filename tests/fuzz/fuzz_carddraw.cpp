// Reads arbitrary bytes as a card and draws it the way the program does:
// every section rendered as the exports and printing render it, at a low
// resolution, and the top-left corner of the page at full size, where the
// design view and a print would meet the largest coordinates. The elements
// of the clipboard's decoder are drawn too. Whatever the bytes, drawing may
// not crash, hang (libFuzzer's -timeout fails a slow input), meet undefined
// behaviour or allocate without bound.
//
//   fuzz_carddraw [libFuzzer options] CORPUS...
#include "FuzzSupport.h"

#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "export/SectionRenderer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace {

// Sections render at 10 dots per inch: the largest (25 inches) is 250 pixels.
constexpr float kLowResolution = 0.1f;

// The top-left inch of the page at 100 dots per inch.
void drawCorner(const QList<ElementPtr>& elements)
{
    QImage corner(100, 100, QImage::Format_ARGB32_Premultiplied);
    corner.fill(Qt::white);
    QPainter painter(&corner);
    for (const ElementPtr& e : elements) {
        e->PrepareForDrawing();
        e->Draw(painter);
    }
}

void drawCard(const QByteArray& bytes)
{
    CQuindleDoc doc;
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    CardFile::ReadStream(in, doc);
    doc.PrepareForDrawing();
    for (int section = 1; section <= CQuindleDoc::kSectionCount; ++section)
        SectionRenderer::RenderSection(doc, section, kLowResolution);
    drawCorner(doc.Elements());
}

void drawClipboard(const QByteArray& bytes)
{
    QList<ElementPtr> elements;
    CardFile::DecodeElements(bytes, elements);
    drawCorner(elements);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Text needs fonts, and fonts a GUI application; no display is needed.
    FuzzSupport::StartHeadlessApplication((*argv)[0]);
    Q_UNUSED(argc);
    FuzzSupport::SilencePrompts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    drawCard(bytes);
    drawClipboard(bytes);
    return 0;
}
