#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class CQuindleDoc;
class RecentFileList;
struct FileOutcome;
struct AutosaveRecord;

// The open cards and their files: new, open, save, save as and close, the
// question before a modified card is closed, and the recent-file list.
// Messages go through Prompt; the file dialogs can be replaced (tests answer
// them from a script).
class DocumentManager : public QObject
{
    Q_OBJECT

public:
    // Asks for a card to open, starting in `folder`; empty when cancelled.
    using OpenDialog = std::function<QString(const QString& folder)>;
    // Asks where to save, offering `suggested` (a full path); empty when cancelled.
    using SaveDialog = std::function<QString(const QString& suggested)>;
    // What a new card goes through after it is made (the new-card dialog).
    using NewCardStep = std::function<void(CQuindleDoc&)>;
    // What a card read from a damaged file that lost its fold and sheet goes
    // through once it is open (the user chooses them).
    using LayoutLostStep = std::function<void(CQuindleDoc&)>;

    // A card file as the card last read or wrote it: when another program
    // changes the file, Save asks before replacing it.
    struct FileStamp
    {
        QDateTime modified;
        qint64 size = -1;

        bool IsKnown() const { return modified.isValid(); }
        static FileStamp Of(const QString& path);
        bool operator==(const FileStamp& other) const = default;
    };

    explicit DocumentManager(RecentFileList& recentFiles, QObject* parent = nullptr);
    ~DocumentManager() override;

    void SetFileDialogs(OpenDialog open, SaveDialog save);
    // Without a step a new card is the blank card of the default layout.
    void SetNewCardStep(NewCardStep step) { m_newCardStep = std::move(step); }
    // Without a step such a card keeps the default layout (it has been told).
    void SetLayoutLostStep(LayoutLostStep step) { m_layoutLostStep = std::move(step); }
    // Where the open and save dialogs start until the user has chosen a file.
    void SetStartFolder(const QString& folder) { m_folder = folder; }
    QString Folder() const { return m_folder; }

    QList<CQuindleDoc*> Documents() const { return m_documents; }
    int UntitledCount() const { return m_untitledCount; }

    // A new card, titled "Mirthdoc" and the next number.
    CQuindleDoc* NewDocument();
    // Opens the card file; a card open already is only brought forward. A
    // damaged file opens with what could be read, as an untitled, modified
    // card, so that saving it never overwrites the original; when its fold
    // and sheet were lost it then goes through the layout-lost step. Returns
    // nullptr (and tells the user) when the file cannot be opened at all.
    CQuindleDoc* OpenDocument(const QString& path);
    // The Open command: asks for a file, then opens it.
    CQuindleDoc* OpenWithDialog();
    // Opens a recovery copy as the card it was taken from: changed, bound to
    // the card's own file (when it had one) so that Save writes there, and
    // remembering that file as the copy's record knew it. Nullptr when the
    // copy cannot be read. A copy that lost its layout goes through the
    // layout-lost step as a card file does.
    CQuindleDoc* OpenRecovered(const QString& copy, const AutosaveRecord& record);

    // Save: to the card's file, or through Save As when it has none. When
    // another program has changed the file since the card read or wrote it,
    // asks first: Yes replaces it, No saves under another name (Save As),
    // Cancel saves nothing.
    bool Save(CQuindleDoc& doc);
    bool SaveAs(CQuindleDoc& doc);

    // Before a card closes: asks "Save changes to ...?" when it is modified.
    // Yes saves (false when that fails or is cancelled), No drops the changes,
    // Cancel keeps the card open (false).
    bool SaveModified(CQuindleDoc& doc);
    bool SaveAllModified();

    // Closes the card without asking; its windows go first.
    void CloseDocument(CQuindleDoc* doc);
    void CloseAll();

    // The text of the save question for a card.
    static QString SaveChangesText(const CQuindleDoc& doc);
    // `why` is the system's reason, when known.
    static QString CannotOpenText(const QString& path, const QString& why = QString());
    static QString ChangedOnDiskText(const QString& path);

    // The card's file as the card last read or wrote it; unknown for a card
    // without a file.
    FileStamp KnownStamp(const CQuindleDoc& doc) const { return m_stamps.value(&doc); }

Q_SIGNALS:
    void documentAdded(CQuindleDoc* doc);
    // An open card was asked for again.
    void documentActivated(CQuindleDoc* doc);
    void documentClosing(CQuindleDoc* doc);

private:
    CQuindleDoc* adopt(CQuindleDoc* doc);
    // The card is open: a lost layout is chosen before the user goes on.
    void afterRead(CQuindleDoc& doc, const FileOutcome& read);
    bool writeTo(CQuindleDoc& doc, const QString& path);
    CQuindleDoc* findOpen(const QString& path) const;
    bool changedOnDisk(const CQuindleDoc& doc) const;

    RecentFileList& m_recent;
    QList<CQuindleDoc*> m_documents;
    QHash<const CQuindleDoc*, FileStamp> m_stamps;
    int m_untitledCount = 0;
    QString m_folder;
    OpenDialog m_openDialog;
    SaveDialog m_saveDialog;
    NewCardStep m_newCardStep;
    LayoutLostStep m_layoutLostStep;
};
