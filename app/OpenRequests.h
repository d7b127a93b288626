#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class Alarm;

// The cards that later starts of the program hand over, waiting their turn.
// They are opened one at a time, and only while the program waits for the
// user in its own main loop: never inside a modal loop (a dialog or message
// box open, a menu shown, an export or print running under the wait cursor).
// A card that cannot be opened shows a message box; opened inside the one
// before it, a flood of such requests would nest message boxes until the
// stack gave out, taking the unsaved cards with it.
class OpenRequests : public QObject
{
    Q_OBJECT

public:
    using Opener = std::function<void(const QString& path)>;

    // Requests beyond this many waiting are dropped.
    static constexpr int kMostWaiting = 64;
    // How often a blocked queue looks again (milliseconds).
    static constexpr int kRetryInterval = 200;

    explicit OpenRequests(Opener opener, QObject* parent = nullptr);
    ~OpenRequests() override;

    // Queues the files; a file already waiting is not queued twice.
    void Add(const QStringList& files);
    int Waiting() const { return int(m_waiting.size()); }

    // True when nothing modal is running and no card is being opened.
    bool CanOpenNow() const;

private:
    // Looks at the queue once the program is back in its loop.
    void openSoon();
    void openNext();

    Opener m_opener;
    QStringList m_waiting;
    // A look at the queue is on its way, at the next round of the loop...
    bool m_posted = false;
    // ... or a while after the last look found the program busy (on the
    // installed clock).
    std::unique_ptr<Alarm> m_retry;
    bool m_opening = false;
};
