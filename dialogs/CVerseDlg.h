#pragma once

#include "platform/ProfileFile.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QListWidget;

// "Verse": the occasions of the verse file and their messages. A message is
// a front text and an inside text, which the dialog shows apart, and which
// the list shows as "front / inside".
class CVerseDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CVerseDlg(QWidget* parent = nullptr);
    // The verses of `verseFile`; tests hand in a file of their own.
    CVerseDlg(const QString& verseFile, QWidget* parent);

    // Opens on the occasion that suits a card made from this template (the
    // first occasion stays chosen when none does).
    void ChooseOccasionFor(const QString& templatePath);

    QString FrontMessage() const { return m_front; }
    QString InsideMessage() const { return m_inside; }

private:
    void occasionChanged();
    void messageChanged();

    ProfileFile m_verses;
    QComboBox* m_occasions = nullptr;
    QListWidget* m_messages = nullptr;
    QLabel* m_frontText = nullptr;
    QLabel* m_insideText = nullptr;
    QString m_front;
    QString m_inside;
};
