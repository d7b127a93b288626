/*
 * Renders tool icons at 16 by 15 pixels and judges them by their pixels rather than against stored
 * pictures. Each shape tool must give an icon that is neither nearly empty nor filled to the
 * edges, while other commands must get none from ShapeToolIcon and still have one from Resources.
 * The rectangle is also checked for its colours.
 */
#include "platform/CommandIds.h"
#include "resources/Resources.h"
#include "resources/ShapeToolIcon.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

int paintedPixels(const QIcon& icon)
{
    // The fixed format gives each pixel an alpha value to test, whatever format the pixmap had. A
    // faintly covered edge pixel counts as painted too.
    const QImage image = icon.pixmap(QSize(16, 15)).toImage().convertToFormat(QImage::Format_ARGB32);
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0;
    return painted;
}

} // namespace

TEST(ShapeToolIcon, EveryShapeToolShowsItsShape)
{
    const int shapeTools[] = {Cmd::ToolRectangle, Cmd::ToolEllipse,     Cmd::ToolDiamond,     Cmd::ToolRoundRect,
                              Cmd::ToolTriangle,  Cmd::ToolClosedCurve,  Cmd::ToolLine,        Cmd::ToolFreehand,
                              Cmd::ToolCalloutLeft, Cmd::ToolCalloutRight, Cmd::ToolHeart,      Cmd::ToolSmile,
                              Cmd::ToolStar,      Cmd::ToolExplosion,    Cmd::ToolMoon,        Cmd::ToolArrow,
                              Cmd::ToolSun};
    for (int id : shapeTools) {
        const QIcon icon = ShapeToolIcon::ForCommand(id);
        ASSERT_FALSE(icon.isNull()) << id;
        // Of 240 pixels, between 9 and 239 must be painted, so a stray dot or a full block both
        // fail.
        EXPECT_GT(paintedPixels(icon), 8) << id;
        EXPECT_LT(paintedPixels(icon), 16 * 15) << id; // a shape, not a filled square
        EXPECT_FALSE(Resources::CommandIcon(id).isNull()) << id;
    }
    // Tools that draw no shape keep their own pictures.
    for (int id : {Cmd::ToolPointer, Cmd::ToolText, Cmd::InsertPicture, Cmd::FileSave}) {
        EXPECT_TRUE(ShapeToolIcon::ForCommand(id).isNull()) << id;
        EXPECT_FALSE(Resources::CommandIcon(id).isNull()) << id;
    }
}

TEST(ShapeToolIcon, TheRectangleIsDrawnInItsOwnColours)
{
    // Black outline, white fill: the rectangle tool's defaults.
    const QImage image = ShapeToolIcon::ForCommand(Cmd::ToolRectangle)
                             .pixmap(QSize(16, 15))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    // The middle must be opaque white, which tells a real fill from an empty inside. The corner
    // must stay clear, so the outline does not reach the icon's edge there.
    EXPECT_EQ(image.pixel(8, 7), 0xFFFFFFFFu);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}
