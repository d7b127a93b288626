#pragma once

#include "platform/CommandTarget.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QStringList>
#include <functional>
#include <optional>

class CQuindleDoc;
class LongWork;
class QScreen;
class CQuindleView;
class ViewHost;

// The commands that bring pictures onto the card: "Clip-Art or Your
// Photo.." (also the navigation panel's "Add Your Own Photo"), the
// background picture commands, the screen capture, and picture files
// dropped on the page.
class PictureCommands : public QObject, public CommandTarget
{
    Q_OBJECT

public:
    // The filters of the picture file dialog, as the program writes filter
    // lists ("Name|patterns|...||").
    static const QString kInsertFilter;
    static const QString kBackgroundFilter;
    // How far each further picture of one drop lands from the one before.
    static constexpr int kDropStep = 10;

    // Chooses a picture file in `folder`; empty when cancelled.
    using Chooser = std::function<QString(const QString& folder, const QString& filter)>;
    // The picture of a screen; null when the platform gives none.
    using ScreenGrabber = std::function<QImage(QScreen* screen)>;
    // How long the main window is given to leave the screen before its
    // picture is taken.
    static constexpr int kHideDelayMs = 200;
    static const QString kNoScreenText;

    // `view` owns these commands; `host` (may be null) reaches the panel
    // and the command states.
    PictureCommands(CQuindleDoc& doc, CQuindleView* view, ViewHost* host);

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, State& state) override;

    // Tests stand in for the user at the file dialog.
    void SetChooser(Chooser chooser) { m_chooser = std::move(chooser); }
    // Tests give the screen's picture.
    void SetScreenGrabber(ScreenGrabber grabber) { m_grabber = std::move(grabber); }
    // Tests stand in for the user at the busy window (not owned; nullptr
    // goes back to the window's own BusyWork).
    void SetWork(LongWork* work) { m_work = work; }

    // The command bodies; false when nothing was added.
    bool InsertPicture();
    bool ChooseBackground();
    bool ScreenCapture();
    // Picture files dropped on the page at `at` (card units), read as the
    // inserted ones are (the files taken, the offer of a smaller size, the
    // budget, the decoding off this thread) and each centred where it was
    // dropped, the later ones of one drop kDropStep further right and down.
    // Files of other kinds are passed over. False when nothing was added.
    bool InsertDropped(const QStringList& paths, QPoint at);

private:
    QString Choose(const QString& folder, const QString& filter, const QStringList& places = {});
    // Puts `picture` on the current section as a new, selected picture
    // element, with the key colour made transparent, and shows it in the
    // properties panel (opening the panel with `openPanel`). The picture is
    // taken over, so a large one is not copied. It lands where every new
    // picture does, or centred on `centre`.
    void AddPictureElement(QImage picture, bool openPanel, std::optional<QPoint> centre = std::nullopt);
    // The capture window over the screen's picture; the area taken, or null.
    QImage RunCaptureWindow(QScreen* screen, const QImage& screenPicture);
    void Refresh();
    // Reads a picture file through the busy window (or the tests' work).
    QImage Read(const QString& path, bool background);

    CQuindleDoc& m_doc;
    CQuindleView* m_view;
    ViewHost* m_host;
    Chooser m_chooser;
    ScreenGrabber m_grabber;
    LongWork* m_work = nullptr;
};
