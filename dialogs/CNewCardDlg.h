#pragma once

#include "dialogs/CardLayoutControls.h"
#include "document/TemplateLibrary.h"

#include <QDialog>
#include <QList>
#include <QSize>
#include <QString>

class PreviewGroup;
class QListWidget;

// "New Card Templates": where every new card starts. The user picks a
// template (or none), a fold type and a sheet; the dialog shows the
// template's preview and the sheet and section sizes, and can delete a
// user's template. A template brings its own fold and sheet along, so that
// taken as it is it stays as it was designed; " -None-" brings back what the
// user last chose by hand. Templates come from the user's folder and the program's
// (TemplateLibrary), read afresh each time the dialog opens.
class CNewCardDlg : public QDialog
{
    Q_OBJECT

public:
    static const QString kNoTemplatesText; // followed by a line break and the folder
    static const QString kSelectToDeleteText;
    static const QString kCreateTemplateText;
    static const QString kNone;
    static QString DeleteQuestion(const QString& name);
    static QString ShippedTemplateText(const QString& name);

    // The templates of both folders; tests hand in folders of their own.
    explicit CNewCardDlg(QWidget* parent = nullptr);
    CNewCardDlg(const QString& userFolder, const QString& shippedFolder, QWidget* parent = nullptr);

    // --- the choice, after OK
    // The chosen template's file; empty for none.
    QString TemplatePath() const { return m_templatePath; }
    int FoldType() const { return m_foldType; }
    // Card units.
    QSize Sheet() const { return m_sheet; }

    void accept() override;

private:
    void fillTemplates();
    const TemplateLibrary::Entry* selectedEntry() const;
    void selectionChanged();
    void deleteTemplate();

    QString m_userFolder;
    QString m_shippedFolder;
    QList<TemplateLibrary::Entry> m_entries;
    QListWidget* m_templates = nullptr;
    PreviewGroup* m_preview = nullptr;
    CardLayoutControls* m_layout = nullptr;
    QString m_templatePath;
    int m_foldType = 0;
    QSize m_sheet;
    // The fold and sheet the user last chose by hand (at first a quarter
    // fold on 8.5 x 11).
    CardLayoutControls::Choice m_userChoice;
};
