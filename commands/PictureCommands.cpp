/*
 * Brings pictures onto the card from a chosen file, a drop or the screen. Files pass the type
 * check and Read(), then become a picture element or the section background; a screen capture
 * skips both steps and goes straight to AddPictureElement(). An empty path or a null picture ends
 * a command before any element or background is changed. Menu commands and drops run inside
 * RunGuarded, and the chooser, grabber and work set from outside replace the dialog, the screen
 * and the busy window.
 */
#include "commands/PictureCommands.h"

#include "dialogs/BusyWork.h"
#include "dialogs/CBmpDialog.h"
#include "dialogs/CCaptureDlg.h"
#include "document/CQuindleDoc.h"
#include "document/CardEditing.h"
#include "document/CardLayout.h"
#include "picture/PictureImport.h"
#include "platform/CommandGuard.h"
#include "platform/CommandIds.h"
#include "platform/PhotoFolder.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompt.h"
#include "platform/ScreenPixels.h"
#include "view/CQuindleView.h"
#include "view/ViewHost.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QScreen>
#include <QTimer>

const QString PictureCommands::kInsertFilter = QStringLiteral(
    "All supported formats(jpg,bmp,gif,png,wmf,tif)|*.jpg; *.jpeg; *.bmp; *.gif; *.png; *.wmf; *.tif; |JPEG "
    "Files (*.jpg;*.jpeg)|*.jpg; *.jpeg|Bitmap Files (*.bmp)|*.bmp|Gif Files (*.gif)|*.gif|PNG Files "
    "(*.png)|*.png|Metafiles (*.wmf)|*.wmf|Tiff Files (*.tif)|*.tif||");
const QString PictureCommands::kBackgroundFilter = QStringLiteral(
    "All supported formats(jpg,bmp,gif,png,wmf,tif)|*.jpg; *.jpeg; *.bmp; *.gif; *.png; *.wmf*; *.tif; |JPEG "
    "Files (*.jpg;*.jpeg)|*.jpg; *.jpeg|Bitmap Files (*.bmp)|*.bmp|Gif Files (*.gif)|*.gif|PNG Files "
    "(*.png)|*.png|Metafiles (*.wmf)|*.wmf|Tiff Files (*.tif)|*.tif||");

const QString PictureCommands::kNoScreenText =
    QStringLiteral("The screen cannot be captured here: the desktop gives programs no picture of it.\nOn "
                   "a Wayland desktop, screen capture needs its screen-capture portal.");

namespace {

// The whole sheet, worked out from one section and the fold. Both kinds of reading are given it as
// their measure.
QSize sheetOf(const CQuindleDoc& doc)
{
    return CardLayout::SheetSizeFromSection(doc.FoldType(), doc.SectionWidth(), doc.SectionHeight());
}

} // namespace

// With `this` as the connection's context, Qt drops a queued drop if these commands are destroyed
// before it is delivered.
PictureCommands::PictureCommands(CQuindleDoc& doc, CQuindleView* view, ViewHost* host)
    : QObject(view), m_doc(doc), m_view(view), m_host(host)
{
    // Read once the drop is over: the file manager is not kept waiting
    // through the questions and the reading.
    connect(
        view, &CQuindleView::picturesDropped, this,
        [this](const QStringList& paths, QPoint at) { RunGuarded([&] { InsertDropped(paths, at); }); },
        Qt::QueuedConnection);
}

bool PictureCommands::OnUpdateCommand(int id, State& state)
{
    switch (id) {
    case Cmd::ScreenCapture:
        state.enabled = true;
        return true;
    case Cmd::InsertPicture:
    case Cmd::SelectBackground:
    case Cmd::Background:
        // The card owns the texts and the check mark; the commands run here.
        m_doc.OnUpdateCommand(id, state);
        // Set after the card has filled in the state, so these commands stay enabled whatever the
        // card put there.
        state.enabled = true;
        return true;
    default:
        return false;
    }
}

bool PictureCommands::OnCommand(int id)
{
    switch (id) {
    case Cmd::InsertPicture:
        RunGuarded([this] { InsertPicture(); });
        return true;
    case Cmd::SelectBackground:
    case Cmd::Background:
        RunGuarded([this] { ChooseBackground(); });
        return true;
    case Cmd::ScreenCapture:
        RunGuarded([this] { ScreenCapture(); });
        return true;
    default:
        return false;
    }
}

QString PictureCommands::Choose(const QString& folder, const QString& filter, const QStringList& places)
{
    // A chooser that has been set is not given `places`; they matter only to the real dialog's
    // side bar.
    if (m_chooser)
        return m_chooser(folder, filter);
    return CBmpDialog::Choose(m_view, folder, filter, places);
}

bool PictureCommands::InsertPicture()
{
    // The picture tool is on while the command runs, whatever its outcome.
    m_doc.m_drawingTool = Kind::Picture;
    // The destructor puts the pointer tool back on every way out, including the early returns and
    // an exception, so no return below needs to reset it.
    struct BackToPointer
    {
        CQuindleDoc& doc;
        ~BackToPointer() { doc.m_drawingTool = Kind::Pointer; }
    } backToPointer{m_doc};
    Refresh();

    // The user's own photos first; the program's clip-art is a place of
    // the dialog's side bar.
    const QString path =
        Choose(PhotoFolder::Start(), kInsertFilter, {ProgramFile(QStringLiteral("/Graphics"))});
    if (path.isEmpty())
        return false;
    // Remembered before the type check, so the choice counts even if the file is then refused or
    // cannot be read.
    PhotoFolder::Remember(path);
    if (!PictureImport::IsAcceptedFile(path))
        return false;
    QImage picture = Read(path, false);
    if (picture.isNull())
        return false;
    AddPictureElement(std::move(picture), true);
    return true;
}

bool PictureCommands::InsertDropped(const QStringList& paths, QPoint at)
{
    int added = 0;
    for (const QString& path : paths) {
        if (!PictureImport::IsAcceptedFile(path))
            continue;
        QImage picture = Read(path, false);
        if (picture.isNull())
            continue;
        // The count goes up only for pictures that were read, so skipped files leave no gap. With
        // three files and the second unreadable, the first lands at the drop point and the third
        // 10 units right and down, not 20.
        const int step = kDropStep * added++;
        AddPictureElement(std::move(picture), false, at + QPoint(step, step));
    }
    return added > 0;
}

QImage PictureCommands::Read(const QString& path, bool background)
{
    BusyWork busy(m_view, QStringLiteral("Reading the picture %1...").arg(QFileInfo(path).fileName()));
    // The work that was set wins over the busy window. `busy` is a local of the whole function, so
    // the reference stays valid until the reading returns.
    LongWork& work = m_work ? *m_work : busy;
    return background ? PictureImport::ReadForBackground(path, sheetOf(m_doc), work)
                      : PictureImport::ReadForInsert(path, sheetOf(m_doc), work);
}

void PictureCommands::AddPictureElement(QImage picture, bool openPanel, std::optional<QPoint> centre)
{
    // The picture is moved into the card and must not be used after this. Without a `centre`,
    // CardEditing::AddPicture picks the place.
    const ElementPtr element = CardEditing::AddPicture(m_doc, std::move(picture), centre);
    m_view->ShowInPanel(element, openPanel);
    Refresh();
}

bool PictureCommands::ChooseBackground()
{
    // Unlike InsertPicture(), this starts in the program's own folder and leaves both the
    // remembered photo folder and the drawing tool alone.
    const QString path = Choose(ProgramFile(QStringLiteral("/Backgrounds")), kBackgroundFilter);
    if (path.isEmpty() || !PictureImport::IsAcceptedFile(path))
        return false;
    // The old background goes only once the new one could be read, and the
    // change can be undone like any other.
    QImage picture = Read(path, true);
    if (picture.isNull())
        return false;
    CardEditing::SetBackground(m_doc, std::move(picture));
    Refresh();
    return true;
}

bool PictureCommands::ScreenCapture()
{
    // The program's own window goes out of the picture; it comes back as it
    // was, whatever the capture gives.
    QWidget* top = m_view->window();
    // Screen, visibility and window state are read before hiding, because they are needed
    // afterwards to capture the right screen and restore the window.
    QScreen* screen = top->screen();
    const bool shown = top->isVisible();
    const Qt::WindowStates states = top->windowState();
    top->hide();
    // A local event loop rather than a sleep: events keep being handled during the 200 ms, so the
    // hiding can take effect before the screen is read.
    QEventLoop settle;
    QTimer::singleShot(kHideDelayMs, &settle, &QEventLoop::quit);
    settle.exec();

    // Grabbed before the capture window opens, so that window is not in the picture. The user then
    // selects from this still image.
    const QImage screenPicture = m_grabber ? m_grabber(screen) : ScreenPixels::Grab(screen);
    QImage captured;
    if (!screenPicture.isNull())
        captured = RunCaptureWindow(screen, screenPicture);
    // Restored before any message or new element, so the user sees both with the card's window
    // back. A window that was hidden at the start stays hidden.
    if (shown) {
        top->setWindowState(states);
        top->show();
        top->raise();
        top->activateWindow();
    }
    m_view->unsetCursor();
    // The two null cases differ: no screen picture is explained to the user, while a capture
    // window that gave no area ends quietly.
    if (screenPicture.isNull()) {
        Prompt::message(kNoScreenText, Prompt::Icon::Warning);
        return false;
    }
    if (captured.isNull())
        return false;
    AddPictureElement(captured, false);
    return true;
}

QImage PictureCommands::RunCaptureWindow(QScreen* screen, const QImage& screenPicture)
{
    // Without a screen the area starts at the origin and takes the picture's size in logical
    // pixels: 3840 x 2160 at a device pixel ratio of 2 gives 1920 x 1080.
    const QRect area =
        screen ? screen->geometry() : QRect(QPoint(), screenPicture.deviceIndependentSize().toSize());
    CCaptureDlg capture(screenPicture, area);
    // The dialog's return code is not looked at; a null Result() is what tells the caller nothing
    // was taken.
    capture.exec();
    return capture.Result();
}

void PictureCommands::Refresh()
{
    if (m_host)
        m_host->RefreshCommandStates();
}
