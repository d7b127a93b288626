#include "dialogs/BusyWork.h"

#include "dialogs/BusyDialog.h"
#include "platform/Alarm.h"
#include "platform/CancelFlag.h"
#include "platform/Clock.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QKeyEvent>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Holds the user's input to the program while the work runs: Esc cancels,
// anything else for the program's windows is dropped (the busy window,
// once shown, takes its own), and no window closes.
class HeldInput : public QObject
{
public:
    HeldInput(CancelFlag& cancel, const QPointer<BusyDialog>& dialog) : m_cancel(cancel), m_dialog(dialog)
    {
        qApp->installEventFilter(this);
    }
    ~HeldInput() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                // Taken as a key, so that no shortcut of the window has it.
                event->accept();
                if (event->type() == QEvent::KeyPress) {
                    m_cancel.Cancel();
                    if (m_dialog)
                        m_dialog->reject();
                }
                return true;
            }
            return !InDialog(watched);
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Shortcut:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::Drop:
            return !InDialog(watched);
        case QEvent::Close:
            if (InDialog(watched))
                return false;
            event->ignore();
            return true;
        default:
            return false;
        }
    }

private:
    bool InDialog(QObject* watched) const
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && m_dialog && (widget == m_dialog || m_dialog->isAncestorOf(widget));
    }

    CancelFlag& m_cancel;
    const QPointer<BusyDialog>& m_dialog;
};

} // namespace

BusyWork::BusyWork(QWidget* parent, const QString& text) : m_parent(parent), m_text(text) {}

bool BusyWork::Run(const Job& job)
{
    CancelFlag cancel;
    WaitCursor wait;
    QPointer<BusyDialog> dialog = new BusyDialog(m_text, m_parent ? m_parent->window() : nullptr);
    QObject::connect(dialog, &BusyDialog::cancelled, dialog, [&cancel] { cancel.Cancel(); });
    HeldInput held(cancel, dialog);

    QEventLoop loop;
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    const std::unique_ptr<Alarm> alarm = Clock::current().NewAlarm();
    // The window takes the keyboard, so that Esc reaches it from the
    // windows it blocks.
    QObject::connect(alarm.get(), &Alarm::rang, dialog, [&dialog] {
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    });
    watcher.setFuture(QtConcurrent::run([&job, &cancel] { job(cancel); }));
    alarm->Start(kDialogAfter);
    if (!watcher.isFinished())
        loop.exec();
    // The loop ends early when the program is asked to quit: the work is
    // told to stop then, and waited for, as it holds what this frame lends
    // it.
    if (!watcher.isFinished()) {
        cancel.Cancel();
        watcher.waitForFinished();
    }
    alarm->Stop();
    delete dialog;
    return !cancel.IsCancelled();
}
