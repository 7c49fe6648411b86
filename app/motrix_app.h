// The application: takes the moment of start, makes sure the folder of the vehicle logs
// exists, and runs the dashboard until it closes; there is no message loop of its own.
#pragma once

class CMotrixApp {
public:
    // Runs the program to its end; returns the process's exit status.
    int Run();
};

// The program's entry: the desktop's main function sets up the device folder and the user
// interface, then calls this.
int RunMotrix();
