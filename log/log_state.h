// The program-wide values of the log screens, put back to their state at program start.
#pragma once

void ResetLogState();
