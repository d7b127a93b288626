#include "app/SingleInstance.h"

#include "platform/UserOnly.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

constexpr quint32 kMagic = 0x4D495254; // "MIRT"
constexpr char kTaken = 1;

QByteArray encode(const QStringList& files)
{
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << kMagic << files;
    }
    QByteArray message;
    QDataStream head(&message, QIODevice::WriteOnly);
    head.setVersion(QDataStream::Qt_6_4);
    head << quint32(payload.size());
    return message + payload;
}

} // namespace

QString SingleInstance::DefaultServerName()
{
    return ServerNameIn(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
}

QString SingleInstance::ServerNameIn(const QString& runtimeFolder)
{
    const QString name = QStringLiteral("greeting-mirthel");
    if (UserOnly::IsPrivateFolder(runtimeFolder))
        return QDir(runtimeFolder).filePath(name);
    // No runtime folder of this user's (another user may have made the one
    // Qt falls back to in the shared temporary folder): a folder of the
    // user's own under the cache folder, never a name in a shared one.
    const QString fallback = QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                                 .filePath(QStringLiteral("handoff"));
    if (UserOnly::EnsurePrivateFolder(fallback))
        return QDir(fallback).filePath(name);
    return QString(); // no channel: every start runs on its own
}

SingleInstance::SingleInstance(const QString& serverName, QObject* parent)
    : QObject(parent), m_name(serverName)
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::IsListening() const
{
    return m_server && m_server->isListening();
}

bool SingleInstance::Listen()
{
    if (IsListening())
        return true;
    if (m_name.isEmpty())
        return false;
    // Someone answering on the name is a running program. Ask first: a server
    // open to one user only is made aside and moved into place, which would
    // silently take the name from the running one.
    {
        QLocalSocket probe;
        probe.connectToServer(m_name);
        if (probe.waitForConnected(500))
            return false;
    }
    // Nobody answers: whatever is there was left behind.
    QLocalServer::removeServer(m_name);
    delete m_server;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            // Only this user's own starts may hand over a card.
            if (!UserOnly::PeerIsThisUser(socket->socketDescriptor())) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            serve(socket);
        }
    });
    return true;
}

void SingleInstance::serve(QLocalSocket* socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (socket->bytesAvailable() < qint64(sizeof(quint32)))
            return;
        QDataStream head(socket->peek(sizeof(quint32)));
        head.setVersion(QDataStream::Qt_6_4);
        quint32 size = 0;
        head >> size;
        if (size > kLargestRequest) {
            socket->abort();
            return;
        }
        if (socket->bytesAvailable() < qint64(sizeof(quint32)) + size)
            return;
        socket->read(sizeof(quint32));
        QDataStream in(socket->read(size));
        in.setVersion(QDataStream::Qt_6_4);
        quint32 magic = 0;
        QStringList files;
        in >> magic >> files;
        if (in.status() != QDataStream::Ok || magic != kMagic) {
            socket->abort();
            return;
        }
        socket->write(&kTaken, 1);
        socket->flush();
        Q_EMIT filesReceived(files);
    });
}

bool SingleInstance::HandOff(const QString& serverName, const QStringList& files, int timeoutMs)
{
    if (serverName.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // A card's path goes to this user's own program only: whoever else
    // listens on the name learns nothing, and the card opens here.
    if (!UserOnly::PeerIsThisUser(socket.socketDescriptor())) {
        socket.abort();
        return false;
    }
    QStringList absolute;
    for (const QString& f : files)
        absolute << QFileInfo(f).absoluteFilePath();
    socket.write(encode(absolute));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    char answer = 0;
    socket.read(&answer, 1);
    socket.disconnectFromServer();
    return answer == kTaken;
}
