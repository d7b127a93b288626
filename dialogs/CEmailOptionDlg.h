#pragma once

#include "dialogs/SaveFileDialog.h"

#include <QDialog>

class EmailArrangementModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Send In Email - Options": which pages go into the e-mail picture and, for
// all pages, how they are arranged; the picture's name, or with "Send
// later" the file to keep it in.
class CEmailOptionDlg : public QDialog
{
    Q_OBJECT

public:
    // Sections of `sectionWidth` x `sectionHeight` (hundredths of an inch,
    // so pixels at 100 dots per inch); "Current Page" is `currentSection`.
    // A card of `foldType` is offered the pages it has and the arrangements
    // of its number of sections (EmailPicture).
    CEmailOptionDlg(int sectionWidth, int sectionHeight, int currentSection, int foldType,
                    QWidget* parent = nullptr);

    // After OK: 1 to 9 (EmailPicture::Arrangement).
    int Arrangement() const { return m_arrangement; }
    QString ImageName() const { return m_name; }
    bool SendLater() const { return m_sendLater; }
    // The name is the file chosen in "Save to File..." (which asked before
    // overwriting it).
    bool ChosenInSaveDialog() const { return !m_chosen.isEmpty() && m_name == m_chosen; }

    void SetSaveDialog(SaveFileDialog::Function dialog) { m_saveDialog = std::move(dialog); }

    static QString SizeText(QSize size);

    void accept() override;

private:
    // The page list's entry for a single page.
    static QString pageName(int arrangement);
    int currentArrangement() const;
    void pagesChanged();
    void arrangementChanged();
    void sendLaterToggled(bool on);
    void saveToFile();

    int m_width;
    int m_height;
    int m_currentSection;
    int m_foldType;
    // The arrangement of each page entry after "All Pages".
    QList<int> m_pageArrangements;
    int m_arrangement = 1;
    QString m_name;
    bool m_sendLater = false;
    QString m_chosen;
    SaveFileDialog::Function m_saveDialog;

    QComboBox* m_pages = nullptr;
    QList<QRadioButton*> m_arrangements;
    EmailArrangementModel* m_model = nullptr;
    QLabel* m_size = nullptr;
    QCheckBox* m_later = nullptr;
    QPushButton* m_saveButton = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLineEdit* m_nameEdit = nullptr;
};
