/*
 * Empty default callbacks, so a listener overrides just what it needs.
 */
#include "CMMTimerListener.h"

void CMMTimerListener::OnMMTimer(CMMTimer*) {}

void CMMTimerListener::OnMMTimerIdle(CMMTimer*) {}
