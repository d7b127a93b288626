#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <ostream>

// Helpers shared by the test programs.
namespace TestSupport {

// A fresh empty folder for one test's files (under the system's temporary folder).
QString FreshFolder(const QString& name);

// Points the settings at a new, empty file (a first run), for this test.
void FreshSettings();

// Path of a file in tests/fixtures.
QString Fixture(const QString& name);

// The colour at (x, y), as 0xAARRGGBB.
inline QRgb Pixel(const QImage& image, int x, int y)
{
    return image.pixel(x, y);
}

} // namespace TestSupport

// GoogleTest shows texts as texts, not as bytes.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '{';
    for (qsizetype i = 0; i < texts.size(); ++i)
        *out << (i ? ", \"" : "\"") << texts[i].toStdString() << '"';
    *out << '}';
}
