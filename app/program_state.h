// The whole program's state in one reset: the bitmap table handed to the platform, the
// shared current-vehicle values, the settings, the log screens' values and the dashboard's
// pictures. Start-up and every test begin from it.
#pragma once

void ResetProgramState();
