// Pictures that pass the program's limits: metafiles at their print size,
// whatever their units; offers and the budget on what is decoded; drawing
// past any clip-art's; reads the user cancelled.
#include "PictureCommandsFixture.h"

#include "../common/HostilePictures.h"

#include "picture/MetaFilePaintBudget.h"
#include "picture/PictureImport.h"
#include "platform/CancelFlag.h"
#include "platform/LongWork.h"

// A metafile comes in at its print size, whatever its units: Inkscape's
// drawing of 4.2 x 3.1 inches (in 1200ths of an inch) is placed at that size
// without a question, one of 12.5 x 9.4 inches is offered smaller.
TEST_F(PictureCommandsTest, MetafilesComeInAtTheirPrintSize)
{
    doc.SetSectionSize(850, 1100);
    next = TestSupport::Fixture(QStringLiteral("metafiles/inkscape-drawing.wmf"));
    ASSERT_TRUE(commands->InsertPicture());
    EXPECT_TRUE(prompt.texts().isEmpty());
    ASSERT_TRUE(OnlyPicture());
    EXPECT_EQ(OnlyPicture()->m_picture.size(), QSize(417, 312));
    EXPECT_EQ(OnlyPicture()->GetRect(), CardRect(266, 444, 266 + 417, 444 + 312));

    doc.SetElements({});
    next = WriteBytes(QStringLiteral("poster.wmf"), metafileOf(QSize(15000, 11280), 1200));
    prompt.answerNext(Prompt::Answer::Yes);
    ASSERT_TRUE(commands->InsertPicture());
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text,
              PictureImport::MetafileOfferText(QSize(1250, 940), QSize(800, 601), next));
    EXPECT_EQ(OnlyPicture()->m_picture.size(), QSize(800, 601));
}

// The offer holds for what the decoder makes, whatever the header says: a
// GIF's frame of 1 x 1 on a screen of 3000 x 3000 decodes to the screen
// (the 37-byte one of 11000 x 11000 went in whole without a question), and
// a bitmap stored top row first announces a negative height.
TEST_F(PictureCommandsTest, TheOfferHoldsForWhatIsDecoded)
{
    doc.SetSectionSize(100, 100); // 600 x 600 pixels at 300 DPI
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QSize decoded, reduced;
    };
    const Case cases[] = {
        {"a small frame on a large screen", HostilePictures::GifWithScreen(QSize(3000, 3000)),
         QSize(3000, 3000), QSize(600, 600)},
        {"top row first", HostilePictures::TopDownBmp(QSize(800, 600), 0x3070B0), QSize(800, 600),
         QSize(692, 519)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        next = WriteBytes(QString::fromLatin1(c.name).replace(' ', '-') +
                              (c.bytes.startsWith("GIF") ? QStringLiteral(".gif") : QStringLiteral(".bmp")),
                          c.bytes);
        for (const Prompt::Answer answer : {Prompt::Answer::Yes, Prompt::Answer::No}) {
            doc.SetElements({});
            prompt.clear();
            prompt.answerNext(answer);
            ASSERT_TRUE(commands->InsertPicture());
            ASSERT_EQ(prompt.shown().size(), 1);
            EXPECT_EQ(prompt.shown()[0].text, PictureImport::LargePhotoOfferText(c.decoded, c.reduced, next));
            ASSERT_TRUE(OnlyPicture());
            EXPECT_EQ(OnlyPicture()->m_picture.size(), answer == Prompt::Answer::Yes ? c.reduced : c.decoded);
        }
    }
    // And the budget: a top-down bitmap too wide for it is refused by its
    // header, as any other.
    doc.ResetContent();
    doc.SetModifiedFlag(false);
    prompt.clear();
    next = WriteBytes(QStringLiteral("wide.bmp"), HostilePictures::TopDownBmp(QSize(40000, 2), 0));
    EXPECT_FALSE(commands->InsertPicture());
    ExpectNothingAdded();
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, PictureImport::TooLargeText(next, QSize(40000, 2)));
}

// A metafile whose drawing would cover its picture far more often than any
// drawing does is stopped and refused with a word; nothing is added.
TEST_F(PictureCommandsTest, MetafilesThatDrawTooMuchAreRefused)
{
    MetaFileWriter w;
    w.Window(0, 0, 100, 100).Pen(5, 0, 0).Select(0).Brush(0, 0x0000FF).Select(1);
    for (int i = 0; i < 3 * MetaFilePaintBudget::kMostCoverings; ++i)
        w.Box(MetaFileWriter::Rectangle, QRect(0, 0, 100, 100));
    // 10 x 10 inches: a picture of 1000 x 1000 pixels, past the offer.
    next = WriteBytes(QStringLiteral("busy.wmf"), w.Bytes(QRect(0, 0, 100, 100), 10));
    prompt.answerNext(Prompt::Answer::No);
    EXPECT_FALSE(commands->InsertPicture());
    ExpectNothingAdded();
    ASSERT_EQ(prompt.shown().size(), 2); // the offer, then why it is refused
    EXPECT_EQ(prompt.shown()[1].text, PictureImport::TooMuchDrawingText(next));
    EXPECT_EQ(prompt.shown()[1].icon, Prompt::Icon::Error);

    prompt.clear();
    auto old = std::make_shared<CBkgImage>(Photo(4, 4), 425, 550);
    old->m_section = 1;
    doc.SetElements({old});
    EXPECT_FALSE(commands->ChooseBackground());
    EXPECT_EQ(doc.Elements(), QList<ElementPtr>{old});
    EXPECT_EQ(prompt.texts().last(), PictureImport::TooMuchDrawingText(next));
}

namespace {

// Stands in for the user who cancels the busy window: the work runs and
// finds its cancel flag set from the start.
class CancelledWork : public LongWork
{
public:
    bool Run(const Job& job) override
    {
        CancelFlag cancel;
        cancel.Cancel();
        job(cancel);
        ++runs;
        return false;
    }
    int runs = 0;
};

} // namespace

// Work the user cancelled adds nothing, says nothing and leaves the old
// background where it was.
TEST_F(PictureCommandsTest, ACancelledReadAddsNothing)
{
    CancelledWork cancelled;
    commands->SetWork(&cancelled);
    auto old = std::make_shared<CBkgImage>(Photo(4, 4), 425, 550);
    old->m_section = 1;
    for (const QString& path : {Write(QStringLiteral("photo.png"), Photo(300, 200), "png"),
                                WriteBytes(QStringLiteral("clip.wmf"), metafileOf(QSize(300, 200)))}) {
        SCOPED_TRACE(path.toStdString());
        next = path;
        cancelled.runs = 0;
        EXPECT_FALSE(commands->InsertPicture());
        ExpectNothingAdded();
        doc.SetElements({old});
        EXPECT_FALSE(commands->ChooseBackground());
        EXPECT_EQ(doc.Elements(), QList<ElementPtr>{old});
        doc.SetElements({});
        EXPECT_EQ(cancelled.runs, 2);
        EXPECT_TRUE(prompt.texts().isEmpty());
    }
    commands->SetWork(nullptr);
}
