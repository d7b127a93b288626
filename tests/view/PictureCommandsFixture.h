/*
 * Joins a PictureCommands to the document, view and host of the base fixture and replaces its file
 * chooser with a lambda. A test writes a file, puts its path in `next` and runs a command; the
 * lambda notes what it was asked and hands `next` back. The helpers then look the result up in the
 * document, while `prompt` holds the messages shown.
 */
#pragma once

// The picture commands on a view of a card, with the file dialog and the
// prompt stood in for (PictureCommandsTest.cpp, PictureLimitsTest.cpp).
#include "../common/TestSupport.h"
#include "../picture/MetaFileWriter.h"
#include "ViewTestSupport.h"

#include "commands/PictureCommands.h"
#include "elements/CBkgImage.h"
#include "elements/CBtImage.h"
#include "picture/CMetaFile.h"
#include "platform/RecordingPrompt.h"

#include <QFile>
#include <gtest/gtest.h>

class PictureCommandsTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        MakeView();
        commands = std::make_unique<PictureCommands>(doc, view.get(), &host);
        folder = TestSupport::FreshFolder(QStringLiteral("picture-commands"));
        commands->SetChooser([this](const QString& in, const QString& filter) {
            chosenIn = in;
            chosenFilter = filter;
            // Noted here because the tool is back at the pointer by the time the command returns.
            toolWhileChoosing = doc.m_drawingTool;
            return next;
        });
    }
    void TearDown() override
    {
        // Goes before the base fixture is torn down, since it was given plain pointers to the view
        // and host.
        commands.reset();
        ViewTest::TearDown();
    }

    QString Write(const QString& name, const QImage& image, const char* format)
    {
        const QString path = folder + QLatin1Char('/') + name;
        // `format` decides the encoding, whatever extension `name` has.
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    QString WriteBytes(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder + QLatin1Char('/') + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QImage Photo(int w, int h)
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(0xFF3070B0);
        return image;
    }
    std::shared_ptr<CBtImage> OnlyPicture() const
    {
        // Null as well when there are two or more elements, or one of another class.
        return doc.Elements().size() == 1 ? std::dynamic_pointer_cast<CBtImage>(doc.Elements().first())
                                          : nullptr;
    }
    QList<std::shared_ptr<CBkgImage>> Backgrounds() const
    {
        QList<std::shared_ptr<CBkgImage>> found;
        for (const ElementPtr& e : doc.Elements())
            if (auto b = std::dynamic_pointer_cast<CBkgImage>(e))
                found.append(b);
        return found;
    }
    void ExpectNothingAdded()
    {
        EXPECT_TRUE(doc.Elements().isEmpty());
        EXPECT_EQ(doc.UndoDepth(), 0);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(doc.m_drawingTool, Kind::Pointer);
    }

    std::unique_ptr<PictureCommands> commands;
    RecordingPrompt prompt;
    QString folder;
    QString next;
    QString chosenIn, chosenFilter;
    quint16 toolWhileChoosing = 0;
};

// A metafile of `size` units, at one unit a pixel unless `inch` says
// otherwise.
inline QByteArray metafileOf(QSize size, int inch = CMetaFile::kPixelsPerInch)
{
    MetaFileWriter w;
    w.Window(0, 0, size.width(), size.height());
    w.Pen(5, 0, 0).Brush(0, 0x0000FF).Select(0).Select(1);
    // The ellipse fills the middle half: for 1200 x 900 it is 600 x 450 at (300, 225), leaving the
    // corners unpainted.
    w.Box(MetaFileWriter::Ellipse,
          QRect(size.width() / 4, size.height() / 4, size.width() / 2, size.height() / 2));
    return w.Bytes(QRect(QPoint(), size), inch);
}
