#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// One running program per user takes the cards that later starts name: a
// second start with a card file hands the file over and ends. The channel
// is a local socket in a folder of the user's own, open to that user only;
// both ends check that the other runs as the same user.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // Requests larger than this are not read.
    static constexpr qint64 kLargestRequest = 1 << 20;

    // The socket of this user's running program: in the user's runtime
    // folder, or when that is not the user's own, in a private folder under
    // the user's cache folder. Empty when there is neither.
    static QString DefaultServerName();
    // The same for the runtime folder `runtimeFolder`.
    static QString ServerNameIn(const QString& runtimeFolder);

    explicit SingleInstance(const QString& serverName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Starts taking requests. A socket left behind by a program that has
    // gone is replaced; false when another program is already listening
    // (or the socket cannot be made).
    bool Listen();
    bool IsListening() const;

    // Hands the files (made absolute here, as the running program's folder
    // differs) to the program listening on `serverName`. True once that
    // program has taken them; false when none is running.
    static bool HandOff(const QString& serverName, const QStringList& files, int timeoutMs = 3000);

Q_SIGNALS:
    void filesReceived(const QStringList& files);

private:
    void serve(QLocalSocket* socket);

    QString m_name;
    QLocalServer* m_server = nullptr;
};
