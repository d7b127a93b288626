// What the desktop expects of the program when it starts it: the icon of its
// menu entry on its windows, and every file the user chose opened.
#include "AppFixture.h"

#include "document/CardFile.h"
#include "platform/ProgramInfo.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

TEST_F(AppFixture, TheMainWindowShowsTheProgramsDesktopIcon)
{
    Start();
    const int size = 48;
    QImage shown = Frame().windowIcon().pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), QSize(size, size));

    // The icon installed into the theme, drawn from its source.
    QSvgRenderer svg(QStringLiteral(GREETING_SOURCE_DIR "/desktop/icons/") + ProgramInfo::kDesktopId +
                     QStringLiteral(".svg"));
    ASSERT_TRUE(svg.isValid());
    QImage expected(size, size, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
        QPainter painter(&expected);
        svg.render(&painter, QRectF(0, 0, size, size));
    }
    expected = expected.convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QRgb a = shown.pixel(x, y), b = expected.pixel(x, y);
            if (qAbs(qAlpha(a) - qAlpha(b)) > 8 || qAbs(qRed(a) - qRed(b)) > 8 ||
                qAbs(qGreen(a) - qGreen(b)) > 8)
                ++differing;
        }
    EXPECT_LT(differing, size * size / 50);

    // The desktop matches the program's windows to its menu entry.
    EXPECT_EQ(QGuiApplication::desktopFileName(), ProgramInfo::kDesktopId);
}

TEST_F(AppFixture, EveryCardTheDesktopHandsOverIsOpened)
{
    const QString folder = TestSupport::FreshFolder(QStringLiteral("desktop-start"));
    QStringList files;
    for (const char* name : {"one.mrtc", "two.mrtt"}) {
        CQuindleDoc card;
        files << folder + QLatin1Char('/') + QLatin1String(name);
        ASSERT_TRUE(CardFile::Write(files.last(), card).done());
    }
    // One that cannot be opened is told about; the others open all the same.
    files << folder + QStringLiteral("/missing.mrtc");
    Start(CommandLine::Parse(files));
    QStringList titles;
    for (CQuindleDoc* doc : Documents().Documents())
        titles << doc->Title();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("one.mrtc"), QStringLiteral("two.mrtt")}));
    ASSERT_EQ(m_prompt->texts().size(), 1);
    EXPECT_TRUE(m_prompt->texts().first().startsWith(
        DocumentManager::CannotOpenText(files.last()).section(QLatin1Char('\n'), 0, 0)));
}
