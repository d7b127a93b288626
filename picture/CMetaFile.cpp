#include "picture/CMetaFile.h"

#include "picture/MetaFilePlayer.h"
#include "picture/MetaFileRecord.h"
#include "platform/LocalFiles.h"
#include "platform/PictureFile.h"

#include <QImage>
#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Logical units that are a screen's pixels.
constexpr int kScreenUnitsPerInch = 96;

quint16 u16(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

quint32 u32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

} // namespace

void CMetaFile::Clear()
{
    *this = CMetaFile();
}

bool CMetaFile::Load(const QString& path)
{
    Clear();
    const std::optional<QByteArray> bytes = LocalFiles::ReadRegularFile(path, kLargestFileBytes);
    return bytes && LoadBytes(*bytes);
}

bool CMetaFile::LoadBytes(const QByteArray& bytes)
{
    Clear();
    qsizetype start = 0;
    if (bytes.size() >= 4 && u32(bytes, 0) == kPlaceableKey) {
        if (bytes.size() < kPlaceableHeaderBytes)
            return false;
        m_placeable = true;
        const auto s16 = [&bytes](qsizetype at) { return int(qint16(u16(bytes, at))); };
        m_boundingBox = QRect(s16(6), s16(8), s16(10) - s16(6), s16(12) - s16(8));
        m_unitsPerInch = u16(bytes, 14);
        start = kPlaceableHeaderBytes;
    }
    if (bytes.size() - start < kHeaderBytes)
        return false;
    const quint16 type = u16(bytes, start);
    const quint16 headerWords = u16(bytes, start + 2);
    const qint64 sizeBytes = qint64(u32(bytes, start + 6)) * 2;
    if ((type != 1 && type != 2) || headerWords * 2 < kHeaderBytes || sizeBytes < kHeaderBytes)
        return false;
    // The size field counts the metafile from its standard header on, and
    // bytes after that are not the metafile's. Some writers count more than
    // there is (Inkscape counts the placeable header too): such a metafile
    // is taken when its records end, with the end record, inside the bytes
    // there are; one whose records run on past them is cut short.
    const qsizetype available = bytes.size() - start;
    const bool sizeBeyondBytes = sizeBytes > available;
    m_objectCount = u16(bytes, start + 10);
    m_bytes = bytes.mid(start, sizeBeyondBytes ? available : qsizetype(sizeBytes));
    bool ended = false;
    if (!ParseRecords(headerWords * 2, m_bytes.size(), &ended) || (sizeBeyondBytes && !ended)) {
        Clear();
        return false;
    }
    if (!m_placeable)
        m_unitsPerInch = MappingModeUnitsPerInch();
    else if (m_unitsPerInch == 0)
        m_unitsPerInch = kConventionalUnitsPerInch;
    m_frame = m_placeable ? m_boundingBox.normalized() : FindFrame();
    if (m_frame.isEmpty()) {
        Clear();
        return false;
    }
    return true;
}

bool CMetaFile::ParseRecords(qsizetype start, qsizetype end, bool* ended)
{
    *ended = false;
    qsizetype at = start;
    while (at <= end - 6) {
        const qint64 words = u32(m_bytes, at);
        const quint16 function = u16(m_bytes, at + 4);
        if (function == MetaFn::Eof) {
            *ended = true;
            break;
        }
        if (words < 3 || words * 2 > end - at)
            return false; // a record that does not fit the file
        if (m_records.size() >= kMaxRecords)
            return false;
        m_records.append(Record{function, at + 6, qsizetype(words * 2 - 6)});
        at += qsizetype(words * 2);
    }
    return !m_records.isEmpty();
}

int CMetaFile::MappingModeUnitsPerInch() const
{
    // The first mapping mode the records set; the device's pixels until
    // they set one.
    for (const Record& r : m_records) {
        if (r.function != MetaFn::SetMapMode)
            continue;
        switch (MetaFileRecord(r.function, m_bytes.constData() + r.offset, r.size).U16(0)) {
        case 2: // tenths of a millimetre
            return 254;
        case 3: // hundredths of a millimetre
            return 2540;
        case 4: // hundredths of an inch
            return 100;
        case 5: // thousandths of an inch
            return 1000;
        case 6: // twips
            return 1440;
        default:
            return kScreenUnitsPerInch;
        }
    }
    return kScreenUnitsPerInch;
}

QRect CMetaFile::FindFrame() const
{
    // A metafile without a placeable header names its area with its first
    // window origin and extent; one that names none shows what it draws.
    QPoint origin;
    QSize extent(0, 0);
    for (const Record& r : m_records) {
        const MetaFileRecord record(r.function, m_bytes.constData() + r.offset, r.size);
        if (r.function == MetaFn::SetWindowOrg && origin.isNull())
            origin = QPoint(record.S16(2), record.S16(0));
        if (r.function == MetaFn::SetWindowExt) {
            extent = QSize(record.S16(2), record.S16(0));
            break;
        }
    }
    if (extent.width() != 0 && extent.height() != 0)
        return QRect(origin, extent).normalized();
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QPainter painter(&scratch);
    MetaFilePlayer player(*this, QRect(), QSize());
    player.Play(painter);
    return player.DrawnBounds().toAlignedRect();
}

QSize CMetaFile::PixelSize() const
{
    if (!IsLoaded())
        return QSize();
    const auto pixels = [this](int units) {
        return int(std::clamp<qint64>(std::llround(double(units) * kPixelsPerInch / m_unitsPerInch), 1,
                                      std::numeric_limits<int>::max()));
    };
    return QSize(pixels(m_frame.width()), pixels(m_frame.height()));
}

QImage CMetaFile::Render(QSize size, QRgb background, const CancelFlag* cancel, Played* played) const
{
    if (played)
        *played = Played::Whole;
    if (!IsLoaded() || !PictureFile::WithinBudget(size))
        return QImage();
    QImage picture(size, QImage::Format_ARGB32);
    if (picture.isNull())
        return QImage();
    picture.fill(background);
    QPainter painter(&picture);
    MetaFilePlayer player(*this, m_frame, size, cancel);
    const Played how = player.Play(painter);
    painter.end();
    if (played)
        *played = how;
    return picture;
}
