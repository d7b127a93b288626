#pragma once

#include "export/BandRows.h"

#include <QImage>
#include <QString>

class QIODevice;
struct tiff;

// Writes a TIFF file band by band as a sheet renders, with libtiff: rows go
// into strips of about 4 MiB, each written to the file as soon as it is
// full, and the directory follows the last one, so the whole sheet is never
// held. The file is what Qt's TIFF writer made of the whole sheet:
// uncompressed 8-bit RGB, little-endian, top row first, the resolution in
// dots per inch. libtiff's messages are kept for ErrorString, never printed.
class TiffBandWriter
{
public:
    // A picture of `size` pixels, `dotsPerInch` in both directions, into
    // `out`, which must be able to seek (the directory's place goes into the
    // header at the end).
    TiffBandWriter(QIODevice& out, QSize size, int dotsPerInch);
    ~TiffBandWriter();
    TiffBandWriter(const TiffBandWriter&) = delete;
    TiffBandWriter& operator=(const TiffBandWriter&) = delete;

    // The next rows of the picture, from the top: a 24-bit RGB picture as
    // wide as the file's. False once anything failed.
    bool AddBand(const QImage& band);
    // Writes the last strip and the directory. False when the rows did not
    // make up the picture or anything failed.
    bool Finish();

    QString ErrorString() const;

    // For libtiff's callbacks.
    QIODevice& Device() { return m_out; }
    void Note(const QString& why);

private:
    QIODevice& m_out;
    BandRows m_rows;
    tiff* m_tiff = nullptr;
};
