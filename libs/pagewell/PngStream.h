#pragma once

#include <QFile>
#include <QSize>
#include <QString>

class QIODevice;

namespace pagewell {

// An 8-bit RGB PNG without transparency, not interlaced: the page pictures'
// own format. Its compressed rows are already what a PDF image takes (a zlib
// stream of rows each led by its PNG filter, predictor 15), so they are
// copied into the document as they are, read in pieces: nothing is inflated
// or deflated again and the picture is never held whole.
class PngStream
{
public:
    enum class Opened
    {
        Ready,     // a PNG of this kind, its chunks up to the rows sound
        OtherKind, // another format, another kind of PNG or a damaged one: read it whole
        Refused,   // too large; error() says why
    };

    // Reads and checks the header and every chunk before the rows. A
    // picture whose pixels would take more than `limitMB` megabytes as
    // 32-bit pixels is refused, as every picture read whole is.
    Opened open(const QString& path, int limitMB);

    QSize size() const { return m_size; }
    // 0 when the file names no resolution.
    int dotsPerMeterX() const { return m_dotsPerMeterX; }
    int dotsPerMeterY() const { return m_dotsPerMeterY; }

    // Copies the data of the IDAT chunks, joined, to `out`; `written`
    // counts its bytes. Every chunk's length and CRC is checked on the way,
    // up to the end chunk. False when the file turns out damaged or cut
    // short (error() says why: the picture is then better read whole) or
    // `out` refuses bytes (outFailure() says why).
    bool copyTo(QIODevice& out, qint64* written);

    QString error() const { return m_error; }
    bool outFailed() const { return !m_outFailure.isEmpty(); }
    QString outFailure() const { return m_outFailure; }

private:
    struct Chunk
    {
        quint32 length = 0;
        char type[5] = {};
        qint64 dataAt = 0; // where its data starts in the file
    };
    // The chunk at the file's position, its header read; false when the
    // file ends or the chunk would run past it.
    bool nextChunk(Chunk* chunk);
    // Reads the chunk's data in pieces, checks its CRC and leaves the file
    // after it; each piece goes to `take` (when given), which may refuse it.
    template <class Take>
    bool readChunk(const Chunk& chunk, Take&& take);
    bool damaged(const QString& why);

    QFile m_file;
    qint64 m_fileSize = 0;
    QSize m_size;
    int m_dotsPerMeterX = 0;
    int m_dotsPerMeterY = 0;
    Chunk m_firstRows; // the first IDAT chunk
    QString m_outFailure;
    QString m_error;
};

} // namespace pagewell
