#pragma once

#include "export/BandRows.h"

#include <QImage>
#include <QString>
#include <memory>

class QIODevice;

// Writes a JPEG file band by band as a sheet renders, with libjpeg: each
// band's rows go to the encoder as they come, so only the encoder's few rows
// are held, never the sheet. The file is what Qt's JPEG writer made of the
// whole sheet: baseline, quality 75, colour at half resolution both ways
// (libjpeg's defaults), the resolution in the JFIF header in dots per inch.
class JpegBandWriter
{
public:
    // A picture of `size` pixels, `dotsPerInch` in both directions.
    JpegBandWriter(QIODevice& out, QSize size, int dotsPerInch);
    ~JpegBandWriter();
    JpegBandWriter(const JpegBandWriter&) = delete;
    JpegBandWriter& operator=(const JpegBandWriter&) = delete;

    // The next rows of the picture, from the top: a 24-bit RGB picture as
    // wide as the file's. False once anything failed.
    bool AddBand(const QImage& band);
    // Ends the file. False when the rows did not make up the picture or
    // anything failed.
    bool Finish();

    QString ErrorString() const;

    struct Encoder;

private:
    // The outcome of a step of the encoder's: false, and the reason kept,
    // when it or the device failed.
    bool outcome(bool stepped);

    BandRows m_rows;
    std::unique_ptr<Encoder> m_encoder;
};
