#pragma once

#include "export/ExportNaming.h"

#include <QDialog>
#include <functional>
#include <utility>

class QComboBox;
class QLineEdit;

// "PDF Options": where to write an export and at what resolution. Browse
// picks the file and its type; the resolution list offers 100 to 600 dots per
// inch, 300 preselected.
class CPDFOptionsDlg : public QDialog
{
    Q_OBJECT

public:
    // Stands in for the save dialog: given the path to start with and the
    // file type to preselect (1-based), returns the chosen path and the
    // chosen type, or an empty path for Cancel.
    using BrowseFunction =
        std::function<std::pair<QString, int>(QWidget* parent, const QString& start, int filter)>;

    static const QString kNoFileNameText;
    static const QString kSlowExportText;
    static QString FileTypeHelpText();
    static QString ResolutionHelpText();

    // `outputType` is "jpg" for the picture export and "pdf" for the PDF export.
    CPDFOptionsDlg(const QString& outputType, QWidget* parent = nullptr);

    // What to write, once the dialog closed with OK.
    ExportChoice Choice() const { return m_choice; }
    // Dots per inch / 100: 1 to 6.
    float Factor() const { return m_factor; }

    void SetBrowseFunction(BrowseFunction browse) { m_browse = std::move(browse); }
    // The card's title: the name Browse proposes.
    void SetCardTitle(const QString& title) { m_cardTitle = title; }

    void accept() override;

private:
    void browse();

    QString m_commandType; // what the command exports when the name does not say
    QString m_outputType;
    QString m_cardTitle;
    ExportChoice m_browsed; // what Browse put into the name field
    ExportChoice m_choice;
    float m_factor = 3.0f;
    QLineEdit* m_fileName = nullptr;
    QComboBox* m_resolution = nullptr;
    BrowseFunction m_browse;
};
