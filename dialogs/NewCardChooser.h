#pragma once

#include <QSize>
#include <QString>
#include <optional>

class QWidget;

// What a new card starts as: a template (or none), a fold type and a sheet.
struct NewCardChoice
{
    QString templatePath; // the template file; empty for a blank card
    int foldType = 0;
    QSize sheet; // card units
};

// How the program asks what a new card starts as. The program installs the
// new-card dialog at start-up (NewCardDialogChooser); where nothing is
// installed (the command line, tests that do not care) a new card is the
// blank card of the default layout. Tests install a chooser that answers
// from a script.
class NewCardChooser
{
public:
    virtual ~NewCardChooser() = default;

    // The choice, or nothing when the user cancelled.
    virtual std::optional<NewCardChoice> Choose(QWidget* parent) = 0;

    // The installed chooser; nullptr when there is none.
    static NewCardChooser* Current();
    // Installs `chooser` (not owned; nullptr removes it).
    static void Install(NewCardChooser* chooser);
};

// Shows "New Card Templates".
class NewCardDialogChooser : public NewCardChooser
{
public:
    std::optional<NewCardChoice> Choose(QWidget* parent) override;
};
