/*
 * Stores or loads a little-endian binary stream on a QIODevice, with small values going through a
 * buffer. When storing, WriteRaw collects bytes and flushBuffer hands them to the device; when
 * loading, fill tops the buffer up and m_pos marks the next unread byte. Lengths and counts start
 * short and use reserved values to announce a wider form. Object tags number classes and objects
 * from one counter, so loading must meet the tags in the order they were stored. Failures are
 * thrown as ArchiveError.
 */
#include "platform/Archive.h"

#include "platform/Ansi.h"
#include "platform/ColorRef.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>

namespace {

constexpr qsizetype kChunk = 64 * 1024;
constexpr quint16 kNullTag = 0x0000;
constexpr quint16 kNewClassTag = 0xFFFF;
// The high bit of a tag word marks a class met before, with its number in the low 15 bits: 0x8005
// is class number 5.
constexpr quint16 kClassTag = 0x8000;
constexpr quint32 kBigClassTag = 0x80000000u;
// This word announces that the tag itself follows in 32 bits.
constexpr quint16 kBigObjectTag = 0x7FFF;
constexpr int kLongestClassName = 63;

} // namespace

Archive::Archive(QIODevice& device, Mode mode) : m_device(device), m_mode(mode) {}

Archive::~Archive()
{
    // An exception leaving a destructor would end the program, so a failed last write goes
    // unnoticed here. Call Close first to hear of it.
    if (m_mode == Mode::Store) {
        try {
            flushBuffer();
        } catch (const ArchiveError&) {
        }
    }
}

void Archive::Close()
{
    if (m_mode == Mode::Store)
        flushBuffer();
}

// ---------------------------------------------------------------- writing

void Archive::flushBuffer()
{
    if (m_buffer.isEmpty())
        return;
    const qint64 written = m_device.write(m_buffer);
    const qint64 wanted = m_buffer.size();
    // Emptied before the result is checked, so that after a failure the destructor does not write
    // the same bytes again.
    m_buffer.clear();
    // A short write is as much a failure as a refused one: the stream would
    // be missing bytes in the middle.
    if (written != wanted)
        throw ArchiveError("write failed");
}

void Archive::WriteRaw(const char* data, qsizetype size)
{
    // Large blocks skip the buffer, but what it holds must go out first to keep the bytes in
    // order.
    if (size >= kChunk) {
        flushBuffer();
        if (m_device.write(data, size) != size)
            throw ArchiveError("write failed");
        return;
    }
    m_buffer.append(data, size);
    if (m_buffer.size() >= kChunk)
        flushBuffer();
}

void Archive::WriteByte(quint8 v)
{
    const char c = static_cast<char>(v);
    WriteRaw(&c, 1);
}

void Archive::WriteWord(quint16 v)
{
    const char b[2] = {char(v & 0xFF), char(v >> 8)};
    WriteRaw(b, 2);
}

void Archive::WriteUInt(quint32 v)
{
    const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    WriteRaw(b, 4);
}

void Archive::WriteInt(qint32 v)
{
    WriteUInt(static_cast<quint32>(v));
}

void Archive::WriteFloat(float v)
{
    // Copies the bit pattern; a cast would convert the value to an integer.
    quint32 bits;
    std::memcpy(&bits, &v, 4);
    WriteUInt(bits);
}

void Archive::WriteColor(QRgb argb)
{
    WriteUInt(Colors::toColorRef(argb));
}

// 254 takes one byte, and 300 becomes FF 2C 01. The word form stops below 0xFFFE because
// WriteString uses that word to mark 16-bit text, so a length of 65534 already needs the 32-bit
// form.
void Archive::writeStringLength(quint64 n)
{
    if (n < 255) {
        WriteByte(static_cast<quint8>(n));
    } else if (n < 0xFFFE) {
        WriteByte(0xFF);
        WriteWord(static_cast<quint16>(n));
    } else if (n < 0xFFFFFFFFull) {
        WriteByte(0xFF);
        WriteWord(0xFFFF);
        WriteUInt(static_cast<quint32>(n));
    } else {
        WriteByte(0xFF);
        WriteWord(0xFFFF);
        WriteUInt(0xFFFFFFFFu);
        WriteUInt(static_cast<quint32>(n));
        WriteUInt(static_cast<quint32>(n >> 32));
    }
}

void Archive::WriteString(const QString& text)
{
    bool lossless = false;
    const QByteArray bytes = Ansi::encode(text, &lossless);
    if (lossless) {
        writeStringLength(static_cast<quint64>(bytes.size()));
        WriteRaw(bytes.constData(), bytes.size());
        return;
    }
    // The 16-bit form: 0xFF, the word 0xFFFE, then a length in UTF-16 units.
    WriteByte(0xFF);
    // Three characters, one of them outside the code page, are stored as FF, FE FF, 03 and then
    // six bytes of text.
    WriteWord(0xFFFE);
    writeStringLength(static_cast<quint64>(text.size()));
    for (QChar c : text)
        WriteWord(c.unicode());
}

// Only 0xFFFF is reserved here, so 65534 still fits the word, while 65535 is written as FF FF
// followed by FF FF 00 00.
void Archive::WriteCount(quint64 n)
{
    if (n < 0xFFFF) {
        WriteWord(static_cast<quint16>(n));
        return;
    }
    WriteWord(0xFFFF);
    if (n < 0xFFFFFFFFull) {
        WriteUInt(static_cast<quint32>(n));
        return;
    }
    WriteUInt(0xFFFFFFFFu);
    WriteUInt(static_cast<quint32>(n));
    WriteUInt(static_cast<quint32>(n >> 32));
}

// A class takes a number of its own the first time it is stored, and the object takes the next.
// With the counter at n, the first object makes the class n and itself n + 1; a second object of
// that class is n + 2 and its tag only refers to n.
quint32 Archive::WriteObjectTag(const QByteArray& className)
{
    const auto it = m_classNumbers.constFind(className);
    if (it == m_classNumbers.constEnd()) {
        WriteWord(kNewClassTag);
        WriteWord(0); // schema
        WriteWord(static_cast<quint16>(className.size()));
        WriteRaw(className.constData(), className.size());
        m_classNumbers.insert(className, m_mapCount++);
    } else if (*it < kBigObjectTag) {
        WriteWord(static_cast<quint16>(kClassTag | *it));
    } else {
        // Number 0x7FFF must already use this form: joined with 0x8000 it would read as 0xFFFF,
        // the mark of a new class.
        WriteWord(kBigObjectTag);
        WriteUInt(kBigClassTag | *it);
    }
    return m_mapCount++;
}

// ---------------------------------------------------------------- reading

qint64 Archive::Remaining() const
{
    const qint64 buffered = m_buffer.size() - m_pos;
    // A sequential device has no size to ask for, so only the bytes it has ready now are counted.
    const qint64 onDevice =
        m_device.isSequential() ? m_device.bytesAvailable() : m_device.size() - m_device.pos();
    return buffered + std::max<qint64>(0, onDevice);
}

void Archive::Require(qint64 bytes) const
{
    if (bytes < 0 || Remaining() < bytes)
        throw ArchiveError("unexpected end of stream");
}

void Archive::fill(qsizetype atLeast)
{
    if (m_buffer.size() - m_pos >= atLeast)
        return;
    // Moves the unread bytes to the front, which invalidates pointers into the buffer. The readers
    // therefore take theirs after calling fill.
    m_buffer.remove(0, m_pos);
    m_pos = 0;
    while (m_buffer.size() < atLeast) {
        // A chunk at a time, but no more than the device holds: a small
        // stream (a clipboard list) is not given a large buffer.
        const qint64 onDevice = m_device.isSequential() ? kChunk : m_device.size() - m_device.pos();
        // Asks for at least one byte even at the end of the device, so that the empty read is what
        // raises the error.
        const qint64 chunk = std::clamp<qint64>(onDevice, 1, kChunk);
        const QByteArray more = m_device.read(std::max<qint64>(chunk, atLeast - m_buffer.size()));
        if (more.isEmpty())
            throw ArchiveError("unexpected end of stream");
        m_buffer.append(more);
    }
}

void Archive::ReadRaw(char* data, qsizetype size)
{
    if (size <= 0)
        return;
    // With 3000 bytes buffered and 100000 wanted, the 3000 are copied first and the other 97000
    // are read straight into the caller's memory. A request the buffer can meet in full takes the
    // ordinary path below.
    const qsizetype buffered = m_buffer.size() - m_pos;
    if (size > kChunk && buffered < size) {
        // Large blocks (picture rows) go straight from the device.
        Require(size);
        std::memcpy(data, m_buffer.constData() + m_pos, buffered);
        m_buffer.clear();
        m_pos = 0;
        qsizetype done = buffered;
        while (done < size) {
            const qint64 got = m_device.read(data + done, size - done);
            if (got <= 0)
                throw ArchiveError("unexpected end of stream");
            done += got;
        }
        return;
    }
    fill(size);
    std::memcpy(data, m_buffer.constData() + m_pos, size);
    m_pos += size;
}

quint8 Archive::ReadByte()
{
    fill(1);
    return static_cast<quint8>(m_buffer[m_pos++]);
}

quint16 Archive::ReadWord()
{
    fill(2);
    const auto* p = reinterpret_cast<const uchar*>(m_buffer.constData() + m_pos);
    m_pos += 2;
    return static_cast<quint16>(p[0] | (p[1] << 8));
}

quint32 Archive::ReadUInt()
{
    fill(4);
    const auto* p = reinterpret_cast<const uchar*>(m_buffer.constData() + m_pos);
    m_pos += 4;
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

qint32 Archive::ReadInt()
{
    return static_cast<qint32>(ReadUInt());
}

float Archive::ReadFloat()
{
    const quint32 bits = ReadUInt();
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

QRgb Archive::ReadColor()
{
    return Colors::fromColorRef(ReadUInt());
}

quint64 Archive::readStringLength(bool* wide)
{
    const quint8 b = ReadByte();
    if (b < 0xFF)
        return b;
    const quint16 w = ReadWord();
    if (w == 0xFFFE) {
        // A second marker is refused, which also limits the recursion to one level.
        if (*wide)
            throw ArchiveError("malformed string length");
        *wide = true;
        return readStringLength(wide);
    }
    if (w < 0xFFFF)
        return w;
    const quint32 d = ReadUInt();
    if (d < 0xFFFFFFFFu)
        return d;
    const quint64 lo = ReadUInt();
    const quint64 hi = ReadUInt();
    return lo | (hi << 32);
}

QString Archive::ReadString()
{
    bool wide = false;
    const quint64 n = readStringLength(&wide);
    const quint64 bytes = wide ? n * 2 : n;
    // Checked before any memory is set aside. The count is tested by itself too, because doubling
    // a huge one can wrap round to a small number.
    if (n > quint64(Remaining()) || bytes > quint64(Remaining()))
        throw ArchiveError("string longer than the stream");
    if (wide) {
        QString text(static_cast<qsizetype>(n), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(ReadWord());
        return text;
    }
    QByteArray raw(static_cast<qsizetype>(n), Qt::Uninitialized);
    ReadRaw(raw.data(), raw.size());
    return Ansi::decode(raw);
}

quint64 Archive::ReadCount()
{
    const quint16 w = ReadWord();
    if (w != 0xFFFF)
        return w;
    const quint32 d = ReadUInt();
    if (d != 0xFFFFFFFFu)
        return d;
    const quint64 lo = ReadUInt();
    const quint64 hi = ReadUInt();
    return lo | (hi << 32);
}

Archive::ObjectTag Archive::ReadObjectTag()
{
    ObjectTag tag;
    const quint16 w = ReadWord();
    // Both forms are brought to one layout, with the class flag in bit 31 and the number below it:
    // 0x8005 becomes 0x80000005.
    quint32 obTag;
    if (w == kBigObjectTag)
        obTag = ReadUInt();
    else
        obTag = (quint32(w & kClassTag) << 16) | (w & ~kClassTag);

    if (!(obTag & kBigClassTag)) {
        if (obTag == kNullTag)
            return tag; // null
        // Numbers are handed out in reading order, so one at or above the counter has not been met
        // yet.
        if (obTag >= m_mapCount)
            throw ArchiveError("reference to an object not read yet");
        tag.kind = ObjectTag::Kind::Reference;
        tag.number = obTag;
        return tag;
    }

    // Tests the word and not obTag: a new class and the 32-bit tag for class 0x7FFF both come out
    // as 0x80007FFF.
    if (w == kNewClassTag) {
        const quint16 schema = ReadWord();
        const quint16 length = ReadWord();
        if (schema != 0)
            throw ArchiveError("unknown schema");
        if (length == 0 || length > kLongestClassName)
            throw ArchiveError("bad class name");
        QByteArray name(length, Qt::Uninitialized);
        ReadRaw(name.data(), length);
        // The class takes its number before the object does, matching WriteObjectTag; another
        // order would shift every later reference.
        m_classByNumber.insert(m_mapCount++, name);
        tag.className = name;
    } else {
        const quint32 number = obTag & ~kBigClassTag;
        const auto it = m_classByNumber.constFind(number);
        if (it == m_classByNumber.constEnd())
            throw ArchiveError("reference to an unknown class");
        tag.className = *it;
    }
    tag.kind = ObjectTag::Kind::NewObject;
    // The number is given out before the object's contents are read, so a tag inside them can
    // already refer back to it.
    tag.number = m_mapCount++;
    return tag;
}
