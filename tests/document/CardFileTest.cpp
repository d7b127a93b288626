#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "elements/CRectangle.h"
#include "elements/CText.h"
#include "platform/RecordingPrompt.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const CQuindleDoc& doc)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CardFile::WriteStream(buffer, doc);
    return bytes;
}

QByteArray header()
{
    return QByteArray("\x0eGreeting Cards\x0fQuenlow Systems\x04mrtc\x05" "3.0.0");
}

} // namespace

TEST(CardFile, EmptyCardBytes)
{
    CQuindleDoc doc;
    const QByteArray expected = header() + QByteArray::fromHex("0000") +
                                QByteArray::fromHex("ffffff00ffffff00ffffff00ffffff00") +
                                QByteArray::fromHex("a9010000" "26020000" "00000000");
    EXPECT_EQ(bytesOf(doc).toHex(), expected.toHex());
}

TEST(CardFile, SecondElementOfAClassUsesAShortClassTag)
{
    CQuindleDoc doc;
    doc.m_elements.append(std::make_shared<CRectangle>(QPoint(60, 60), QPoint(160, 120)));
    doc.m_elements.append(std::make_shared<CRectangle>(QPoint(70, 70), QPoint(90, 90)));
    const QByteArray bytes = bytesOf(doc);
    const qsizetype at = header().size();
    EXPECT_EQ(bytes.mid(at, 2).toHex(), QByteArray("0200"));
    EXPECT_EQ(bytes.mid(at + 2, 6 + 10), QByteArray::fromHex("ffff00000a00") + "CRectangle");
    const qsizetype baseRecord = 3 * 4 + 4 + 16 + 4 * 5 + 1 + 4 * 6;
    EXPECT_EQ(bytes.mid(at + 2 + 16 + baseRecord, 2).toHex(), QByteArray("0180"));

    CQuindleDoc back;
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    RecordingPrompt prompt;
    EXPECT_EQ(CardFile::ReadStream(in, back), CardFile::ReadStatus::Ok);
    ASSERT_EQ(back.m_elements.size(), 2);
    EXPECT_EQ(back.m_elements[1]->GetRect(), CardRect(70, 70, 90, 90));
    EXPECT_EQ(back.m_elements[1]->m_kind, Kind::Rectangle);
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST(CardFile, LongTextPrefix)
{
    CQuindleDoc doc;
    auto text = std::make_shared<CText>(QPoint(60, 60), QPoint(200, 200));
    text->m_text = QString(300, QLatin1Char('a'));
    doc.m_elements.append(text);
    const QByteArray bytes = bytesOf(doc);
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("ff2c01") + QByteArray(300, 'a')));
}
