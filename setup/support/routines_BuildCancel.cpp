/*
 * Holds the build's cancel flag in one process-wide variable, which only SetBuildCancelled
 * changes.
 */
#include "support/routines_BuildCancel.h"

namespace {
bool cancelled = false;
}

bool BuildCancelled() { return cancelled; }
void SetBuildCancelled(bool value) { cancelled = value; }
