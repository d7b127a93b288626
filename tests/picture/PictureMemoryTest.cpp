// What taking a large picture onto a card holds at its peak, counted on the
// heap (AllocationTracker): the picture once, and the decoder's working
// memory, never a second whole copy. Counted from the file's bytes in
// memory, as the picture commands have them once the file is read.
#include "AllocationTracker.h"
#include "HostilePictures.h"

#include "document/CQuindleDoc.h"
#include "document/CardEditing.h"
#include "elements/CBtImage.h"
#include "platform/PictureFile.h"

#include <gtest/gtest.h>

namespace {

// What decoding and placing a picture holds besides its pixels: libpng's
// and zlib's rows and windows, the card's undo step.
constexpr qint64 kWorkingMemory = qint64(16) << 20;

} // namespace

// A PNG of 11585 x 11585 pixels (just within the budget, 512 MiB as ARGB)
// kept whole peaked at over a gigabyte: decoded, copied once more to ARGB
// and once more for its transparent key colour. One of 16 bits a channel
// was decoded at 8 bytes a pixel before it became ARGB.
TEST(PictureMemory, ALargePictureKeptWholeIsHeldOnce)
{
    struct Case
    {
        const char* name;
        QSize size;
        int depth;
        QByteArray pixel;
    };
    const Case cases[] = {
        {"RGB, 11585 x 11585", QSize(11585, 11585), 8, QByteArray("\x30\x60\x90", 3)},
        {"16 bits a channel, 10000 x 9000", QSize(10000, 9000), 16,
         QByteArray("\x30\x30\x60\x60\x90\x90", 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray file = HostilePictures::UniformPng(c.size, c.depth, 2, c.pixel);
        const qint64 pictureBytes = qint64(c.size.width()) * c.size.height() * 4;
        ASSERT_LE(pictureBytes, PictureFile::kPixelBudget * 4);

        CQuindleDoc doc;
        const qint64 before = AllocationTracker::Held();
        AllocationTracker::ResetPeak();
        QImage picture = PictureFile::Decode(file);
        ASSERT_EQ(picture.size(), c.size);
        CardEditing::AddPicture(doc, std::move(picture));
        const qint64 peak = AllocationTracker::Peak() - before;

        ASSERT_EQ(doc.Elements().size(), 1);
        const auto* element = dynamic_cast<const CBtImage*>(doc.Elements().first().get());
        ASSERT_TRUE(element);
        EXPECT_EQ(element->m_picture.size(), c.size);
        EXPECT_EQ(element->m_picture.pixel(c.size.width() - 1, c.size.height() - 1), 0xFF306090u);
        EXPECT_GE(peak, pictureBytes);
        EXPECT_LT(peak, pictureBytes + kWorkingMemory) << "peak " << (peak >> 20) << " MiB";
    }
}
