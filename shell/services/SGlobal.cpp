/*
 * Defines the g_sGlobal object that the windows and services share.
 */
#include "SGlobal.h"

SGlobal g_sGlobal{};
