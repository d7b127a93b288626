#pragma once

#include "OutputFile.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QMap>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPointF>
#include <QPolygonF>
#include <QSize>
#include <QString>
#include <QTemporaryFile>
#include <functional>
#include <memory>

namespace pagewell {

class BitmapStream;
class PngStream;

// One document behind a handle: its properties, and while it is being
// written, the PDF writer, its painter and the output file. Every operation
// returns one of the PW_ result codes; the text of the last failure is kept.
// Lengths are in tenths of a millimetre.
class PdfDocument
{
public:
    // `pdfVersion` is 14 or 16, `resolution` in dots per inch; the caller
    // has checked both.
    PdfDocument(int pdfVersion, int resolution);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    int setText(int property, const QString& value);
    int text(int property, QString* value);
    int setNumber(int property, int value);
    int number(int property, int* value);

    int begin();
    int newPage();
    int newSection();
    int end();
    int abort();

    int textOut(int x, int y, const QString& text);
    int drawText(const QRectF& box, const QString& text, int flags);
    int textWidth(const QString& text, int* width);
    int textHeight(const QString& text, int* height);

    int moveTo(int x, int y);
    int lineTo(int x, int y);
    int addPoint(int x, int y);
    int polygon();
    int polyline();
    int rectangle(const QRectF& box);
    int ellipse(const QRectF& box);

    int drawFromFile(int x, int y, const QString& path);
    int stretchDrawFromFile(const QRectF& box, const QString& path);

    const QString& lastError() const { return m_lastError; }

private:
    int fail(int code, const QString& text);
    int succeed();
    // PW_OK when a page is open and the output is still sound.
    int requirePage();
    // After drawing: the output must have taken the bytes.
    int afterWrite();

    // Units to device pixels. A page's size is written in whole points, so
    // positions are stretched by the tiny amount (under half a point over the
    // page) that makes the page's own width and height in units meet its
    // edges exactly: a picture drawn over the whole page fills it edge to edge.
    qreal px(qreal length) const { return length * m_resolution / 254.0; }
    QPointF pxPoint(const QPointF& units) const
    {
        return QPointF(units.x() * m_scaleX, units.y() * m_scaleY);
    }
    QRectF pxRect(const QRectF& box) const;
    QFont currentFont() const;
    QPen currentPen() const;
    QBrush currentBrush() const;
    void applyPenAndBrush();
    QPaintDevice* metricsDevice();
    bool lossless() const;
    int drawPicture(const QRectF& target, const QImage& picture);
    // The private store of streamed pictures, made on first use: PW_OK or the failure.
    int openPictureStore();
    // Puts the zlib stream `fill` writes (from `stream`) at the end of the
    // store and returns PW_OK, its start and its length. PW_ERR_OUTPUT
    // (failed already) when the store refuses bytes; PW_ERR_PICTURE (not
    // failed: stream.error() says why) when the picture's file does. On
    // failure the store is as it was.
    template <class Stream, class Fill>
    int storeStream(Stream& stream, const Fill& fill, qint64* at, qint64* length);
    // Draws a stand-in at `target` for the stored picture.
    int placeStreamed(const QRectF& target, QSize size, int predictor, qint64 at, qint64 length);
    int drawStreamed(const QRectF& target, BitmapStream& bitmap);
    // A PNG's own rows copied into the store; PW_ERR_PICTURE (not failed)
    // when its file turns out damaged, to be read whole.
    int drawCopied(const QRectF& target, PngStream& png);
    // Reads the picture file and draws it where `where` puts a picture of
    // its size and resolution (dots per metre, 0 when the file names none).
    int placePicture(const QString& path, const std::function<QRectF(QSize, int, int)>& where);
    // The streamed pictures as objects of the document's final update.
    bool writeStreamedPictures(OutputFile& output, QMap<qint64, qint64>* offsets, QString* error);
    bool setPageLayoutFromProperties();

    const int m_pdfVersion;
    const int m_resolution;
    QHash<int, QString> m_texts;
    QHash<int, int> m_numbers;

    std::unique_ptr<OutputFile> m_output;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    bool m_writing = false;
    qreal m_scaleX = 0; // device pixels per unit on the open page
    qreal m_scaleY = 0;
    int m_pageCount = 0;
    int m_sectionCount = 0;
    QPointF m_current;
    QPolygonF m_points;
    // Pictures streamed from bitmaps and PNG files: Qt draws a stand-in of
    // each, whose object the update at the end replaces with the picture
    // deflated (or copied) into the private store while it was drawn.
    struct StreamedPicture
    {
        qint64 object;
        QSize size;
        int predictor; // of the rows' filters: 12, Up for all; 15, each row its own
        qint64 at;     // where its zlib stream starts in the store
        qint64 length; // and its length
    };
    std::unique_ptr<QTemporaryFile> m_pictureStore;
    QList<StreamedPicture> m_streamed;
    QString m_openFailure;  // why the last BeginDoc could not open the file
    QImage m_metricsDevice; // measures text at the drawing resolution before a page exists
    QString m_lastError;
};

} // namespace pagewell
