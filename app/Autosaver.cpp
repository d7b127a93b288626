#include "app/Autosaver.h"

#include "app/AutosaveRecord.h"
#include "app/DocumentManager.h"
#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "document/CardSnapshot.h"
#include "platform/Alarm.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/LocalFiles.h"
#include "platform/Settings.h"
#include "platform/UnplannedExit.h"
#include "platform/UserOnly.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

namespace {

QString& rootForTesting()
{
    static QString root;
    return root;
}

bool writeRecord(const QString& path, const AutosaveRecord& record, QString* why)
{
    const QByteArray json = record.ToJson();
    return AtomicFile::Write(
        path, [&json](QFileDevice& file, QString&) { return file.write(json) == json.size(); }, why);
}

const QString kCannotWrite = QStringLiteral("The file could not be written.");

} // namespace

Autosaver::Autosaver(DocumentManager& documents, const QString& root, QObject* parent)
    : QObject(parent), m_documents(documents), m_root(QDir::cleanPath(root)), m_clock(Clock::current()),
      m_alarm(m_clock.NewAlarm()), m_quiet(m_clock.NewAlarm())
{
    m_writer.setMaxThreadCount(1);
    m_writer.setObjectName(QStringLiteral("autosave"));
    connect(m_alarm.get(), &Alarm::rang, this, &Autosaver::SaveChanged);
    connect(m_quiet.get(), &Alarm::rang, this, &Autosaver::SaveChanged);

    m_runName = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_lock = std::make_unique<QLockFile>(LockFileOf(m_root, m_runName));
    // Without its folder the run tries again when a card is to be copied,
    // and tells the user then.
    QString why;
    if (!ensureFolder(&why))
        qWarning("Recovery copies cannot be kept in %s: %s", qPrintable(m_root), qPrintable(why));

    for (CQuindleDoc* doc : documents.Documents())
        track(doc);
    connect(&documents, &DocumentManager::documentAdded, this, &Autosaver::track);
    connect(&documents, &DocumentManager::documentClosing, this, &Autosaver::forget);

    m_copiesOn = Settings::AutosaveSeconds() > 0;
    setLastWord();
}

void Autosaver::setLastWord()
{
    // A display that goes away ends the program from within Qt, by exit():
    // the changes since the last copies are written then. Set again at every
    // first change since a copy, so that it comes before whatever the program
    // has made since is taken down (the settings, for one).
    UnplannedExit::Set([this] {
        if (QThread::currentThread() == thread())
            keep(m_copiesOn);
    });
}

Autosaver::~Autosaver()
{
    UnplannedExit::Set({});
    m_alarm->Stop();
    m_quiet->Stop();
    m_writer.waitForDone();
    if (m_keeping || m_runFolder.isEmpty())
        return;
    UserOnly::RemoveOwnFolder(m_runFolder);
    m_lock->unlock();
}

QString Autosaver::DefaultRoot()
{
    if (!rootForTesting().isEmpty())
        return rootForTesting();
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/autosave");
}

void Autosaver::UseRootForTesting(const QString& root)
{
    rootForTesting() = root;
}

QString Autosaver::CannotWriteText(const QString& why)
{
    QString reason = why.trimmed();
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return QStringLiteral("Recovery copies cannot be written: %1. Save your card to keep your changes.")
        .arg(reason);
}

QString Autosaver::LockFileOf(const QString& root, const QString& run)
{
    return root + QLatin1Char('/') + run + QStringLiteral(".lock");
}

bool Autosaver::ensureFolder(QString* why)
{
    if (!m_runFolder.isEmpty())
        return true;
    const QString folder = m_root + QLatin1Char('/') + m_runName;
    if (!LocalFiles::MakeFolder(folder, why))
        return false;
    if (!m_lock->tryLock(0)) {
        QDir().rmdir(folder);
        if (why)
            *why = QStringLiteral("The lock file %1 cannot be made")
                       .arg(QDir::toNativeSeparators(LockFileOf(m_root, m_runName)));
        return false;
    }
    m_runFolder = folder;
    return true;
}

QString Autosaver::copyPath(int number) const
{
    return m_runFolder + QStringLiteral("/card-%1").arg(number) + CardFile::kCardExtension;
}

QString Autosaver::RecordOf(const QString& copy)
{
    QString record = copy;
    record.chop(CardFile::kCardExtension.size());
    return record + QStringLiteral(".json");
}

QString Autosaver::CopyOf(const CQuindleDoc* doc) const
{
    const auto it = m_entries.constFind(const_cast<CQuindleDoc*>(doc));
    if (it == m_entries.constEnd() || m_runFolder.isEmpty())
        return QString();
    return copyPath(it->number);
}

void Autosaver::track(CQuindleDoc* doc)
{
    if (m_entries.contains(doc))
        return;
    m_entries.insert(doc, Entry{m_nextNumber++, false, 0});
    // Every editing change ends by updating the card's views.
    connect(doc, &CQuindleDoc::viewsUpdateRequested, this, [this, doc] { changed(doc); });
    connect(doc, &CQuindleDoc::modifiedChanged, this, [this, doc](bool modified) {
        if (modified)
            changed(doc);
        else
            saved(doc);
    });
    // A card that arrives changed (one read only in part, one made from a
    // template, one recovered) is copied as well.
    if (doc->IsModified())
        changed(doc);
}

void Autosaver::changed(CQuindleDoc* doc)
{
    auto it = m_entries.find(doc);
    if (it == m_entries.end() || !doc->IsModified())
        return;
    it->changed = true;
    ++it->generation;
    arm(true);
}

void Autosaver::arm(bool quiet)
{
    if (m_keeping)
        return;
    // The interval counts from the first change since the last copy (the
    // Options page may change it between two changes), so that a user who
    // never pauses gets copies all the same.
    const int seconds = Settings::AutosaveSeconds();
    m_copiesOn = seconds > 0;
    if (!m_copiesOn) {
        m_alarm->Stop();
        m_quiet->Stop();
        return;
    }
    if (quiet)
        m_quiet->Start(kQuietTime);
    if (m_alarm->IsActive())
        return;
    m_alarm->Start(std::chrono::seconds(seconds));
    setLastWord();
}

AutosaveRecord Autosaver::recordOf(const CQuindleDoc& doc) const
{
    AutosaveRecord record;
    record.title = doc.Title();
    record.originalPath = doc.PathName();
    record.savedAt = m_clock.NowUtc();
    const DocumentManager::FileStamp stamp = m_documents.KnownStamp(doc);
    record.originalModified = stamp.modified;
    record.originalSize = stamp.size;
    return record;
}

QString Autosaver::writeCopy(int number, quint64 generation, const AutosaveRecord& record,
                             const CardSnapshot& snapshot)
{
    const QString copy = copyPath(number);
    // The record first: a crash between the two writes then leaves a copy
    // that still knows its card's file (a record without its copy is of no
    // use and goes at the next start).
    QString why;
    if (!writeRecord(RecordOf(copy), record, &why))
        return why.isEmpty() ? kCannotWrite : why;
    const FileOutcome written = CardFile::Write(copy, snapshot);
    if (written.failed())
        return written.why.isEmpty() ? kCannotWrite : written.why;
    QStringList replaced;
    {
        const QMutexLocker locked(&m_writtenLock);
        m_written.insert(number, generation);
        replaced = m_removeOnceCopied.take(number);
    }
    for (const QString& f : std::as_const(replaced))
        QFile::remove(f);
    return QString();
}

void Autosaver::SaveChanged()
{
    if (m_keeping)
        return;
    // Whichever alarm rang, the next change starts both afresh.
    m_alarm->Stop();
    m_quiet->Stop();
    QList<CQuindleDoc*> due;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->changed && it.key()->IsModified())
            due.append(it.key());
    }
    if (due.isEmpty())
        return;
    QString why;
    if (!ensureFolder(&why)) {
        // Tried again as long after as after a change.
        for (CQuindleDoc* doc : std::as_const(due))
            failed(m_entries.value(doc).number, why);
        arm(false);
        return;
    }
    for (CQuindleDoc* doc : std::as_const(due)) {
        Entry& entry = m_entries[doc];
        entry.changed = false;
        const int number = entry.number;
        const quint64 generation = entry.generation;
        const AutosaveRecord record = recordOf(*doc);
        const QString copy = copyPath(number);
        auto snapshot = std::make_shared<const CardSnapshot>(CardSnapshot::Of(*doc));
        m_writer.start([this, copy, number, generation, record, snapshot] {
            const QString failure = writeCopy(number, generation, record, *snapshot);
            QMetaObject::invokeMethod(
                this, [this, copy, number, failure] { copyDone(number, copy, failure); },
                Qt::QueuedConnection);
        });
    }
}

void Autosaver::copyDone(int number, const QString& copy, const QString& failure)
{
    if (failure.isEmpty()) {
        m_failing.remove(number);
        Q_EMIT copyWritten(copy);
        return;
    }
    failed(number, failure);
    // A full disk, say: the card is copied again when the interval is over
    // (not at every pause, which would try a full disk every few seconds).
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->number == number && it.key()->IsModified()) {
            it->changed = true;
            ++it->generation;
            arm(false);
            return;
        }
    }
}

void Autosaver::failed(int number, const QString& why)
{
    const bool first = m_failing.isEmpty();
    m_failing.insert(number);
    if (first)
        Q_EMIT copiesFailing(why);
}

void Autosaver::saved(CQuindleDoc* doc)
{
    auto it = m_entries.find(doc);
    if (it == m_entries.end())
        return;
    it->changed = false;
    m_failing.remove(it->number);
    if (m_keeping)
        return;
    // The card's own file holds it now (or the user let its changes go):
    // an old copy it came from goes with its own.
    QStringList files;
    {
        const QMutexLocker locked(&m_writtenLock);
        files = m_removeOnceCopied.take(it->number);
    }
    if (!m_runFolder.isEmpty())
        files << copyPath(it->number) << RecordOf(copyPath(it->number));
    if (!files.isEmpty())
        RemoveAfterWrites(files);
}

void Autosaver::forget(CQuindleDoc* doc)
{
    saved(doc);
    m_entries.remove(doc);
    disconnect(doc, nullptr, this, nullptr);
}

void Autosaver::RemoveAfterWrites(const QStringList& files)
{
    m_writer.start([files] {
        for (const QString& f : files)
            QFile::remove(f);
    });
}

void Autosaver::RemoveOnceCopied(const CQuindleDoc* doc, const QStringList& files)
{
    const auto it = m_entries.constFind(const_cast<CQuindleDoc*>(doc));
    if (it == m_entries.constEnd())
        return;
    const int number = it->number;
    const quint64 generation = it->generation;
    {
        const QMutexLocker locked(&m_writtenLock);
        m_removeOnceCopied[number] += files;
    }
    // Gone at the card's next copy, or now when the copy is on disk already.
    m_writer.start([this, number, generation] {
        QStringList files;
        {
            const QMutexLocker locked(&m_writtenLock);
            if (m_written.value(number, 0) >= generation)
                files = m_removeOnceCopied.take(number);
        }
        for (const QString& f : std::as_const(files))
            QFile::remove(f);
    });
}

void Autosaver::WaitForWrites()
{
    m_writer.waitForDone();
}

void Autosaver::KeepForNextStart()
{
    keep(Settings::AutosaveSeconds() > 0);
}

void Autosaver::keep(bool copiesOn)
{
    if (m_keeping)
        return;
    m_alarm->Stop();
    m_quiet->Stop();
    m_writer.waitForDone();
    if (copiesOn && ensureFolder(nullptr)) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            CQuindleDoc* doc = it.key();
            quint64 onDisk = 0;
            {
                const QMutexLocker locked(&m_writtenLock);
                onDisk = m_written.value(it->number, 0);
            }
            if (!doc->IsModified() || onDisk == it->generation)
                continue;
            // On this thread: the program is about to end, and the card must
            // not change while it is copied.
            writeCopy(it->number, it->generation, recordOf(*doc), CardSnapshot::Of(*doc));
        }
    }
    m_keeping = true;
    // The next start takes the copies of a run whose lock is gone.
    if (m_lock->isLocked())
        m_lock->unlock();
    UnplannedExit::Set({});
}
