#pragma once

#include <QList>
#include <QString>
#include <functional>

class QFileDevice;

// Files that belong together (a web page and its pictures, the two sheets
// of a card, the pictures of its sections) written as one: all of them are
// put in place or none. Each file is written beside its name first, as
// AtomicFile writes one, every write checked and the file synced to the
// disk; only commit() puts them in place, one rename each, and only when
// every file of the set was written whole. A set that failed, or goes
// uncommitted, removes its temporary files, so no earlier file of the set
// is touched: a full disk part way through leaves the earlier set as it was
// rather than a mix of old and new files.
class AtomicFileSet
{
public:
    AtomicFileSet() = default;
    AtomicFileSet(const AtomicFileSet&) = delete;
    AtomicFileSet& operator=(const AtomicFileSet&) = delete;
    // Removes the temporary files of a set that was not committed.
    ~AtomicFileSet();

    // Writes the file `name` of the set beside it: `fill` writes into the
    // open file and may say why it failed. As AtomicFile, an existing file
    // that may not be written or is a folder is refused and a symbolic link
    // is written through. False once anything of the set failed; `why` then
    // holds the reason, the system's where it has one.
    bool write(const QString& name, const std::function<bool(QFileDevice&, QString&)>& fill, QString& why);

    // Puts every file in place when every one was written whole, each with
    // the permissions of the file it replaces. Otherwise removes them all and
    // returns false, leaving every earlier file as it was. An empty set
    // commits.
    bool commit();

    int count() const { return int(m_files.size()); }
    bool failed() const { return !m_failure.isEmpty(); }
    // The system's reason for the first failure, and the file it was writing.
    QString failure() const { return m_failure; }
    QString failedName() const { return m_failedName; }

private:
    struct File
    {
        QString name;      // as the caller gave it
        QString target;    // the file put in place (a link's target)
        QString temporary; // where it is written until then
    };

    bool fail(const QString& name, const QString& why);
    void removeTemporaries();

    QList<File> m_files;
    QString m_failure;
    QString m_failedName;
    bool m_committed = false;
};
