/*
 * Connects libtiff to a QIODevice and feeds it a picture's rows as they arrive. The constructor
 * opens a libtiff handle whose callbacks get the writer itself as their client data, then sets the
 * tags; AddBand passes on rows from the top and Finish, called last, writes the directory.
 * Failures of the device and of libtiff gather in m_rows, which AddBand and Finish consult after
 * their libtiff calls, since a callback can leave its reason only there.
 */
#include "export/TiffBandWriter.h"

#include <QIODevice>
#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include <tiffio.h>

namespace {

TiffBandWriter& writerOf(thandle_t handle)
{
    return *static_cast<TiffBandWriter*>(handle);
}

tmsize_t readNothing(thandle_t, void*, tmsize_t)
{
    return 0;
}

tmsize_t writeBytes(thandle_t handle, void* data, tmsize_t length)
{
    QIODevice& out = writerOf(handle).Device();
    const qint64 written = out.write(static_cast<const char*>(data), qint64(length));
    // A short write counts as a failure too; the device's reason is noted here because libtiff
    // sees only the byte count.
    if (written != qint64(length))
        writerOf(handle).Note(out.errorString());
    return tmsize_t(written);
}

toff_t seekTo(thandle_t handle, toff_t offset, int whence)
{
    QIODevice& out = writerOf(handle).Device();
    // toff_t is unsigned, so a backward step arrives as a huge number: -8 comes as 2^64 - 8, and
    // the cast makes it -8 again before the position is added.
    qint64 place = qint64(offset);
    if (whence == SEEK_CUR)
        place += out.pos();
    else if (whence == SEEK_END)
        place += out.size();
    if (place < 0 || !out.seek(place)) {
        writerOf(handle).Note(out.errorString());
        return toff_t(-1);
    }
    return toff_t(place);
}

// TIFFClose calls this, but the device belongs to the caller and stays open.
int closeNothing(thandle_t)
{
    return 0;
}

toff_t sizeOf(thandle_t handle)
{
    return toff_t(writerOf(handle).Device().size());
}

// Zero tells libtiff that the file can't be mapped into memory.
int mapNothing(thandle_t, void**, toff_t*)
{
    return 0;
}

void unmapNothing(thandle_t, void*, toff_t) {}

// libtiff's errors go to the writer instead of standard error.
int keepError(TIFF*, void* writer, const char*, const char* format, va_list arguments)
{
    char message[512];
    std::vsnprintf(message, sizeof message, format, arguments);
    static_cast<TiffBandWriter*>(writer)->Note(QString::fromLocal8Bit(message));
    return 1; // handled: no other handler prints it
}

int dropWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

// Rows of a strip: as many as make about 4 MiB, as Qt's writer chose.
uint32_t stripRows(TIFF* tiff)
{
    // At 2550 pixels a row takes 7650 bytes, so a strip gets 4194304 / 7650 = 548 rows. A row
    // above 4 MiB would give 0, which libtiff takes as a request for its own default, hence the
    // lower bound of 1.
    const qint64 rowBytes = std::max<qint64>(1, qint64(TIFFScanlineSize(tiff)));
    return TIFFDefaultStripSize(tiff, uint32_t(std::max<qint64>(1, (4 * 1024 * 1024) / rowBytes)));
}

} // namespace

TiffBandWriter::TiffBandWriter(QIODevice& out, QSize size, int dotsPerInch) : m_out(out), m_rows(size)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options) {
        m_rows.Fail(QStringLiteral("Out of memory."));
        return;
    }
    TIFFOpenOptionsSetErrorHandlerExtR(options, keepError, this);
    TIFFOpenOptionsSetWarningHandlerExtR(options, dropWarning, this);
    // Little-endian, as Qt's writer makes it here.
    m_tiff = TIFFClientOpenExt("picture", "wl", this, readNothing, writeBytes, seekTo, closeNothing, sizeOf,
                               mapNothing, unmapNothing, options);
    TIFFOpenOptionsFree(options);
    if (!m_tiff) {
        m_rows.Fail(QStringLiteral("The picture could not be started."));
        return;
    }
    const auto dpi = float(dotsPerInch);
    // The strip rows come last because TIFFScanlineSize works from the width, samples and bits set
    // before it.
    const bool described =
        TIFFSetField(m_tiff, TIFFTAG_IMAGEWIDTH, uint32_t(std::max(size.width(), 0))) &&
        TIFFSetField(m_tiff, TIFFTAG_IMAGELENGTH, uint32_t(std::max(size.height(), 0))) &&
        TIFFSetField(m_tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE) &&
        TIFFSetField(m_tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
        TIFFSetField(m_tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH) &&
        TIFFSetField(m_tiff, TIFFTAG_XRESOLUTION, dpi) && TIFFSetField(m_tiff, TIFFTAG_YRESOLUTION, dpi) &&
        TIFFSetField(m_tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
        TIFFSetField(m_tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
        TIFFSetField(m_tiff, TIFFTAG_SAMPLESPERPIXEL, 3) && TIFFSetField(m_tiff, TIFFTAG_BITSPERSAMPLE, 8) &&
        TIFFSetField(m_tiff, TIFFTAG_ROWSPERSTRIP, stripRows(m_tiff));
    if (!described)
        m_rows.Fail(QStringLiteral("The picture could not be described."));
}

// Closing can still call the callbacks, so the device must outlive the writer.
TiffBandWriter::~TiffBandWriter()
{
    // Finish wrote everything; what a failed picture still flushes here
    // goes to a file that is thrown away.
    if (m_tiff)
        TIFFClose(m_tiff);
}

QString TiffBandWriter::ErrorString() const
{
    return m_rows.Error();
}

void TiffBandWriter::Note(const QString& why)
{
    m_rows.Fail(why);
}

bool TiffBandWriter::AddBand(const QImage& given)
{
    // Read before Take counts the new rows: after a first band of 256 rows, the second starts at
    // row 256.
    const int top = m_rows.Taken();
    const QImage band = m_rows.Take(given);
    if (band.isNull())
        return false;
    // Rows go singly because QImage pads each to a multiple of four bytes, which must stay out of
    // the file.
    for (int y = 0; y < band.height(); ++y) {
        // libtiff changes the row only for samples of more than a byte.
        if (TIFFWriteScanline(m_tiff, const_cast<uchar*>(band.constScanLine(y)), uint32_t(top + y), 0) != 1 ||
            m_rows.Failed())
            return m_rows.Fail(QStringLiteral("The picture's rows could not be written."));
    }
    return true;
}

bool TiffBandWriter::Finish()
{
    if (!m_rows.Complete())
        return false;
    if (TIFFWriteDirectory(m_tiff) != 1 || m_rows.Failed())
        return m_rows.Fail(QStringLiteral("The picture could not be finished."));
    return true;
}
