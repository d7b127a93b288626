/*
 * Gives Alarm's virtual destructor its body, with nothing extra to release.
 */
#include "platform/Alarm.h"

Alarm::~Alarm() = default;
