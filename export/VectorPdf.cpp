#include "export/VectorPdf.h"
#include "export/Imposition.h"

#include "document/CQuindleDoc.h"
#include "elements/PictureDrawing.h"
#include "export/PdfCompactor.h"
#include "export/PdfPicture.h"
#include "export/SectionDrawing.h"
#include "export/SectionRenderer.h"

#include <QBuffer>
#include <QIODevice>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QThreadPool>
#include <algorithm>
#include <future>
#include <map>
#include <memory>
#include <zlib.h>

namespace {

// Dots per inch of the page's coordinates; shapes and texts are vectors, so
// this only sets how finely their positions are written.
constexpr int kResolution = 1200;

// While Qt's writer makes the file, a tiny picture stands in for each of the
// card's pictures, which go in afterwards, encoded here: Qt's writer would
// turn every picture into JPEG. The stand-in is put in losslessly, and its
// pixels, a fixed sign and then the picture's number, find it again.
constexpr int kMarkerWidth = 4;
constexpr int kMarkerHeight = 2;
constexpr QRgb kMarkerSign[6] = {0x3A7F1C, 0xC4102E, 0x5B9DE2, 0x17E06A, 0xA23BF1, 0x6C5D0F};
constexpr int kMarkerBytes = kMarkerWidth * kMarkerHeight * 3; // as the writer puts it in: RGB

QImage marker(int number)
{
    QImage m(kMarkerWidth, kMarkerHeight, QImage::Format_RGB32);
    for (int i = 0; i < 6; ++i)
        m.setPixel(i % kMarkerWidth, i / kMarkerWidth, 0xFF000000u | kMarkerSign[i]);
    m.setPixel(2, 1, 0xFF000000u | (quint32(number) & 0xFFFFFFu));
    m.setPixel(3, 1, 0xFF000000u | (quint32(number) >> 24));
    return m;
}

// The number a stand-in's deflated pixels give, or -1 for any other picture.
int markerNumber(QByteArrayView stream)
{
    uchar rgb[kMarkerBytes + 1];
    uLongf size = sizeof rgb;
    if (stream.size() > 256 ||
        uncompress(rgb, &size, reinterpret_cast<const Bytef*>(stream.data()), uLong(stream.size())) != Z_OK ||
        size != kMarkerBytes)
        return -1;
    for (int i = 0; i < 6; ++i) {
        if (rgb[3 * i] != qRed(kMarkerSign[i]) || rgb[3 * i + 1] != qGreen(kMarkerSign[i]) ||
            rgb[3 * i + 2] != qBlue(kMarkerSign[i]))
            return -1;
    }
    const quint32 number = quint32(rgb[18]) << 16 | quint32(rgb[19]) << 8 | rgb[20] | quint32(rgb[23]) << 24;
    return number > quint32(std::numeric_limits<int>::max()) ? -1 : int(number);
}

// Qt's PDF writer that takes the card's pictures aside: each distinct
// picture is encoded once, from the moment it is first drawn while the
// drawing goes on, and one stand-in (so one image object) serves all its
// placements on every page.
class Writer : public QPdfWriter, public PictureDrawing::Sink
{
public:
    explicit Writer(QIODevice* device) : QPdfWriter(device)
    {
        // The encodings wait for their bands on Qt's pool, so they run on
        // threads of their own.
        m_encoders.setMaxThreadCount(2);
    }

    void Draw(QPainter& painter, const QRectF& target, const QImage& picture) override
    {
        const auto [found, fresh] = m_numbers.try_emplace(picture.cacheKey(), int(m_pictures.size()));
        if (fresh) {
            auto taken = std::make_unique<Taken>(found->second);
            auto promise = std::make_shared<std::promise<PdfCompactor::Picture>>();
            taken->encoded = promise->get_future().share();
            m_encoders.start([promise, picture] {
                try {
                    promise->set_value(PdfPicture::Encode(picture));
                } catch (...) {
                    promise->set_value(PdfCompactor::Picture());
                }
            });
            m_pictures.push_back(std::move(taken));
        }
        painter.save();
        painter.setRenderHint(QPainter::LosslessImageRendering, true);
        painter.drawImage(target, m_pictures[size_t(found->second)]->marker);
        painter.restore();
    }

    // The picture a stand-in among the writer's image objects stands for.
    std::optional<PdfCompactor::Picture> Replace(QByteArrayView dictionary, QByteArrayView stream)
    {
        const int number = markerNumber(stream);
        if (number < 0 || number >= int(m_pictures.size()))
            return std::nullopt;
        Taken& taken = *m_pictures[size_t(number)];
        PdfCompactor::Picture picture = taken.encoded.get();
        if (picture.data.isEmpty())
            return std::nullopt;
        if (dictionary.contains("/Interpolate true"))
            picture.entries += "\n/Interpolate true";
        taken.replaced = true;
        return picture;
    }

    // Whether every stand-in made way for its picture.
    bool AllReplaced() const
    {
        return std::all_of(m_pictures.begin(), m_pictures.end(), [](const auto& p) { return p->replaced; });
    }

private:
    struct Taken
    {
        explicit Taken(int number) : marker(::marker(number)) {}
        std::shared_future<PdfCompactor::Picture> encoded;
        QImage marker;
        bool replaced = false;
    };
    std::map<qint64, int> m_numbers; // by the picture's cache key
    std::vector<std::unique_ptr<Taken>> m_pictures;
    QThreadPool m_encoders; // first to go: waits for the encodings
};

// Draws section `section` into its place `put` on the page, as the
// section's picture is placed on the sheet: turned clockwise about the
// picture's corner, clipped to the section.
void drawSection(QPainter& painter, const CQuindleDoc& doc, int section, const SectionRenderer::Put& put)
{
    const qreal W = doc.SectionWidth(), H = doc.SectionHeight();
    painter.save();
    painter.translate(put.at);
    if (put.turn == 90) {
        painter.translate(H, 0);
        painter.rotate(90);
    } else if (put.turn == 180) {
        painter.translate(W, H);
        painter.rotate(180);
    }
    const QRectF area(0, 0, W, H);
    painter.setClipRect(area, Qt::IntersectClip);
    painter.fillRect(area, QColor::fromRgb(doc.m_background[size_t(section - 1)]));
    // The page corner (50, 50) goes to the section's corner.
    SectionDrawing::DrawSection(painter, doc.Elements(), section, Placement::Shifted(-0.5f, -0.5f));
    painter.restore();
}

// Draws the sheets onto `pdf`, a page each.
bool drawVectorPages(const CQuindleDoc& doc, QPdfWriter& pdf)
{
    const int fold = doc.FoldType();
    const QSize sheet = SectionRenderer::SheetSize(fold, doc.SectionWidth(), doc.SectionHeight(), 1.0f);
    pdf.setCreator(QStringLiteral("Quenlow Mirthel"));
    pdf.setTitle(doc.Title());
    pdf.setResolution(kResolution);
    pdf.setPageSize(QPageSize(QSizeF(sheet.width() / 100.0, sheet.height() / 100.0), QPageSize::Inch,
                              QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));

    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int pages = Imposition::SideCount(fold);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            pdf.newPage();
        // Card units are hundredths of an inch; the page is the sheet.
        painter.save();
        painter.scale(kResolution / 100.0, kResolution / 100.0);
        painter.fillRect(QRectF(0, 0, sheet.width(), sheet.height()), Qt::white);
        for (int s = 1; s <= Imposition::SectionCount(fold); ++s) {
            for (const SectionRenderer::Put& put :
                 SectionRenderer::Puts(fold, s, doc.SectionWidth(), doc.SectionHeight(), 1.0f)) {
                if (put.sheet == page)
                    drawSection(painter, doc, s, put);
            }
        }
        painter.restore();
    }
    return painter.end();
}

} // namespace

namespace VectorPdf {

bool Write(const CQuindleDoc& doc, QIODevice& out, QString* why)
{
    QByteArray file;
    {
        QByteArray made;
        QBuffer buffer(&made);
        buffer.open(QIODevice::WriteOnly);
        Writer pdf(&buffer);
        if (drawVectorPages(doc, pdf)) {
            file = PdfCompactor::Compact(made, [&pdf](QByteArrayView dictionary, QByteArrayView stream) {
                return pdf.Replace(dictionary, stream);
            });
            if (!pdf.AllReplaced())
                file.clear();
        }
    }
    if (file.isEmpty()) {
        // Not made as expected: the writer's own file, pictures and all.
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        if (!drawVectorPages(doc, pdf)) {
            if (why)
                *why = QStringLiteral("The PDF file could not be made.");
            return false;
        }
    }
    if (out.write(file) != file.size()) {
        if (why)
            *why = out.errorString();
        return false;
    }
    return true;
}

} // namespace VectorPdf
