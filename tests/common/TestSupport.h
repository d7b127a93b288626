#pragma once

#include <QImage>
#include <QString>
#include <ostream>

// Test failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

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
