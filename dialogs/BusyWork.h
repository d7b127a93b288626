#pragma once

#include "platform/LongWork.h"

#include <QString>
#include <chrono>

class QWidget;

// Work the user waits for, run off the interface thread: the wait cursor
// shows at once, and a moment later (kDialogAfter, on the installed Clock)
// a small window says what is going on and offers Cancel. Esc cancels from
// the start. While the work runs, the program's windows repaint but take no
// input and cannot be closed, so nothing changes under it.
class BusyWork : public LongWork
{
public:
    static constexpr std::chrono::milliseconds kDialogAfter{1000};

    // `text` is what the window says; it belongs to `parent`'s window.
    BusyWork(QWidget* parent, const QString& text);

    bool Run(const Job& job) override;

private:
    QWidget* m_parent;
    QString m_text;
};
