#pragma once

#include "export/ExportProgress.h"

#include <functional>

class QProgressBar;
class QStatusBar;

// A long export's progress, in the main window's status bar. Every step also
// lets the waiting events through, so the window keeps painting.
class StatusBarProgress : public ExportProgress
{
public:
    using Pump = std::function<void()>;

    StatusBarProgress(QStatusBar& bar, Pump pump);
    ~StatusBarProgress() override;

    void start(int maximum) override;
    void advance(int steps) override;
    void setValue(int value) override;
    void finish() override;

    // The bar shown while an export runs (hidden otherwise).
    QProgressBar* Bar() const { return m_bar; }

private:
    QProgressBar* m_bar;
    Pump m_pump;
};
