// The program's entry: runs the dashboard until it closes. The desktop's main function
// sets up the device folder and the user interface, then calls this.
#pragma once

int RunMotrix();
