// The parallel deflater: its pieces make one zlib stream that any inflater
// reads back whole, each piece sees the one before it, and a piece or a sink
// that fails fails the stream.
#include "paralleldeflate/ParallelDeflate.h"

#include <QList>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <stdexcept>
#include <zlib.h>

namespace {

// Random bytes: what compresses in them compresses by reference to earlier bytes only.
QByteArray noise(qsizetype length, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(length, '\0');
    for (char& c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

QByteArray inflated(const QByteArray& stream, qsizetype expected, int* result)
{
    QByteArray out(expected + 1, '\0');
    uLongf length = uLongf(out.size());
    *result = uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                         reinterpret_cast<const Bytef*>(stream.constData()), uLong(stream.size()));
    out.resize(qsizetype(length));
    return out;
}

struct Written
{
    QList<QByteArray> parts;
    QByteArray stream() const { return parts.isEmpty() ? QByteArray() : parts.join(); }
};

} // namespace

TEST(ParallelDeflate, PiecesMakeOneStreamPrimedByThePieceBefore)
{
    // A 20 KiB block of noise repeated: each piece after the first is the
    // block again, which a piece primed with the one before it finds whole.
    const QByteArray block = noise(20 * 1024, 7);
    const int pieces = 12;
    Written written;
    {
        ParallelDeflate deflate([&](const QByteArray& bytes) {
            written.parts.append(bytes);
            return true;
        });
        for (int i = 0; i < pieces; ++i) {
            ASSERT_TRUE(deflate.Add(
                [block](QByteArray& bytes) {
                    bytes = block;
                    return true;
                },
                i == pieces - 1));
        }
        ASSERT_TRUE(deflate.Finish()) << deflate.ErrorString().toStdString();
    }
    // The zlib header, a part a piece, the check value on its own.
    ASSERT_EQ(written.parts.size(), pieces + 1);
    EXPECT_TRUE(written.parts.first().startsWith(QByteArray("\x78\x9c", 2)));
    EXPECT_EQ(written.parts.last().size(), 4);

    int result = Z_DATA_ERROR;
    const QByteArray whole = inflated(written.stream(), block.size() * pieces, &result);
    EXPECT_EQ(result, Z_OK); // uncompress checks the combined check value too
    EXPECT_EQ(whole, block.repeated(pieces));
    // Unprimed pieces would each hold the noise again.
    EXPECT_LT(written.stream().size(), block.size() * 2);
}

TEST(ParallelDeflate, AFailingPieceOrSinkFailsTheStream)
{
    struct Case
    {
        const char* what;
        int failingPiece;    // whose producer fails, -1 none
        bool throws;         // by throwing rather than saying so
        int sinkFailsAt;     // the sink refuses this part, -1 never
        bool lastAdded;      // the last piece was marked as the end
    };
    const Case cases[] = {
        {"producer says no", 3, false, -1, true},
        {"producer throws", 5, true, -1, true},
        {"sink refuses", -1, false, 2, true},
        {"sink refuses the check value", -1, false, 8, true},
        {"no end", -1, false, -1, false},
    };
    for (const Case& c : cases) {
        int parts = 0;
        ParallelDeflate deflate([&](const QByteArray&) { return parts++ != c.sinkFailsAt; });
        for (int i = 0; i < 8; ++i) {
            deflate.Add(
                [i, c](QByteArray& bytes) {
                    if (i == c.failingPiece && c.throws)
                        throw std::runtime_error("out of memory");
                    bytes = noise(4096, quint32(i));
                    return i != c.failingPiece;
                },
                c.lastAdded && i == 7);
        }
        EXPECT_FALSE(deflate.Finish()) << c.what;
        EXPECT_TRUE(deflate.Failed()) << c.what;
        EXPECT_FALSE(deflate.ErrorString().isEmpty()) << c.what;
        // Nothing is handed on after the failure.
        if (c.sinkFailsAt >= 0) {
            EXPECT_EQ(parts, c.sinkFailsAt + 1) << c.what;
        }
    }
}
