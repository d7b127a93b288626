#pragma once

#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <chrono>
#include <memory>

class Alarm;
class CQuindleDoc;
class Clock;
class DocumentManager;
struct AutosaveRecord;
struct CardSnapshot;

// The recovery copies of this run: every changed card is copied into this
// run's own folder under the user's data folder (never beside the card's own
// file, which it never touches), so that a crash or a power cut loses little.
// A copy is made kQuietTime after the last change, once the user pauses, and
// while the changes go on without a pause at the latest the time of the
// Options after the first change since the last copy.
//
//   <root>/<run>.lock          held while this run lives (QLockFile)
//   <root>/<run>/card-N.mrtc   the copy: a plain card file
//   <root>/<run>/card-N.json   its title, its file and when it was made
//
// The copy is taken on the user-interface thread (the elements' clones share
// their pictures' pixels, so it is quick) and written on a thread of its own
// through QSaveFile; writes happen one after the other, in the order asked.
// A Save, or closing the card, removes its copy; the end of a clean run
// removes the whole folder. What a run that did not end cleanly leaves is
// offered by CrashRecovery at the next start. The time between copies and
// the time in their records come from the clock installed when the autosaver
// is made (Clock::current()).
//
// A run asked to end by the system (KeepForNextStart), or whose display went
// away (the program is then ended by exit() from within Qt), writes the
// copies of its changed cards at once and keeps them for the next start.
class Autosaver : public QObject
{
    Q_OBJECT

public:
    explicit Autosaver(DocumentManager& documents, const QString& root = DefaultRoot(),
                       QObject* parent = nullptr);
    // A clean end: waits for the writes, removes this run's copies and lets
    // go of its lock (unless the copies are kept for the next start).
    ~Autosaver() override;

    // How long after the last change the copy is made: long enough not to
    // write at every keystroke of a word, short enough that a crash soon after
    // an edit finds it copied.
    static constexpr std::chrono::seconds kQuietTime{5};

    // <the user's data folder>/autosave.
    static QString DefaultRoot();
    // Tests keep their copies apart.
    static void UseRootForTesting(const QString& root);

    // What the user is told when copies cannot be written, with the system's
    // reason ("No space left on device").
    static QString CannotWriteText(const QString& why);

    QString Root() const { return m_root; }
    // This run's folder; empty while it cannot be made (the run then makes
    // no copies, and tries again when a card is to be copied).
    QString RunFolder() const { return m_runFolder; }
    QString RunName() const { return m_runName; }
    static QString LockFileOf(const QString& root, const QString& run);

    // The copy of a card and its record, written or still to be written;
    // empty for a card this run does not know.
    QString CopyOf(const CQuindleDoc* doc) const;
    static QString RecordOf(const QString& copy);

    // Copies every card changed since its last copy now (the alarm does this).
    void SaveChanged();
    // Waits until every write asked for is done.
    void WaitForWrites();
    // Removes the files once every write asked for before is done.
    void RemoveAfterWrites(const QStringList& files);
    // Removes the files once a copy of `doc` is on disk: at once when the
    // one asked for before is written, else after the next that is; also
    // when the card is saved or closed. While no copy can be written they
    // stay. (A recovered card's old copy goes only once this run holds it.)
    void RemoveOnceCopied(const CQuindleDoc* doc, const QStringList& files);

    // The end of the session: the copy of every card changed since its last
    // copy is written now, on this thread, and this run's copies stay for
    // the next start's offer (which its lock, let go here, leaves to it).
    // Nothing is copied or removed after it. Options set to Never copy
    // nothing here either.
    void KeepForNextStart();
    bool IsKeepingCopies() const { return m_keeping; }

Q_SIGNALS:
    // A copy is on disk.
    void copyWritten(const QString& copy);
    // Copies cannot be written, for the first time since the last one
    // could (or since the start): `why` is the system's reason. While they
    // keep failing nothing more is said.
    void copiesFailing(const QString& why);

private:
    struct Entry
    {
        int number = 0;
        bool changed = false;   // changed since its last copy was asked for
        quint64 generation = 0; // counts the card's changes
    };

    void track(CQuindleDoc* doc);
    void changed(CQuindleDoc* doc);
    void saved(CQuindleDoc* doc);
    void forget(CQuindleDoc* doc);
    // Makes this run's folder and takes its lock, unless that is done.
    bool ensureFolder(QString* why);
    // Back on this thread after a write; a write that failed is tried again.
    void copyDone(int number, const QString& copy, const QString& failure);
    void failed(int number, const QString& why);
    // Sets the alarms for a change: the interval's, unless it is set, and
    // with `quiet` the pause's, moved on to kQuietTime from now. A copy that
    // failed is tried again by the interval's alone.
    void arm(bool quiet);
    // KeepForNextStart, with or without copies (on the way out of exit(),
    // as the settings last said: they may be gone by then).
    void keep(bool copiesOn);
    void setLastWord();
    QString copyPath(int number) const;
    // Writes the copy and its record; the reason when it could not.
    QString writeCopy(int number, quint64 generation, const AutosaveRecord& record,
                      const CardSnapshot& snapshot);
    AutosaveRecord recordOf(const CQuindleDoc& doc) const;

    DocumentManager& m_documents;
    QString m_root;
    QString m_runName;
    QString m_runFolder;
    std::unique_ptr<QLockFile> m_lock;
    QHash<CQuindleDoc*, Entry> m_entries;
    int m_nextNumber = 1;
    Clock& m_clock;
    std::unique_ptr<Alarm> m_alarm; // the Options' interval
    std::unique_ptr<Alarm> m_quiet; // the pause after the last change
    // The cards whose last copy failed: told when the first of them fails.
    QSet<int> m_failing;
    bool m_keeping = false;
    bool m_copiesOn = true;
    // The change each card's copy on disk holds, as the writer left it.
    mutable QMutex m_writtenLock;
    QHash<int, quint64> m_written;
    // Files that go once the card of that number is copied (RemoveOnceCopied).
    QHash<int, QStringList> m_removeOnceCopied;
    QThreadPool m_writer;
};
