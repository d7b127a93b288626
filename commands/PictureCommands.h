#pragma once

#include "platform/CommandTarget.h"

#include <QImage>
#include <QObject>
#include <functional>

class CQuindleDoc;
class LongWork;
class QScreen;
class CQuindleView;
class ViewHost;

// The commands that bring pictures onto the card: "Clip-Art or Your
// Photo.." (also the navigation panel's "Add Your Own Photo"), the
// background picture commands and the screen capture.
class PictureCommands : public QObject, public CommandTarget
{
    Q_OBJECT

public:
    // The filters of the picture file dialog, as the program writes filter
    // lists ("Name|patterns|...||").
    static const QString kInsertFilter;
    static const QString kBackgroundFilter;
    // Where an inserted picture's top-left corner lands.
    static constexpr int kPictureCorner = 110;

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

private:
    QString Choose(const QString& folder, const QString& filter);
    // Puts `picture` on the current section as a new, selected picture
    // element, with the key colour made transparent, and shows it in the
    // properties panel (opening the panel with `openPanel`). The picture is
    // taken over, so a large one is not copied.
    void AddPictureElement(QImage picture, bool openPanel);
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
