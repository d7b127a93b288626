#pragma once

#include <QtGlobal>

// The torn edge's random numbers: a linear congruential generator whose
// state is 1 when the program starts and is never seeded, so the program
// tears the same sequence of edges every time it runs. Each draw gives a
// number from 0 to 32767.
class ProgramRandom
{
public:
    explicit ProgramRandom(quint32 state = 1) : m_state(state) {}

    int Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return int((m_state >> 16) & 0x7FFFu);
    }
    quint32 State() const { return m_state; }

    // The one generator of the program.
    static ProgramRandom& Shared();

private:
    quint32 m_state;
};
