#pragma once

#include <QFile>
#include <QSize>
#include <QString>
#include <mutex>
#include <vector>

class QIODevice;

namespace pagewell {

// A 24-bit uncompressed Windows bitmap read row band by row band, the page
// pictures' own format: its rows are deflated on the thread pool into one
// zlib stream without the whole picture ever being held.
class BitmapStream
{
public:
    enum class Opened
    {
        Ready,      // a bitmap of this kind, every row in the file
        OtherKind,  // another format or another kind of bitmap: read it whole
        Refused,    // damaged, cut short or too large; error() says why
    };

    // Reads and checks the header. A picture whose pixels would take more
    // than `limitMB` megabytes as 32-bit pixels is refused, as every
    // picture read whole is.
    Opened open(const QString& path, int limitMB);

    QSize size() const { return m_size; }
    // 0 when the file names no resolution.
    int dotsPerMeterX() const { return m_dotsPerMeterX; }
    int dotsPerMeterY() const { return m_dotsPerMeterY; }

    // Deflates the rows, top first, as 8-bit RGB into one zlib stream
    // written to `out`, each row led by the tag of the PNG filter "Up" and
    // taken less the row above it (a PDF image's predictor 12); `written`
    // counts its bytes. False when the file
    // fails or turns out shorter than its header said (error() says why)
    // or `out` refuses bytes (outFailure() says why).
    bool deflateTo(QIODevice& out, qint64* written);

    QString error() const { return m_error; }
    bool outFailed() const { return !m_outFailure.isEmpty(); }
    QString outFailure() const { return m_outFailure; }

private:
    bool refuse(const QString& why);
    // The bands' file rows are read into buffers used again once their
    // rows are taken: a fresh mebibyte for each band costs its pages anew.
    QByteArray spareBuffer();
    void giveBack(QByteArray buffer);

    QFile m_file;
    QSize m_size;
    bool m_bottomUp = true;
    qint64 m_pixelsAt = 0;
    qint64 m_stride = 0;
    int m_dotsPerMeterX = 0;
    int m_dotsPerMeterY = 0;
    QString m_outFailure;
    QString m_error;
    std::mutex m_spareLock;
    std::vector<QByteArray> m_spare;
};

} // namespace pagewell
