#pragma once

#include <QDialog>

class QRadioButton;

// "How to Print": print from the program, or export a PDF or picture file
// to print from elsewhere. There is no Cancel button; Esc or the close box
// cancels.
class CPrintWays : public QDialog
{
    Q_OBJECT

public:
    enum Choice
    {
        PrintHere = 1,
        ExportFile = 2
    };

    explicit CPrintWays(QWidget* parent = nullptr);
    // 1 when "Print from this software" is checked, 2 otherwise.
    int Choice() const;

private:
    QRadioButton* m_printHere = nullptr;
    QRadioButton* m_export = nullptr;
};
