#pragma once

#include <QByteArray>
#include <QHash>
#include <QRgb>
#include <QString>
#include <stdexcept>

class QIODevice;

// The versions of the card format, as Archive::version holds them while a
// card is read ("3.0.0" is the current one; the card file's header names it).
namespace CardVersion {
inline constexpr int kOldest = 100;
inline constexpr int k200 = 200;
inline constexpr int kCurrent = 300;
} // namespace CardVersion

// Thrown for any fault while reading or writing an archive: the end of the
// stream, a malformed value, a failed write.
class ArchiveError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The binary stream of card files and of the clipboard's element lists:
// little-endian primitives with no padding, length-prefixed strings in the
// cards' code page, counts, and class-tagged objects whose classes and
// objects share one numbering starting at 1.
//
// Reading checks every length against what the stream still holds before it
// allocates anything, so no input can make it allocate without bound.
class Archive
{
public:
    enum class Mode
    {
        Store,
        Load
    };

    // The device must be open in the matching direction. For loading it
    // should be random-access (a file or a buffer) so the remaining size is known.
    Archive(QIODevice& device, Mode mode);
    // Flushes a storing archive; errors are lost here, so call Close() first
    // where they matter.
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool IsStoring() const { return m_mode == Mode::Store; }
    bool IsLoading() const { return m_mode == Mode::Load; }

    // Writes out what is buffered. Throws ArchiveError when the device refuses.
    void Close();

    // --- writing
    void WriteByte(quint8 v);
    void WriteWord(quint16 v);
    void WriteInt(qint32 v);
    void WriteUInt(quint32 v);
    void WriteFloat(float v);
    // An ARGB colour, stored as its colour reference (alpha dropped).
    void WriteColor(QRgb argb);
    // A text: in the cards' code page when every character fits, otherwise in
    // the 16-bit form (UTF-16) that readers accept, so nothing is lost.
    void WriteString(const QString& text);
    void WriteCount(quint64 n);
    void WriteRaw(const char* data, qsizetype size);

    // --- reading
    quint8 ReadByte();
    quint16 ReadWord();
    qint32 ReadInt();
    quint32 ReadUInt();
    float ReadFloat();
    // A colour reference, read back as an opaque ARGB colour.
    QRgb ReadColor();
    QString ReadString();
    quint64 ReadCount();
    void ReadRaw(char* data, qsizetype size);

    // Bytes still to read.
    qint64 Remaining() const;
    // Throws unless at least `bytes` remain (bytes < 0 also throws).
    void Require(qint64 bytes) const;

    // --- class-tagged objects
    // Writes the tag of a new object of class `className` (schema 0): the
    // class itself the first time, a short class reference afterwards.
    // Returns the number the object takes.
    quint32 WriteObjectTag(const QByteArray& className);

    struct ObjectTag
    {
        enum class Kind
        {
            Null,
            NewObject,
            Reference
        };
        Kind kind = Kind::Null;
        QByteArray className; // for a new object
        quint32 number = 0;   // the number the new object takes, or the one referred to
    };
    // Reads one object tag. A new class is recorded under the next number and
    // the new object takes the number after it. A schema other than 0, a class
    // number never seen and an over-long class name are errors.
    ObjectTag ReadObjectTag();

    // Format version of the stream being read (see CardVersion).
    int version = CardVersion::kCurrent;

private:
    void fill(qsizetype atLeast);
    void flushBuffer();
    quint64 readStringLength(bool* wide);
    void writeStringLength(quint64 n);

    QIODevice& m_device;
    Mode m_mode;
    QByteArray m_buffer;
    qsizetype m_pos = 0; // read position in m_buffer
    quint32 m_mapCount = 1;
    QHash<quint32, QByteArray> m_classByNumber; // reading
    QHash<QByteArray, quint32> m_classNumbers;  // writing
};
