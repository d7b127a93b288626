#include "app/OpenRequests.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

OpenRequests::OpenRequests(Opener opener, QObject* parent) : QObject(parent), m_opener(std::move(opener))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &OpenRequests::openNext);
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
    if (!m_waiting.isEmpty() && !m_timer.isActive())
        m_timer.start(0);
}

bool OpenRequests::CanOpenNow() const
{
    // An export or a print shows the wait cursor while it lets the window
    // repaint between its steps.
    return !m_opening && !QApplication::activeModalWidget() && !QApplication::activePopupWidget() &&
           !QGuiApplication::overrideCursor();
}

void OpenRequests::openNext()
{
    if (m_waiting.isEmpty())
        return;
    if (!CanOpenNow()) {
        m_timer.start(kRetryInterval);
        return;
    }
    const QString path = m_waiting.takeFirst();
    m_opening = true;
    m_opener(path);
    m_opening = false;
    // The next one after a return to the main loop.
    if (!m_waiting.isEmpty())
        m_timer.start(0);
}
