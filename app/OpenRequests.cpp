#include "app/OpenRequests.h"

#include "platform/Alarm.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

OpenRequests::OpenRequests(Opener opener, QObject* parent)
    : QObject(parent), m_opener(std::move(opener)), m_retry(Clock::current().NewAlarm())
{
    connect(m_retry.get(), &Alarm::rang, this, &OpenRequests::openNext);
}

OpenRequests::~OpenRequests() = default;

void OpenRequests::Add(const QStringList& files)
{
    for (const QString& f : files) {
        if (m_waiting.size() >= kMostWaiting)
            break;
        if (!m_waiting.contains(f))
            m_waiting.append(f);
    }
    // A look already on its way takes these too.
    if (!m_waiting.isEmpty() && !m_posted && !m_retry->IsActive())
        openSoon();
}

bool OpenRequests::CanOpenNow() const
{
    // An export or a print shows the wait cursor while it lets the window
    // repaint between its steps.
    return !m_opening && !QApplication::activeModalWidget() && !QApplication::activePopupWidget() &&
           !QGuiApplication::overrideCursor();
}

void OpenRequests::openSoon()
{
    m_retry->Stop();
    if (m_posted)
        return;
    m_posted = true;
    QTimer::singleShot(0, this, [this] {
        m_posted = false;
        openNext();
    });
}

void OpenRequests::openNext()
{
    if (m_waiting.isEmpty())
        return;
    if (!CanOpenNow()) {
        m_retry->Start(std::chrono::milliseconds(kRetryInterval));
        return;
    }
    const QString path = m_waiting.takeFirst();
    m_opening = true;
    m_opener(path);
    m_opening = false;
    // The next one after a return to the main loop.
    if (!m_waiting.isEmpty())
        openSoon();
}
