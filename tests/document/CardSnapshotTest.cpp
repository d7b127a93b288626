// A snapshot of a card is written on another thread while the card goes on
// changing: it gives the card's file as it was when it was taken.
#include "SampleCards.h"
#include "TestSupport.h"

#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "document/CardSnapshot.h"
#include "elements/CBtImage.h"

#include <QBuffer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

TEST(CardSnapshot, WrittenOnAnotherThreadGivesTheCardAsItWasTaken)
{
    CQuindleDoc card;
    SampleCards::FillEveryKind(card);
    const QByteArray before = SampleCards::CardBytes(card);
    const CardSnapshot snapshot = CardSnapshot::Of(card);

    // The card changes after the snapshot: an element's fields, a text, the
    // pixels of a picture, the list itself and the card's own fields.
    for (const ElementPtr& e : card.Elements()) {
        e->m_rect = e->m_rect.Offset(7, 7);
        e->m_text += QStringLiteral(" changed");
        if (auto* picture = dynamic_cast<CBtImage*>(e.get()))
            picture->m_picture.fill(0xFF123456);
    }
    QList<ElementPtr> fewer = card.Elements();
    fewer.removeLast();
    card.SetElements(fewer);
    card.m_background[0] = 0xFF000000;
    card.SetSectionSize(100, 100);
    ASSERT_NE(SampleCards::CardBytes(card), before);

    const QString path = TestSupport::FreshFolder(QStringLiteral("snapshot")) + QStringLiteral("/card.mrtc");
    bool written = false;
    std::unique_ptr<QThread> writer(
        QThread::create([&] { written = CardFile::Write(path, snapshot).done(); }));
    writer->start();
    ASSERT_TRUE(writer->wait(30000));
    ASSERT_TRUE(written);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}
