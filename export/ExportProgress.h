#pragma once

// What a long export reports while it runs. The main window shows it in its
// progress indicator and lets the window repaint between steps; the command
// line and tests may follow it or pass none.
class ExportProgress
{
public:
    virtual ~ExportProgress() = default;

    // The export starts; it will count up to `maximum`.
    virtual void start(int maximum) = 0;
    // A step of the export is done.
    virtual void advance(int steps) = 0;
    // The export has reached `value`.
    virtual void setValue(int value) = 0;
    // The export is over, well or not; the indicator goes away.
    virtual void finish() = 0;
};
