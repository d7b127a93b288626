#pragma once

#include "platform/CommandTarget.h"

#include <QImage>
#include <QObject>
#include <functional>

class CQuindleDoc;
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

    // `view` owns these commands; `host` (may be null) reaches the panel
    // and the command states.
    PictureCommands(CQuindleDoc& doc, CQuindleView* view, ViewHost* host);

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, State& state) override;

    // Tests stand in for the user at the file dialog.
    void SetChooser(Chooser chooser) { m_chooser = std::move(chooser); }

    // The command bodies; false when nothing was added.
    bool InsertPicture();
    bool ChooseBackground();

private:
    QString Choose(const QString& folder, const QString& filter);
    // Puts `picture` on the current section as a new, selected picture
    // element, with the key colour made transparent.
    void AddPictureElement(const QImage& picture);
    void Refresh();

    CQuindleDoc& m_doc;
    CQuindleView* m_view;
    ViewHost* m_host;
    Chooser m_chooser;
};
