#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

class PreviewGroup;
class QListWidget;

// "Greetings": the ready-made greeting pictures that ship with the program,
// with a preview of the one selected. After OK, Picture() is the decoded
// picture (null when it could not be read).
class CGreetingDlg : public QDialog
{
    Q_OBJECT

public:
    static const QString kNoGreetingsText; // followed by a line break and the folder

    explicit CGreetingDlg(QWidget* parent = nullptr);
    // The greetings of `folder`; tests hand in a folder of their own.
    CGreetingDlg(const QString& folder, QWidget* parent);

    // The selected file; empty when nothing is selected.
    QString ChosenPath() const { return m_path; }
    const QImage& Picture() const { return m_picture; }

private:
    void selectionChanged();

    QString m_folder;
    QString m_path;
    QImage m_picture;
    QListWidget* m_list = nullptr;
    PreviewGroup* m_preview = nullptr;
};
