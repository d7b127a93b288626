/*
 * Drives a bar without text that stays hidden between exports: start shows it at zero, advance and
 * setValue move it and let events through, and finish hides and clears it for the next run.
 */
#include "app/StatusBarProgress.h"

#include <QProgressBar>
#include <QStatusBar>

namespace {
constexpr int kBarWidth = 160;
}

StatusBarProgress::StatusBarProgress(QStatusBar& bar, Pump pump)
    : m_bar(new QProgressBar(&bar)), m_pump(std::move(pump))
{
    m_bar->setObjectName(QStringLiteral("ExportProgress"));
    m_bar->setMaximumWidth(kBarWidth);
    m_bar->setTextVisible(false);
    bar.addWidget(m_bar);
    m_bar->hide();
}

StatusBarProgress::~StatusBarProgress() = default;

void StatusBarProgress::start(int maximum)
{
    // A maximum of 0 would give the range 0 to 0, which Qt shows as a busy indicator with no
    // position.
    m_bar->setRange(0, std::max(1, maximum));
    m_bar->setValue(0);
    m_bar->show();
    if (m_pump)
        m_pump();
}

void StatusBarProgress::advance(int steps)
{
    setValue(m_bar->value() + steps);
}

void StatusBarProgress::setValue(int value)
{
    m_bar->setValue(std::clamp(value, m_bar->minimum(), m_bar->maximum()));
    if (m_pump)
        m_pump();
}

void StatusBarProgress::finish()
{
    m_bar->hide();
    m_bar->reset();
}
