/*
 * Stacks two arrow buttons and turns their clicks into steps of +1 or -1, holding no number
 * itself.
 */
#include "dialogs/controls/UpDownControl.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* arrowButton(Qt::ArrowType arrow, const char* name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    // With auto-repeat a held button goes on emitting clicked, so each repeat sends another step.
    button->setAutoRepeat(true);
    // A click leaves the keyboard where it was, so a field being edited does not lose it.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(16, 11);
    return button;
}

} // namespace

UpDownControl::UpDownControl(QWidget* parent)
    : QWidget(parent), m_up(arrowButton(Qt::UpArrow, "up", this)),
      m_down(arrowButton(Qt::DownArrow, "down", this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { Q_EMIT stepped(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Q_EMIT stepped(-1); });
}
