#pragma once

// Shows the wait cursor over the whole program while it lives; the arrow comes
// back when it goes. Nested wait cursors are fine. Does nothing without a GUI.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_active = false;
};
