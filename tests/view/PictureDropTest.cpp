// Pictures from the user's own folders: files dropped on the page from a
// file manager, and the folder the picture dialog starts in.
#include "PictureCommandsFixture.h"

#include "dialogs/CBmpDialog.h"
#include "platform/PhotoFolder.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {

struct Dropped
{
    bool entered = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// What a file manager sends while the user drags `files` over the page and
// lets go at `at` (view pixels).
Dropped dropFiles(QWidget* surface, const QStringList& files, QPoint at)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& f : files)
        urls.append(QUrl::fromLocalFile(f));
    data.setUrls(urls);
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    Dropped dropped;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &enter);
    dropped.entered = enter.isAccepted();
    if (!dropped.entered)
        return dropped;
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &move);
    QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &drop);
    dropped.action = drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    // The pictures are read once the drop is over.
    QCoreApplication::processEvents();
    return dropped;
}

} // namespace

// Today a picture dropped on a card opened as a card, and failed.
TEST_F(PictureCommandsTest, APictureFileDroppedOnThePageIsInsertedWhereItLands)
{
    QImage photo = Photo(100, 50);
    photo.setPixel(0, 0, PictureImport::kTransparencyKey);
    const QString path = Write(QStringLiteral("dropped.png"), photo, "png");
    const Dropped dropped = dropFiles(Surface(), {path}, Px(QPoint(200, 300)));
    EXPECT_TRUE(dropped.entered);
    // Copied in: a file manager told its file was moved may remove it.
    EXPECT_EQ(dropped.action, Qt::CopyAction);

    const auto picture = OnlyPicture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetRect(), CardRect(150, 275, 250, 325));
    EXPECT_EQ(picture->m_section, doc.m_currentSection);
    EXPECT_EQ(picture->m_picture.pixel(0, 0), 0x00FFFFFFu); // as inserted ones: the key colour clear
    EXPECT_EQ(doc.Selection(), QList<ElementPtr>{picture});
    ASSERT_EQ(host.panel.shown.size(), 1);
    EXPECT_FALSE(host.panel.shown[0].forceOpen);
    EXPECT_EQ(doc.UndoDepth(), 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(host.opened.isEmpty());
    EXPECT_TRUE(prompt.texts().isEmpty());

    // Dropped by the page's edge: kept inside the inner border; a second
    // picture of one drop lands a little further on.
    doc.SetElements({});
    const QString second = Write(QStringLiteral("second.jpg"), Photo(60, 60), "jpg");
    dropFiles(Surface(), {path, second}, Px(QPoint(470, 100)));
    ASSERT_EQ(doc.Elements().size(), 2);
    EXPECT_EQ(doc.Elements()[0]->GetRect(), CardRect(340, 85, 440, 135));
    EXPECT_EQ(doc.Elements()[1]->GetRect(), CardRect(380, 85, 440, 145));
    EXPECT_EQ(doc.Selection(), QList<ElementPtr>{doc.Elements()[1]});
}

// Card files are not the page's: they go on to the window, which opens them
// as cards. Dropped pictures pass the checks inserted ones pass.
TEST_F(PictureCommandsTest, DroppedCardsAreOpenedAndDroppedPicturesChecked)
{
    const QString card = WriteBytes(QStringLiteral("card.mrtc"), QByteArray("a card"));
    const QString photo = Write(QStringLiteral("photo.png"), Photo(40, 40), "png");
    EXPECT_FALSE(dropFiles(Surface(), {card}, Px(QPoint(200, 300))).entered);
    EXPECT_TRUE(doc.Elements().isEmpty());

    // Both at once: the picture goes on the page, the card to the window.
    dropFiles(Surface(), {card, photo}, Px(QPoint(200, 300)));
    EXPECT_EQ(host.opened, QStringList{card});
    ASSERT_TRUE(OnlyPicture());
    doc.SetElements({});

    const QString broken = WriteBytes(QStringLiteral("broken.png"), QByteArray("not a picture at all"));
    const QString large = Write(QStringLiteral("large.png"), Photo(1000, 800), "png");
    doc.SetSectionSize(100, 100); // its sheet takes 600 x 600 pixels
    // Declined, the large one comes in whole.
    prompt.answerNext(Prompt::Answer::No);
    dropFiles(Surface(), {large}, Px(QPoint(100, 100)));
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text,
              PictureImport::LargePhotoOfferText(QSize(1000, 800), QSize(670, 536), large));
    ASSERT_TRUE(OnlyPicture());
    EXPECT_EQ(OnlyPicture()->m_picture.size(), QSize(1000, 800));

    doc.SetElements({});
    prompt.clear();
    dropFiles(Surface(), {broken}, Px(QPoint(100, 100)));
    EXPECT_TRUE(doc.Elements().isEmpty());
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, PictureImport::CannotOpenText(broken));
}

// "Add Your Own Photo" starts in the user's pictures folder, then where the
// user last took a picture from, this run or a later one.
TEST_F(PictureCommandsTest, PhotosAreChosenFromThePicturesFolderThenFromTheLastOne)
{
    const QString pictures = folder + QStringLiteral("/Pictures");
    const QString holiday = folder + QStringLiteral("/Pictures/Holiday");
    ASSERT_TRUE(QDir().mkpath(holiday));
    // The desktop names the user's folders in the configuration's
    // user-dirs.dirs.
    const QString userDirs = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                             QStringLiteral("/user-dirs.dirs");
    {
        QFile names(userDirs);
        ASSERT_TRUE(names.open(QIODevice::WriteOnly));
        names.write(QByteArray("XDG_PICTURES_DIR=\"") + pictures.toUtf8() + "\"\n");
    }
    struct Forget
    {
        QString file;
        ~Forget() { QFile::remove(file); }
    } forget{userDirs};
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), pictures);

    next = QString();
    EXPECT_FALSE(commands->InsertPicture());
    EXPECT_EQ(chosenIn, pictures);

    next = Write(QStringLiteral("Pictures/Holiday/beach.png"), Photo(40, 30), "png");
    ASSERT_TRUE(commands->InsertPicture());
    EXPECT_EQ(chosenIn, pictures);
    next = QString();
    commands->InsertPicture();
    EXPECT_EQ(chosenIn, holiday);
    // Kept for the next run.
    EXPECT_EQ(Settings::Store().value(QStringLiteral("Options/") + PhotoFolder::kSettingName).toString(),
              holiday);

    // A folder that is gone is not offered.
    ASSERT_TRUE(QDir(holiday).removeRecursively());
    commands->InsertPicture();
    EXPECT_EQ(chosenIn, pictures);

    // The program's clip-art is a place of the dialog's side bar.
    commands->SetChooser(nullptr);
    QStringList shown;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<CBmpDialog*>(QApplication::activeModalWidget())) {
            shown.append(dialog->directory().absolutePath());
            for (const QUrl& place : dialog->sidebarUrls())
                shown.append(place.toLocalFile());
            dialog->reject();
        }
    });
    EXPECT_FALSE(commands->InsertPicture());
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), pictures);
    EXPECT_TRUE(shown.contains(ProgramFile(QStringLiteral("/Graphics"))));
}
