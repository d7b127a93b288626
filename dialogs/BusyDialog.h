#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The small window of work the user waits for: what is going on, and
// "Cancel" (Esc and the window's close button cancel too, as in any
// dialog). BusyWork shows it once the work has run a moment and closes it
// when the work has ended; a cancel asks the work to stop and says so
// until it has.
class BusyDialog : public QDialog
{
    Q_OBJECT

public:
    // Wide enough for a file's name on the line.
    static constexpr int kMinimumWidth = 360;

    BusyDialog(const QString& text, QWidget* parent);

    QPushButton* CancelButton() const { return m_cancel; }
    QString Text() const;

    // Cancel, Esc or the close button.
    void reject() override;

Q_SIGNALS:
    void cancelled();

private:
    QLabel* m_text;
    QPushButton* m_cancel;
    bool m_cancelled = false;
};
