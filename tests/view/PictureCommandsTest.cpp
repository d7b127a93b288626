/*
 * Runs the picture commands from the chosen file or grabbed screen to the element in the document,
 * then compares its place, pixels, selection, undo step and messages. Answers to questions are
 * queued before a command starts, because the command asks them while it runs. The capture tests
 * supply their own screen image and arm a timer that drags on the capture window, as that command
 * does not return until the window is done. Refusals are held to the same standard throughout: no
 * element, no undo step and an unmodified card.
 */
#include "PictureCommandsFixture.h"

#include "../common/HostilePictures.h"

#include "dialogs/CCaptureDlg.h"
#include "elements/CRectangle.h"
#include "picture/CaptureArea.h"
#include "picture/PictureImport.h"
#include "platform/CommandIds.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

TEST_F(PictureCommandsTest, InsertPlacesSelectsShowsAndCanBeUndone)
{
    // Ten pixels of the top row get the key colour, so that (3, 0) must come out clear while (3,
    // 1), just below, keeps its colour.
    QImage photo = Photo(800, 600);
    for (int x = 0; x < 10; ++x)
        photo.setPixel(x, 0, PictureImport::kTransparencyKey);
    next = Write(QStringLiteral("photo.png"), photo, "png");
    ASSERT_TRUE(commands->OnCommand(Cmd::InsertPicture));

    EXPECT_EQ(chosenFilter, PictureCommands::kInsertFilter);
    // The picture tool is active while the chooser is open, and the pointer is back once the
    // command has ended.
    EXPECT_EQ(toolWhileChoosing, Kind::Picture);
    EXPECT_EQ(doc.m_drawingTool, Kind::Pointer);

    // The border leaves 355 x 480. Width is the tighter side: 355 / 800 = 0.44375, and 600 x
    // 0.44375 gives a height of 266. The section runs from 50 to 600 down the page, so its middle
    // is 325 and the picture reaches from 192 to 458.
    const auto picture = OnlyPicture();
    ASSERT_TRUE(picture);
    // 800 x 600 is fitted, proportions kept, into the inner border of the
    // 425 x 550 section, (85, 85)-(440, 565), and centred on the section.
    EXPECT_EQ(picture->GetRect(), CardRect(85, 192, 440, 458));
    EXPECT_EQ(picture->m_section, doc.m_currentSection);
    EXPECT_EQ(picture->m_picture.size(), QSize(800, 600));
    EXPECT_EQ(picture->m_picture.pixel(3, 0), 0x00FFFFFFu); // the key colour is see-through
    EXPECT_EQ(picture->m_picture.pixel(3, 1), 0xFF3070B0u);
    EXPECT_EQ(doc.Selection(), QList<ElementPtr>{picture});
    EXPECT_EQ(view->Tracker().Elements(), QList<ElementPtr>{picture});
    ASSERT_EQ(host.panel.shown.size(), 1);
    EXPECT_EQ(host.panel.shown[0].element, picture);
    EXPECT_TRUE(host.panel.shown[0].forceOpen);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(prompt.texts().isEmpty());

    // Placing and selecting the picture make up a single undo step.
    ASSERT_EQ(doc.UndoDepth(), 1);
    doc.Undo();
    EXPECT_TRUE(doc.Elements().isEmpty());
}

TEST_F(PictureCommandsTest, OnlyAcceptedFilesAreTaken)
{
    const QImage photo = Photo(40, 30);
    // The extension is accepted in capitals too.
    next = Write(QStringLiteral("picture.JPG"), photo, "jpg");
    EXPECT_TRUE(commands->InsertPicture());
    EXPECT_TRUE(OnlyPicture());
    // Clears the picture just inserted and the modified flag, because ExpectNothingAdded below
    // needs an empty, unmodified card with no undo steps.
    doc.ResetContent();
    doc.SetModifiedFlag(false);

    struct Case
    {
        const char* name;
        QString path;
    };
    // The last two files hold pictures that could be read; they are passed over for their names
    // alone. An empty path is what the chooser gives when the user cancels.
    const Case cases[] = {
        {"cancelled", QString()},
        {"another extension", Write(QStringLiteral("picture.jpe"), photo, "jpg")},
        {"no extension", Write(QStringLiteral("picture"), photo, "png")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        next = k.path;
        EXPECT_FALSE(commands->InsertPicture());
        EXPECT_FALSE(commands->ChooseBackground());
        ExpectNothingAdded();
        EXPECT_TRUE(prompt.texts().isEmpty()); // ignored without a word
    }
}

// A file that cannot be read is told, with its name, and nothing is added;
// an old background stays.
TEST_F(PictureCommandsTest, UnreadableFilesAreRefused)
{
    // Each name has an accepted extension, so these get past the test of the name and fail when
    // the file is read.
    const struct
    {
        const char* name;
        QString path;
    } cases[] = {
        {"damaged", WriteBytes(QStringLiteral("broken.png"), QByteArray("not a picture at all"))},
        {"missing", folder + QStringLiteral("/gone.jpg")},
        {"damaged metafile", WriteBytes(QStringLiteral("broken.wmf"), QByteArray(40, '\x01'))},
        {"a JPEG of 10,000 scans",
         WriteBytes(QStringLiteral("scans.jpg"), HostilePictures::JpegWithScans(10000))},
    };
    auto old = std::make_shared<CBkgImage>(Photo(4, 4), 425, 550);
    old->m_section = 1;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        next = k.path;
        prompt.clear();
        EXPECT_FALSE(commands->InsertPicture());
        ExpectNothingAdded();
        // Looked at before ChooseBackground runs, since that call may add a message of its own.
        ASSERT_EQ(prompt.shown().size(), 1);
        EXPECT_EQ(prompt.shown()[0].text, PictureImport::CannotOpenText(k.path));
        EXPECT_TRUE(prompt.shown()[0].text.contains(k.path));
        EXPECT_EQ(prompt.shown()[0].icon, Prompt::Icon::Error);

        doc.SetElements({old});
        EXPECT_FALSE(commands->ChooseBackground());
        // The list compares pointers, so the very same background object must still be there, not
        // a copy of it.
        EXPECT_EQ(doc.Elements(), QList<ElementPtr>{old});
        // Emptied for the next case, whose ExpectNothingAdded would otherwise find the old
        // background.
        doc.SetElements({});
    }
}

TEST_F(PictureCommandsTest, BackgroundCoversThePageAndReplacesTheOldOne)
{
    // A background of section 3, which must outlive both choices made for section 1.
    auto otherSection = std::make_shared<CBkgImage>(Photo(4, 4), 425, 550);
    otherSection->m_section = 3;
    auto shape = Add<CRectangle>(CardRect(60, 60, 80, 80));
    doc.AddElementAtBottom(otherSection);

    next = Write(QStringLiteral("first.png"), Photo(30, 20), "png");
    ASSERT_TRUE(commands->OnCommand(Cmd::SelectBackground));
    EXPECT_TRUE(chosenIn.endsWith(QStringLiteral("/Backgrounds")));
    EXPECT_EQ(chosenFilter, PictureCommands::kBackgroundFilter);
    auto first = std::dynamic_pointer_cast<CBkgImage>(doc.Elements().first());
    ASSERT_TRUE(first);
    // A background is stretched over the section without keeping its proportions: 30 x 20 pixels
    // cover 425 x 550 units from (50, 50), so the far corner is (475, 600). The pixels themselves
    // are kept as they were.
    EXPECT_EQ(first->GetRect(), CardRect(50, 50, 475, 600));
    EXPECT_EQ(first->m_section, 1);
    EXPECT_EQ(first->m_picture.size(), QSize(30, 20));
    EXPECT_TRUE(doc.IsModified());

    next = Write(QStringLiteral("second.bmp"), Photo(10, 10), "bmp");
    // The second command id leads to the same action as SelectBackground.
    ASSERT_TRUE(commands->OnCommand(Cmd::Background));
    const auto backgrounds = Backgrounds();
    // Two and not three: the first background of section 1 has gone, and the one of section 3 has
    // stayed.
    ASSERT_EQ(backgrounds.size(), 2);
    EXPECT_EQ(backgrounds[0]->m_picture.size(), QSize(10, 10)); // the new one, at the head
    EXPECT_EQ(backgrounds[0]->m_section, 1);
    EXPECT_EQ(backgrounds[1], otherSection);
    EXPECT_TRUE(doc.Elements().contains(shape));

    // Choosing a background can be undone: the old one comes back.
    doc.Undo();
    // Still two, because undoing swaps the 30 x 20 picture back in for the newer one in a single
    // step.
    EXPECT_EQ(Backgrounds().size(), 2);
    EXPECT_EQ(Backgrounds()[0]->m_picture.size(), QSize(30, 20));
}

TEST_F(PictureCommandsTest, CommandsAreOnAndTheCardNamesThem)
{
    for (int id : {Cmd::InsertPicture, Cmd::SelectBackground, Cmd::Background, Cmd::ScreenCapture}) {
        CommandTarget::State state;
        ASSERT_TRUE(commands->OnUpdateCommand(id, state));
        EXPECT_TRUE(state.enabled);
    }
    CommandTarget::State state;
    commands->OnUpdateCommand(Cmd::SelectBackground, state);
    EXPECT_EQ(state.text, QStringLiteral("Select Background..."));
    // The insert command shows as checked for as long as the picture tool is the current one.
    doc.m_drawingTool = Kind::Picture;
    commands->OnUpdateCommand(Cmd::InsertPicture, state);
    EXPECT_TRUE(state.checked);
}

TEST_F(PictureCommandsTest, LargeMetafilesAreOfferedSmaller)
{
    // 1200 x 900 makes 1,080,000 pixels, more than the 810,000 that pass without a question.
    const QString path = WriteBytes(QStringLiteral("balloon.wmf"), metafileOf(QSize(1200, 900)));
    const QString offer = QStringLiteral("TIPS:\n1. Your image is quite big in size: 1200 x 900 pixels\n2. "
                                         "This may take some time to load the "
                                         "image.\n3. We realize that an image of 600 x 600 pixels \n     "
                                         "will give decent print result on 2 x 2 "
                                         "inch area\n\n4. Action: Would you like to reduce the image size "
                                         "\n\nFrom:  1200 x 900 pixels \nTo:      "
                                         "800 x 600 pixels \n\nfor better performance?\n\n[Your original "
                                         "image file \"balloon.wmf\" will not be "
                                         "affected.]");
    struct Case
    {
        Prompt::Answer answer;
        QSize picture;
    };
    for (const Case& k :
         {Case{Prompt::Answer::Yes, QSize(800, 600)}, Case{Prompt::Answer::No, QSize(1200, 900)}}) {
        // Takes away the picture of the round before, as OnlyPicture gives null when there are
        // two.
        doc.SetElements({});
        prompt.clear();
        // Queued before the insertion, which asks its question and goes on with the answer in the
        // same call.
        prompt.answerNext(k.answer);
        next = path;
        ASSERT_TRUE(commands->InsertPicture());
        ASSERT_EQ(prompt.shown().size(), 1);
        EXPECT_EQ(prompt.shown()[0].text, offer);
        EXPECT_EQ(prompt.shown()[0].buttons, Prompt::Buttons::YesNo);
        EXPECT_EQ(prompt.shown()[0].icon, Prompt::Icon::Information);
        const auto picture = OnlyPicture();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->m_picture.size(), k.picture);
        // Drawn on the key colour: what the metafile leaves alone is clear.
        EXPECT_EQ(qAlpha(picture->m_picture.pixel(2, 2)), 0);
        // The centre lies inside the ellipse at both sizes. Metafile colours are stored blue,
        // green, red, so the brush 0x0000FF paints pure red, 0xFFFF0000.
        const QPoint centre(k.picture.width() / 2, k.picture.height() / 2);
        EXPECT_EQ(picture->m_picture.pixel(centre), 0xFFFF0000u);
    }

    // At most 810000 pixels: no question.
    doc.SetElements({});
    prompt.clear();
    // 900 x 900 is exactly 810,000, so the limit itself still counts as small enough.
    next = WriteBytes(QStringLiteral("square.wmf"), metafileOf(QSize(900, 900)));
    ASSERT_TRUE(commands->InsertPicture());
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_EQ(OnlyPicture()->m_picture.size(), QSize(900, 900));
}

// A metafile that claims a picture too large to draw is refused, never drawn.
TEST_F(PictureCommandsTest, AbsurdMetafileIsRefused)
{
    next = WriteBytes(QStringLiteral("huge.wmf"), metafileOf(QSize(30000, 30000)));
    // A No is at hand in case a smaller size were offered, yet the one message shown must be the
    // refusal.
    prompt.answerNext(Prompt::Answer::No);
    EXPECT_FALSE(commands->InsertPicture());
    ExpectNothingAdded();
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, PictureImport::TooLargeText(next, QSize(30000, 30000)));
}

TEST_F(PictureCommandsTest, LargePhotosAreOfferedSmaller)
{
    // A small card: its quarter-fold sheet of 2 x 2 inches needs 600 x 600
    // pixels at 300 DPI.
    doc.SetSectionSize(100, 100);
    // 600 x 600 allows 360,000 pixels in any shape. At 5 to 4, 670 x 536 makes 359,120 and just
    // fits, which is why the offer is wider than 600.
    next = Write(QStringLiteral("phone.png"), Photo(1000, 800), "png");
    const QString offer = QStringLiteral(
        "TIPS:\n1. Your image is quite big in size: 1000 x 800 pixels\n2. The card keeps every pixel of it, "
        "so "
        "the card file becomes large\n     and slow to open, save and print.\n3. A print of the whole sheet "
        "at "
        "300 dots per inch \n     needs no more than 670 x 536 pixels of it.\n\n4. Action: Would you like to "
        "reduce the image size \n\nFrom:  1000 x 800 pixels \nTo:      670 x 536 pixels \n\nfor better "
        "performance?\n\n[Your original image file \"phone.png\" will not be affected.]");
    struct Case
    {
        Prompt::Answer answer;
        QSize picture;
    };
    for (const Case& k :
         {Case{Prompt::Answer::Yes, QSize(670, 536)}, Case{Prompt::Answer::No, QSize(1000, 800)}}) {
        doc.SetElements({});
        prompt.clear();
        prompt.answerNext(k.answer);
        // `next` still names the same file, so the two rounds differ in the answer alone.
        ASSERT_TRUE(commands->InsertPicture());
        ASSERT_EQ(prompt.shown().size(), 1);
        EXPECT_EQ(prompt.shown()[0].text, offer);
        EXPECT_EQ(prompt.shown()[0].buttons, Prompt::Buttons::YesNo);
        ASSERT_TRUE(OnlyPicture());
        EXPECT_EQ(OnlyPicture()->m_picture.size(), k.picture);
    }
    // A background is offered the same.
    doc.SetElements({});
    prompt.clear();
    prompt.answerNext(Prompt::Answer::Yes);
    ASSERT_TRUE(commands->ChooseBackground());
    EXPECT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(Backgrounds().first()->m_picture.size(), QSize(670, 536));

    // Within what the sheet can use: no question.
    doc.SetElements({});
    prompt.clear();
    // Exactly the 360,000 pixels the sheet can use, so nothing is asked.
    next = Write(QStringLiteral("small.png"), Photo(600, 600), "png");
    ASSERT_TRUE(commands->InsertPicture());
    EXPECT_TRUE(prompt.texts().isEmpty());
}

namespace {

// Drives the capture window, once it is up, as a user dragging from `from`
// to `to` would.
void dragOnCaptureWindow(QPoint from, QPoint to, int attempts = 500)
{
    // Has to be called before the capture command, whose event loop runs the timer. While no
    // capture window is visible it arms itself again every 10 ms, up to 500 more times, so a slow
    // start is waited out for some five seconds before the test is failed.
    QTimer::singleShot(10, [from, to, attempts] {
        CCaptureDlg* capture = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<CCaptureDlg*>(w); c && c->isVisible())
                capture = c;
        if (!capture) {
            if (attempts > 0)
                dragOnCaptureWindow(from, to, attempts - 1);
            else
                ADD_FAILURE() << "no capture window";
            return;
        }
        // Gives the window the size of the 400 x 300 test screens, so that a point in the window
        // is the same pixel of the image.
        capture->setGeometry(0, 0, 400, 300);
        auto send = [capture](QEvent::Type type, QPoint at, Qt::MouseButton button,
                              Qt::MouseButtons buttons) {
            // sendEvent delivers at once, so the event can live on the stack.
            QMouseEvent event(type, QPointF(at), QPointF(at), button, buttons, Qt::NoModifier);
            QApplication::sendEvent(capture, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        // As Qt reports a drag, a move names no button of its own but lists the left one as held;
        // the release names it and lists none.
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    });
}

} // namespace

TEST_F(PictureCommandsTest, ScreenCaptureBecomesASelectedPicture)
{
    QImage screen(400, 300, QImage::Format_ARGB32);
    screen.fill(0xFF406080);
    screen.setPixel(50, 50, PictureImport::kTransparencyKey);
    bool hiddenWhileGrabbing = false;
    commands->SetScreenGrabber([&](QScreen*) {
        // The program's own window must be out of the way while the screen is grabbed, or it would
        // be in the picture. It is shown again afterwards.
        hiddenWhileGrabbing = !view->window()->isVisible();
        return screen;
    });
    dragOnCaptureWindow({9, 9}, {210, 160});
    ASSERT_TRUE(commands->OnCommand(Cmd::ScreenCapture));

    EXPECT_TRUE(hiddenWhileGrabbing);
    EXPECT_TRUE(view->window()->isVisible());
    const auto picture = OnlyPicture();
    ASSERT_TRUE(picture);
    // The picture is two pixels smaller than the drag each way: 210 - 9 - 2 = 199 and 160 - 9 - 2
    // = 149. It starts at (10, 10), so the key pixel at (50, 50) of the screen is found at (40,
    // 40).
    EXPECT_EQ(picture->m_picture.size(), QSize(199, 149));
    EXPECT_EQ(picture->GetRect(), CardRect(163, 250, 362, 399)); // centred on the section
    EXPECT_EQ(picture->m_picture.pixel(40, 40), 0x00FFFFFFu);    // the key colour, made clear
    EXPECT_EQ(picture->m_picture.pixel(0, 0), 0xFF406080u);
    EXPECT_EQ(doc.Selection(), QList<ElementPtr>{picture});
    EXPECT_EQ(view->Tracker().Elements(), QList<ElementPtr>{picture});
    ASSERT_EQ(host.panel.shown.size(), 1);
    // Unlike an inserted file, a capture does not force the panel open.
    EXPECT_FALSE(host.panel.shown[0].forceOpen);
    EXPECT_EQ(doc.UndoDepth(), 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_drawingTool, Kind::Pointer);
}

TEST_F(PictureCommandsTest, ADesktopBlackAllOverIsCapturedAsItIs)
{
    QImage screen(400, 300, QImage::Format_ARGB32);
    // Black in every pixel, yet a real image: it must not be taken for a grab that failed.
    screen.fill(0xFF000000);
    commands->SetScreenGrabber([&](QScreen*) { return screen; });
    dragOnCaptureWindow({9, 9}, {110, 60});
    ASSERT_TRUE(commands->OnCommand(Cmd::ScreenCapture));
    EXPECT_TRUE(prompt.texts().isEmpty());
    const auto picture = OnlyPicture();
    ASSERT_TRUE(picture);
    // By the same rule, 110 - 9 - 2 = 99 and 60 - 9 - 2 = 49.
    EXPECT_EQ(picture->m_picture.size(), QSize(99, 49));
    EXPECT_EQ(picture->m_picture.pixel(50, 25), 0xFF000000u);
}

TEST_F(PictureCommandsTest, NoScreenPictureIsSaidNotCaptured)
{
    // A null image stands for a failed grab. No drag is armed here, because the command is to give
    // up before it opens the capture window.
    commands->SetScreenGrabber([](QScreen*) { return QImage(); });
    EXPECT_FALSE(commands->ScreenCapture());
    EXPECT_TRUE(view->window()->isVisible());
    ExpectNothingAdded();
    EXPECT_EQ(prompt.texts(), QStringList{PictureCommands::kNoScreenText});

    // Too small an area adds nothing either.
    prompt.clear();
    QImage screen(400, 300, QImage::Format_ARGB32);
    screen.fill(0xFF406080);
    commands->SetScreenGrabber([&](QScreen*) { return screen; });
    // Three pixels across but 191 down: one side that is too short is enough for a refusal.
    dragOnCaptureWindow({9, 9}, {12, 200});
    EXPECT_FALSE(commands->ScreenCapture());
    ExpectNothingAdded();
    EXPECT_EQ(prompt.texts(), QStringList{CaptureArea::kTooSmallText});
    // The view's window comes back after a refused capture as well.
    EXPECT_TRUE(view->window()->isVisible());
}
