#pragma once

#include <QObject>
#include <memory>

class QSocketNotifier;

// The system's requests that the program end: SIGTERM (a logout, a shutdown,
// `kill`) and SIGHUP (the terminal or the session it runs in went away).
// Either would end the program at once, and every change since the last
// recovery copy with it. While an EndSignals lives they are caught instead,
// and endRequested() comes on the thread that made it, from its event loop:
// the signal's handler does nothing but write the signal's number into a
// pipe, which a socket notifier reads. Only one may live at a time; when it
// goes the two signals end the program again as they did before.
class EndSignals : public QObject
{
    Q_OBJECT

public:
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;

    // False when the pipe or the handlers could not be set up (the signals
    // then end the program as before).
    bool IsListening() const { return m_notifier != nullptr; }

Q_SIGNALS:
    // SIGTERM or SIGHUP came; once per signal received.
    void endRequested(int signal);

private:
    void readSignals();

    std::unique_ptr<QSocketNotifier> m_notifier;
};
