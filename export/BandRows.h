#pragma once

#include <QImage>
#include <QString>

// What a band writer keeps of its picture: the rows taken so far against
// its size, and its first failure, which is the one reported.
class BandRows
{
public:
    explicit BandRows(QSize size) : m_size(size) {}

    QSize Size() const { return m_size; }
    int Taken() const { return m_rows; }

    // `band` as 24-bit RGB when it can be the next rows of the picture,
    // counted as taken; otherwise a null picture, and the writer fails.
    QImage Take(const QImage& band)
    {
        if (m_failed)
            return QImage();
        if (band.width() != m_size.width() || m_rows + band.height() > m_size.height()) {
            Fail(QStringLiteral("The picture's rows do not fit its size."));
            return QImage();
        }
        m_rows += band.height();
        return band.format() == QImage::Format_RGB888 ? band : band.convertToFormat(QImage::Format_RGB888);
    }
    // True when nothing failed and the rows make up the picture.
    bool Complete()
    {
        if (!m_failed && m_rows != m_size.height())
            Fail(QStringLiteral("The picture's rows do not fit its size."));
        return !m_failed;
    }

    // Keeps the first reason; always false.
    bool Fail(const QString& why)
    {
        if (!m_failed) {
            m_failed = true;
            m_error = why;
        }
        return false;
    }
    bool Failed() const { return m_failed; }
    QString Error() const { return m_error; }

private:
    QSize m_size;
    int m_rows = 0;
    bool m_failed = false;
    QString m_error;
};
