#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A file in the initialization-file layout: sections named in square
// brackets, then one entry per line.
//
//     [Birthday]
//     Happy Birthday!|Have a wonderful year
//
// Section names and the lines of a section come back in file order, each
// line as one string with the blanks around it taken off. Blank lines and
// comment lines (starting with ';') are not entries; lines before the first
// section belong to none. Section names compare without regard to letter
// case, and a name given twice is one section holding the lines of both.
//
// The file is read whole. It may be UTF-8 (with or without a byte-order
// mark) or, failing that, the cards' Windows-1252 code page.
class ProfileFile
{
public:
    // Files larger than this are not read at all.
    static constexpr qint64 kLargestFileBytes = qint64(16) << 20;

    // Reads the file; false (and an empty profile) when it cannot be opened
    // or read, is too large, or is no regular file (a pipe, a device).
    bool Load(const QString& path);
    void Parse(const QString& text);

    QStringList SectionNames() const;
    // Empty for a section the file does not have.
    QStringList SectionLines(const QString& name) const;

private:
    struct Section
    {
        QString name;
        QStringList lines;
    };
    Section* find(const QString& name);

    QList<Section> m_sections;
};
