#include "resources/Resources.h"

#include "resources/ShapeToolIcon.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

// The resource file is compiled into a static library; nothing would pull it
// into the program unless someone calls its initialiser.
static void initGreetingResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(greeting);
        return true;
    }();
    Q_UNUSED(done);
}

// The program's icon lives with the desktop files (desktop/desktop.qrc).
static void initDesktopResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(desktop);
        return true;
    }();
    Q_UNUSED(done);
}

namespace Resources {

namespace {

QString iconPath(int commandId)
{
    return QStringLiteral(":/icons/%1.svg").arg(commandId);
}

} // namespace

bool HasCommandIcon(int commandId)
{
    initGreetingResources();
    return !ShapeToolIcon::ForCommand(commandId).isNull() || QFile::exists(iconPath(commandId));
}

QIcon CommandIcon(int commandId)
{
    // The shape tools show the shapes they draw; everything else has a picture of its own.
    const QIcon shape = ShapeToolIcon::ForCommand(commandId);
    if (!shape.isNull())
        return shape;
    initGreetingResources();
    if (!QFile::exists(iconPath(commandId)))
        return QIcon();
    return QIcon(iconPath(commandId));
}

QPixmap Bitmap(int bitmapId, QSize size)
{
    initGreetingResources();
    QSvgRenderer renderer(QStringLiteral(":/bitmaps/%1.svg").arg(bitmapId));
    if (!renderer.isValid())
        return QPixmap();
    if (size.isEmpty())
        size = renderer.defaultSize();
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

QCursor HandCursor()
{
    return QCursor(Qt::PointingHandCursor);
}

QIcon ProgramIcon()
{
    initDesktopResources();
    return QIcon(QStringLiteral(":/desktop/program.svg"));
}

} // namespace Resources
