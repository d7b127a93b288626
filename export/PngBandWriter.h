#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <deque>
#include <future>

class QIODevice;

// Writes a 24-bit RGB PNG file band by band, as a sheet is rendered: each
// band's rows are filtered and deflated on the thread pool while the next
// band renders, and the pieces are joined into one zlib stream the way
// parallel gzip does it (each piece primed with the 32 KiB before it as its
// dictionary and ended on a byte boundary, the check values combined). The
// file holds the picture's resolution.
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

    QString ErrorString() const { return m_error; }

private:
    struct Piece;
    bool WriteChunk(const char* type, const QByteArray& data);
    bool WriteReadyPieces(bool all);
    bool Fail(const QString& why);

    QIODevice& m_out;
    QSize m_size;
    int m_rows = 0;    // rows handed over so far
    QImage m_previous; // the band before, for the rows above and the dictionary
    std::deque<std::shared_ptr<Piece>> m_pending;
    std::shared_ptr<Piece> m_last;
    quint32 m_adler = 1;
    bool m_headerDone = false;
    bool m_streamStarted = false;
    bool m_failed = false;
    QString m_error;
};
