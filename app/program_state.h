// The whole program's state in one reset: what the platform needs from the program (the
// bitmap table, the program's name and its words for the platform's messages), the
// shared current-vehicle values, the settings, the log screens' values and the dashboard's
// pictures. Start-up and every test begin from it.
#pragma once

void ResetProgramState();
