#include "app/Autosaver.h"

#include "app/AutosaveRecord.h"
#include "app/DocumentManager.h"
#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "document/CardSnapshot.h"
#include "platform/Alarm.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "platform/UserOnly.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUuid>

namespace {

QString& rootForTesting()
{
    static QString root;
    return root;
}

bool writeRecord(const QString& path, const AutosaveRecord& record)
{
    const QByteArray json = record.ToJson();
    return AtomicFile::Write(
        path, [&json](QFileDevice& file, QString&) { return file.write(json) == json.size(); });
}

} // namespace

Autosaver::Autosaver(DocumentManager& documents, const QString& root, QObject* parent)
    : QObject(parent), m_documents(documents), m_root(QDir::cleanPath(root)), m_clock(Clock::current()),
      m_alarm(m_clock.NewAlarm())
{
    m_writer.setMaxThreadCount(1);
    m_writer.setObjectName(QStringLiteral("autosave"));
    connect(m_alarm.get(), &Alarm::rang, this, &Autosaver::SaveChanged);

    m_runName = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_lock = std::make_unique<QLockFile>(LockFileOf(m_root, m_runName));
    if (QDir().mkpath(m_root + QLatin1Char('/') + m_runName) && m_lock->tryLock(0)) {
        m_runFolder = m_root + QLatin1Char('/') + m_runName;
    } else {
        // No copies this run: the cards themselves are untouched either way.
        qWarning("Recovery copies cannot be kept in %s", qPrintable(m_root));
        QDir(m_root + QLatin1Char('/') + m_runName).removeRecursively();
        m_runName.clear();
    }

    for (CQuindleDoc* doc : documents.Documents())
        track(doc);
    connect(&documents, &DocumentManager::documentAdded, this, &Autosaver::track);
    connect(&documents, &DocumentManager::documentClosing, this, &Autosaver::forget);
}

Autosaver::~Autosaver()
{
    m_alarm->Stop();
    m_writer.waitForDone();
    if (!m_runFolder.isEmpty()) {
        UserOnly::RemoveOwnFolder(m_runFolder);
        m_lock->unlock();
    }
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

QString Autosaver::LockFileOf(const QString& root, const QString& run)
{
    return root + QLatin1Char('/') + run + QStringLiteral(".lock");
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
    m_entries.insert(doc, Entry{m_nextNumber++, false});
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
    arm();
}

void Autosaver::arm()
{
    // A copy comes this long after the first change since the last copy;
    // the Options page may change the time between two changes.
    if (m_alarm->IsActive() || m_runFolder.isEmpty())
        return;
    const int seconds = Settings::AutosaveSeconds();
    if (seconds <= 0)
        return;
    m_alarm->Start(std::chrono::seconds(seconds));
}

void Autosaver::SaveChanged()
{
    if (m_runFolder.isEmpty())
        return;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        CQuindleDoc* doc = it.key();
        if (!it->changed || !doc->IsModified())
            continue;
        it->changed = false;
        AutosaveRecord record;
        record.title = doc->Title();
        record.originalPath = doc->PathName();
        record.savedAt = m_clock.NowUtc();
        const DocumentManager::FileStamp stamp = m_documents.KnownStamp(*doc);
        record.originalModified = stamp.modified;
        record.originalSize = stamp.size;
        const QString copy = copyPath(it->number);
        const int number = it->number;
        auto snapshot = std::make_shared<const CardSnapshot>(CardSnapshot::Of(*doc));
        m_writer.start([this, copy, number, record, snapshot] {
            // The record first: a crash between the two writes then leaves a
            // copy that still knows its card's file (a record without its
            // copy is of no use and goes at the next start).
            const bool written =
                writeRecord(RecordOf(copy), record) && CardFile::Write(copy, *snapshot).done();
            QMetaObject::invokeMethod(
                this, [this, copy, number, written] { copyDone(number, copy, written); },
                Qt::QueuedConnection);
        });
    }
}

void Autosaver::copyDone(int number, const QString& copy, bool written)
{
    if (written) {
        Q_EMIT copyWritten(copy);
        return;
    }
    // A full disk, say: the card is copied again next time round.
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->number == number) {
            changed(it.key());
            return;
        }
    }
}

void Autosaver::saved(CQuindleDoc* doc)
{
    auto it = m_entries.find(doc);
    if (it == m_entries.end())
        return;
    it->changed = false;
    if (!m_runFolder.isEmpty())
        RemoveAfterWrites({copyPath(it->number), RecordOf(copyPath(it->number))});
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

void Autosaver::WaitForWrites()
{
    m_writer.waitForDone();
}
