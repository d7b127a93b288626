#pragma once

#include <QWidget>

class QToolButton;

// The pair of small arrow buttons beside a number field. Each click (and
// each repeat while an arrow is held) reports one step up or down; what the
// step changes is the owner's business.
class UpDownControl : public QWidget
{
    Q_OBJECT

public:
    explicit UpDownControl(QWidget* parent = nullptr);

    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

Q_SIGNALS:
    // +1 for the up arrow, -1 for the down arrow.
    void stepped(int delta);

private:
    QToolButton* m_up;
    QToolButton* m_down;
};
