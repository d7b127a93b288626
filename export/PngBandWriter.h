#pragma once

#include "paralleldeflate/ParallelDeflate.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QIODevice;

// Writes a 24-bit RGB PNG file band by band, as a sheet is rendered: each
// band's rows are filtered and deflated on the thread pool while the next
// band renders, joined into one zlib stream by ParallelDeflate, one IDAT
// chunk a piece of up to a quarter mebibyte of rows. The file holds the
// picture's resolution.
class PngBandWriter
{
public:
    // A picture of `size` pixels, `dotsPerInch` in both directions.
    PngBandWriter(QIODevice& out, QSize size, int dotsPerInch);
    ~PngBandWriter();
    PngBandWriter(const PngBandWriter&) = delete;
    PngBandWriter& operator=(const PngBandWriter&) = delete;

    // The next rows of the picture, from the top: a 24-bit RGB picture as
    // wide as the file's. False once anything failed.
    bool AddBand(const QImage& band);
    // Writes what is still under way and ends the file. False when the
    // rows did not make up the picture or anything failed.
    bool Finish();

    QString ErrorString() const;

private:
    bool WriteChunk(const char* type, const QByteArray& data);
    bool Fail(const QString& why);

    QIODevice& m_out;
    QSize m_size;
    int m_rows = 0;    // rows handed over so far
    QByteArray m_rowAbove; // the last row of the band before
    bool m_headerDone = false;
    bool m_failed = false;
    QString m_error;
    // Last: its pieces under way finish before the rest of the writer goes.
    ParallelDeflate m_deflate;
};
