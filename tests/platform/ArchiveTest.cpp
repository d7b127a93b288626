/*
 * Pins down the archive's byte format from both sides. store() runs a writing function on an
 * archive over a memory buffer and returns the bytes, which are compared with hex written out by
 * hand. Most tests then load the same or hand-made bytes through a second archive, to show that
 * reading undoes writing and that malformed data throws ArchiveError. Files already stored depend
 * on these bytes, so a changed expectation here means a changed format.
 */
#include "platform/Archive.h"

#include <QBuffer>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray store(const std::function<void(Archive&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // `bytes` is declared before the buffer that writes into it, and so outlives it. The inner
    // scope closes and destroys the archive before the bytes are handed back.
    buffer.open(QIODevice::WriteOnly);
    {
        Archive ar(buffer, Archive::Mode::Store);
        write(ar);
        ar.Close();
    }
    return bytes;
}

QByteArray hex(const char* h)
{
    // Adjacent literals are joined before the call, so callers can split the digits field by
    // field.
    return QByteArray::fromHex(h);
}

} // namespace

TEST(Archive, WritesLittleEndianPrimitives)
{
    const QByteArray bytes = store([](Archive& ar) {
        ar.WriteByte(0x7F);
        ar.WriteWord(0x1234);
        ar.WriteInt(-2);
        ar.WriteFloat(1.0f);
        ar.WriteColor(0x80112233u);
    });
    // -2 is 0xFFFFFFFE and 1.0f is 0x3F800000, both lowest byte first. The colour is stored as
    // red, green, blue and a zero byte; its alpha of 0x80 is lost.
    EXPECT_EQ(bytes, hex("7f" "3412" "feffffff" "0000803f" "11223300"));
}

TEST(Archive, StringLengthPrefixes)
{
    struct Case
    {
        int length;
        QByteArray prefix;
    };
    // Lengths up to 254 take one byte. FF announces a 16-bit length, and FF FFFF a 32-bit one.
    // 65534 already needs the long form, because FFFE in the 16-bit place marks wide text.
    const Case cases[] = {
        {0, hex("00")},
        {254, hex("fe")},
        {255, hex("ffff00")},
        {300, hex("ff2c01")},
        {65533, hex("fffdff")},
        {65534, hex("ffffff" "feff0000")},
        {70000, hex("ffffff" "70110100")},
    };
    for (const Case& c : cases) {
        const QString text(c.length, QLatin1Char('x'));
        const QByteArray bytes = store([&](Archive& ar) { ar.WriteString(text); });
        EXPECT_EQ(bytes.left(c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;

        QBuffer in;
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        Archive ar(in, Archive::Mode::Load);
        EXPECT_EQ(ar.ReadString(), text) << c.length;
        // Nothing may be left over: the reader must use exactly the bytes the writer produced.
        EXPECT_EQ(ar.Remaining(), 0);
    }
}

TEST(Archive, TextsOutsideTheCodePageUseTheWideForm)
{
    const QString text = QStringLiteral("Gr\u00FC\u00DFe \u4E16\u754C");
    const QByteArray bytes = store([&](Archive& ar) { ar.WriteString(text); });
    // FF FFFE marks wide text, and FF after it starts over with the ordinary length prefix, here
    // 08. The length counts UTF-16 units, so the 8 characters take 16 bytes. Two characters
    // outside the code page are enough to make the whole text wide.
    EXPECT_EQ(bytes.left(4), hex("fffeff08"));
    EXPECT_EQ(bytes.size(), 4 + 2 * text.size());

    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    Archive ar(in, Archive::Mode::Load);
    EXPECT_EQ(ar.ReadString(), text);

    // Texts the code page holds stay 8-bit.
    EXPECT_EQ(store([](Archive& a) { a.WriteString(QStringLiteral("\u00E9")); }), hex("01e9"));
}

TEST(Archive, Counts)
{
    EXPECT_EQ(store([](Archive& ar) { ar.WriteCount(0); }), hex("0000"));
    // Counts have no wide mark to keep clear of, so 0xFFFE still fits in the word; 0xFFFF is the
    // escape to a 32-bit count.
    EXPECT_EQ(store([](Archive& ar) { ar.WriteCount(0xFFFE); }), hex("feff"));
    EXPECT_EQ(store([](Archive& ar) { ar.WriteCount(0xFFFF); }), hex("ffff" "ffff0000"));

    QBuffer in;
    in.setData(hex("0500" "ffff" "a0860100"));
    in.open(QIODevice::ReadOnly);
    Archive ar(in, Archive::Mode::Load);
    EXPECT_EQ(ar.ReadCount(), 5u);
    EXPECT_EQ(ar.ReadCount(), 100000u);
}

TEST(Archive, ObjectTagsShareOneNumbering)
{
    // Classes and objects draw numbers from one counter. The first CRectangle uses 1 for its class
    // and 2 for itself, the second just 3; CLine then takes 4 and 5.
    const QByteArray bytes = store([](Archive& ar) {
        EXPECT_EQ(ar.WriteObjectTag("CRectangle"), 2u); // the class is 1
        EXPECT_EQ(ar.WriteObjectTag("CRectangle"), 3u);
        EXPECT_EQ(ar.WriteObjectTag("CLine"), 5u); // class 4
        EXPECT_EQ(ar.WriteObjectTag("CRectangle"), 6u);
    });
    // A new class is FFFF, schema 0, the name's length and the name. A known class is its number
    // with the top bit set: class 1 becomes 0x8001, stored as 01 80.
    EXPECT_EQ(bytes, hex("ffff" "0000" "0a00") + QByteArray("CRectangle") + hex("0180") + hex("ffff0000" "0500") +
                         QByteArray("CLine") + hex("0180"));

    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    Archive ar(in, Archive::Mode::Load);
    const char* names[] = {"CRectangle", "CRectangle", "CLine", "CRectangle"};
    const quint32 numbers[] = {2, 3, 5, 6};
    // The class name is in the stream just once, so the reader must keep the same numbering as the
    // writer to find the name for 0x8001.
    for (int i = 0; i < 4; ++i) {
        const Archive::ObjectTag tag = ar.ReadObjectTag();
        EXPECT_EQ(tag.kind, Archive::ObjectTag::Kind::NewObject);
        EXPECT_EQ(tag.className, QByteArray(names[i]));
        EXPECT_EQ(tag.number, numbers[i]);
    }
}

TEST(Archive, RejectsMalformedInput)
{
    const QByteArray bad[] = {
        hex("ff"),                                // string prefix cut short
        hex("ff2c01") + QByteArray(10, 'x'),      // 300 bytes promised, 10 there
        hex("fffeff0500410042"),                  // wide string cut short
        hex("ffffffff" "ffffffff" "00000001"),    // a huge length
    };
    for (const QByteArray& b : bad) {
        QBuffer in;
        in.setData(b);
        in.open(QIODevice::ReadOnly);
        // Each case gets a fresh archive, so one failed read can't influence the next.
        Archive ar(in, Archive::Mode::Load);
        EXPECT_THROW(ar.ReadString(), ArchiveError) << b.toHex().constData();
    }

    // The 64-character name has all its bytes present and is still refused, so the limit is on the
    // length itself. 0x0005 has its top bit clear and therefore refers to object 5, not to a
    // class.
    const QByteArray badTags[] = {
        hex("0180"),                    // class 1 never defined
        hex("ffff" "0100" "0100") + "C", // schema 1
        hex("ffff" "0000" "0000"),      // empty class name
        hex("ffff" "0000" "4000") + QByteArray(64, 'C'),
        hex("0500"),                    // reference to an object never read
    };
    for (const QByteArray& b : badTags) {
        QBuffer in;
        in.setData(b);
        in.open(QIODevice::ReadOnly);
        Archive ar(in, Archive::Mode::Load);
        EXPECT_THROW(ar.ReadObjectTag(), ArchiveError) << b.toHex().constData();
    }
}

TEST(Archive, LargeBlocksReadWhole)
{
    QByteArray block(300000, Qt::Uninitialized);
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(i * 7);
    // ReadRaw() has to be told the size, as WriteRaw() stores no length. The integers on both
    // sides show that the block starts and ends where it should.
    const QByteArray bytes = store([&](Archive& ar) {
        ar.WriteInt(42);
        ar.WriteRaw(block.constData(), block.size());
        ar.WriteInt(43);
    });
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    Archive ar(in, Archive::Mode::Load);
    EXPECT_EQ(ar.ReadInt(), 42);
    QByteArray back(block.size(), Qt::Uninitialized);
    ar.ReadRaw(back.data(), back.size());
    EXPECT_EQ(back, block);
    EXPECT_EQ(ar.ReadInt(), 43);
    // The data is used up here, so even a single byte more must throw instead of returning a
    // made-up value.
    EXPECT_THROW(ar.ReadByte(), ArchiveError);
}
