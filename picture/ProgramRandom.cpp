/*
 * Creates the shared generator on the first call; later calls continue its sequence.
 */
#include "picture/ProgramRandom.h"

ProgramRandom& ProgramRandom::Shared()
{
    static ProgramRandom generator;
    return generator;
}
