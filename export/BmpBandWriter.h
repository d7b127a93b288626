#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QFileDevice;

// Writes a 24-bit Windows bitmap band by band as a sheet renders, into a
// file whose size is known from the start: the header first, then each
// band's rows in their places (a bitmap keeps its bottom row first), so the
// whole sheet is never held at once.
class BmpBandWriter
{
public:
    // A picture of `size` pixels, `dotsPerInch` in both directions.
    BmpBandWriter(QFileDevice& out, QSize size, int dotsPerInch);

    // The next rows of the picture, from the top: a 24-bit RGB picture as
    // wide as the file's. False once anything failed.
    bool AddBand(const QImage& band);
    // False when the rows did not make up the picture or anything failed.
    bool Finish();

    QString ErrorString() const { return m_error; }

private:
    bool Fail(const QString& why);

    QFileDevice& m_out;
    QSize m_size;
    qint64 m_stride = 0; // bytes of a row, padded to four
    int m_rows = 0;      // rows written so far
    QByteArray m_bandBytes;
    bool m_failed = false;
    QString m_error;
};
