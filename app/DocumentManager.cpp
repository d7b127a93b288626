/*
 * Keeps the list of open cards and ties each one to a file, a file stamp or just a title. Opening
 * builds a card, reads into it, decides whether it is bound to a path, and only then lists and
 * announces it through adopt. Saving runs from Save or SaveAs into writeTo, which renews the path,
 * stamp and modified flag together. The stamps let Save notice a file that changed in the
 * meantime. The bool results of the save methods tell the caller whether it may go on.
 */
#include "app/DocumentManager.h"

#include "app/AutosaveRecord.h"
#include "app/RecentFileList.h"
#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "platform/CommandGuard.h"
#include "platform/Prompt.h"
#include "resources/StringTable.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// The folder itself or the nearest one above it that exists (the documents
// folder may not be there).
QString existingFolder(const QString& folder)
{
    QDir dir(folder.isEmpty() ? QDir::homePath() : folder);
    while (!dir.exists() && dir.cdUp()) {
    }
    // Home is the fallback when the walk upward ends without finding a folder.
    return dir.exists() ? dir.absolutePath() : QDir::homePath();
}

QString defaultOpenDialog(const QString& folder)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), QStringLiteral("Open"),
                                        existingFolder(folder), Strings::kDocFilter);
}

QString defaultSaveDialog(const QString& suggested)
{
    const QFileInfo info(suggested);
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Save As"),
                       existingFolder(info.absolutePath()), Strings::kDocFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The constant includes its dot, because SaveAs appends it straight to a name; the dialog gets
    // the suffix without it.
    dialog.setDefaultSuffix(CardFile::kCardExtension.mid(1));
    dialog.selectFile(info.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString canonical(const QString& path)
{
    const QFileInfo info(path);
    const QString c = info.canonicalFilePath();
    // The canonical path is empty for a file that does not exist, so such a path is only made
    // absolute and tidied. For existing files symbolic links are resolved, so two routes to one
    // file compare equal.
    return c.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : c;
}

} // namespace

DocumentManager::DocumentManager(RecentFileList& recentFiles, QObject* parent)
    : QObject(parent), m_recent(recentFiles), m_openDialog(defaultOpenDialog), m_saveDialog(defaultSaveDialog)
{
}

DocumentManager::~DocumentManager()
{
    // The cards are also children of this object. Deleting them here, while the members still
    // exist, takes them off the child list, so QObject does not delete them again; cards still
    // waiting on deleteLater are left to it.
    qDeleteAll(m_documents);
}

void DocumentManager::SetFileDialogs(OpenDialog open, SaveDialog save)
{
    // An empty function brings back the built-in dialog, so both members can be called without a
    // check.
    m_openDialog = open ? std::move(open) : OpenDialog(defaultOpenDialog);
    m_saveDialog = save ? std::move(save) : SaveDialog(defaultSaveDialog);
}

QString DocumentManager::SaveChangesText(const CQuindleDoc& doc)
{
    const QString name = doc.PathName().isEmpty() ? doc.Title() : QDir::toNativeSeparators(doc.PathName());
    return QStringLiteral("Save changes to %1?").arg(name);
}

DocumentManager::FileStamp DocumentManager::FileStamp::Of(const QString& path)
{
    const QFileInfo info(path);
    // The default stamp has an invalid time, which is what IsKnown reports as unknown.
    if (!info.exists())
        return FileStamp();
    return FileStamp{info.lastModified().toUTC(), info.size()};
}

QString DocumentManager::ChangedOnDiskText(const QString& path)
{
    return QStringLiteral("The card %1 was changed by another program after you opened it.\n\n"
                          "Replace it with the card you are saving? Choose No to save your card under "
                          "another name.")
        .arg(QDir::toNativeSeparators(path));
}

QString DocumentManager::CannotOpenText(const QString& path, const QString& why)
{
    return QStringLiteral("The card %1 cannot be opened.\n%2")
        .arg(QDir::toNativeSeparators(path),
             why.isEmpty() ? QStringLiteral("The file is missing or you may not read it.") : why);
}

CQuindleDoc* DocumentManager::adopt(CQuindleDoc* doc)
{
    // Listed before the signal, so a slot that asks for Documents() already finds the card.
    m_documents.append(doc);
    Q_EMIT documentAdded(doc);
    return doc;
}

CQuindleDoc* DocumentManager::NewDocument()
{
    auto* doc = new CQuindleDoc(this);
    doc->SetTitle(Strings::kDocName + QString::number(++m_untitledCount));
    // Runs before adopt, so listeners first see the card as the step left it.
    if (m_newCardStep)
        m_newCardStep(*doc);
    return adopt(doc);
}

CQuindleDoc* DocumentManager::findOpen(const QString& path) const
{
    const QString wanted = canonical(path);
    for (CQuindleDoc* doc : m_documents) {
        // Cards without a path are skipped. A damaged file opened earlier is therefore not found
        // here, and asking for it again reads it again.
        if (!doc->PathName().isEmpty() && canonical(doc->PathName()) == wanted)
            return doc;
    }
    return nullptr;
}

CQuindleDoc* DocumentManager::OpenDocument(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    if (CQuindleDoc* open = findOpen(path)) {
        Q_EMIT documentActivated(open);
        return open;
    }
    auto* doc = new CQuindleDoc(this);
    const FileOutcome read = CardFile::Read(path, *doc);
    Prompt::tell(CardFile::Messages(read));
    const QString file = canonical(path);
    if (read.reason == FileOutcome::Reason::CannotOpen) {
        // Not yet listed or announced, so nobody else has to be told that this card goes.
        delete doc;
        Prompt::message(CannotOpenText(path, read.why), Prompt::Icon::Error);
        m_recent.Remove(path);
        return nullptr;
    }
    if (read.failed()) {
        // Only part of the card could be read (the user has been told). It
        // stays unbound to its file: a Save asks for a name, so the damaged
        // original is never overwritten by the part that was read.
        doc->SetTitle(QFileInfo(file).fileName());
        doc->SetModifiedFlag(true);
    } else {
        doc->SetPathName(file);
        doc->SetModifiedFlag(false);
        m_stamps.insert(doc, FileStamp::Of(file));
        m_recent.Add(file);
    }
    // Set for damaged cards too, so the Save As they need starts beside the original.
    m_folder = QFileInfo(file).absolutePath();
    adopt(doc);
    afterRead(*doc, read);
    return doc;
}

void DocumentManager::afterRead(CQuindleDoc& doc, const FileOutcome& read)
{
    // Called after adopt, so the step works on a card that is already listed and announced.
    if (read.has(FileOutcome::Warning::LayoutLost) && m_layoutLostStep)
        m_layoutLostStep(doc);
}

CQuindleDoc* DocumentManager::OpenWithDialog()
{
    const QString path = m_openDialog(m_folder);
    return path.isEmpty() ? nullptr : OpenDocument(path);
}

CQuindleDoc* DocumentManager::OpenRecovered(const QString& copy, const AutosaveRecord& record)
{
    auto* doc = new CQuindleDoc(this);
    const FileOutcome read = CardFile::Read(copy, *doc);
    Prompt::tell(CardFile::Messages(read));
    if (read.reason == FileOutcome::Reason::CannotOpen) {
        delete doc;
        Prompt::message(CannotOpenText(copy, read.why), Prompt::Icon::Error);
        return nullptr;
    }
    // Bound to its own file only while no open card is: two cards saving
    // over one file would lose one of them.
    if (!record.originalPath.isEmpty() && !findOpen(record.originalPath)) {
        doc->SetPathName(canonical(record.originalPath));
        // The stamp comes from the record, not from the disk as it is now. If the file changed
        // after the record was taken, the two differ and Save asks before replacing it. Without a
        // valid time no stamp is kept, and Save writes without asking.
        if (record.originalModified.isValid())
            m_stamps.insert(doc, FileStamp{record.originalModified.toUTC(), record.originalSize});
    } else {
        // Also reached when the original is already open: the copy then has only a title, and Save
        // leads to Save As. An empty title takes the next number from the counter NewDocument
        // uses.
        doc->SetTitle(record.title.isEmpty() ? Strings::kDocName + QString::number(++m_untitledCount)
                                             : record.title);
    }
    // The recovered content is not in the card's own file yet, so closing has to ask about it.
    doc->SetModifiedFlag(true);
    adopt(doc);
    afterRead(*doc, read);
    return doc;
}

bool DocumentManager::changedOnDisk(const CQuindleDoc& doc) const
{
    // A card without an entry gets a default stamp, which counts as unchanged.
    const FileStamp known = m_stamps.value(&doc);
    if (!known.IsKnown())
        return false;
    const FileStamp now = FileStamp::Of(doc.PathName());
    // A file that is gone has nothing left to lose.
    return now.IsKnown() && now != known;
}

bool DocumentManager::writeTo(CQuindleDoc& doc, const QString& path)
{
    const FileOutcome written = CardFile::Write(path, doc);
    // On failure the path, stamp and modified flag stay as they were, so the card still counts as
    // unsaved.
    if (written.failed()) {
        // The reason follows the error on a line of its own.
        const QString& why = written.why;
        Prompt::message(why.isEmpty() ? kUnexpectedErrorText : kUnexpectedErrorText + QLatin1Char('\n') + why,
                        Prompt::Icon::Error);
        return false;
    }
    // Taken after the write; an older stamp would make the card's own save look like another
    // program's change.
    m_stamps.insert(&doc, FileStamp::Of(path));
    // Resolved only now, because a new file has no canonical path until it has been written.
    doc.SetPathName(canonical(path));
    doc.SetModifiedFlag(false);
    m_recent.Add(doc.PathName());
    m_folder = QFileInfo(doc.PathName()).absolutePath();
    return true;
}

bool DocumentManager::Save(CQuindleDoc& doc)
{
    if (doc.PathName().isEmpty())
        return SaveAs(doc);
    if (changedOnDisk(doc)) {
        switch (Prompt::ask(ChangedOnDiskText(doc.PathName()), Prompt::Buttons::YesNoCancel,
                            Prompt::Icon::Warning)) {
        case Prompt::Answer::Yes:
        case Prompt::Answer::Ok:
            break;
        case Prompt::Answer::No:
            return SaveAs(doc);
        case Prompt::Answer::Cancel:
            return false;
        }
    }
    return writeTo(doc, doc.PathName());
}

bool DocumentManager::SaveAs(CQuindleDoc& doc)
{
    // An untitled card offers its title, so "Card1" becomes "Card1" plus the card extension; a
    // name that already has a suffix keeps it.
    QString name = doc.PathName().isEmpty() ? doc.Title() : QFileInfo(doc.PathName()).fileName();
    if (QFileInfo(name).suffix().isEmpty())
        name += CardFile::kCardExtension;
    const QString folder = doc.PathName().isEmpty() ? m_folder : QFileInfo(doc.PathName()).absolutePath();
    QString path = m_saveDialog(QDir(folder).filePath(name));
    if (path.isEmpty())
        return false;
    // The dialog can be replaced, so the suffix is checked again on whatever path comes back.
    if (QFileInfo(path).suffix().isEmpty())
        path += CardFile::kCardExtension;
    return writeTo(doc, path);
}

bool DocumentManager::SaveModified(CQuindleDoc& doc)
{
    // True means the caller may go on and close, whether the card was saved, unchanged or given
    // up.
    if (!doc.IsModified())
        return true;
    switch (Prompt::ask(SaveChangesText(doc), Prompt::Buttons::YesNoCancel, Prompt::Icon::Warning)) {
    case Prompt::Answer::Yes:
    case Prompt::Answer::Ok:
        return Save(doc);
    case Prompt::Answer::No:
        return true;
    case Prompt::Answer::Cancel:
        return false;
    }
    return false;
}

bool DocumentManager::SaveAllModified()
{
    const QList<CQuindleDoc*> docs = m_documents;
    for (CQuindleDoc* doc : docs) {
        // The first cancel or failed save ends the round; cards saved before it stay saved.
        if (!SaveModified(*doc))
            return false;
    }
    return true;
}

void DocumentManager::CloseDocument(CQuindleDoc* doc)
{
    // A card that is not listed, such as one closed already, is ignored, so its closing is
    // announced only once.
    if (!m_documents.removeOne(doc))
        return;
    // Stamps are keyed by address; one left behind could be taken for that of a later card at the
    // same address.
    m_stamps.remove(doc);
    Q_EMIT documentClosing(doc);
    // Deletion waits for the event loop, so code further up the stack can still finish with the
    // card.
    doc->deleteLater();
}

void DocumentManager::CloseAll()
{
    // A copy, because CloseDocument removes entries from m_documents during the loop.
    const QList<CQuindleDoc*> docs = m_documents;
    for (CQuindleDoc* doc : docs)
        CloseDocument(doc);
}
