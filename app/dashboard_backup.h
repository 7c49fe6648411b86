// The dashboard's Backup and Restore commands live in dashboard_backup.cpp; this is the
// question the program asks at start when a restore did not finish.
#pragma once

// When the last restore did not finish, says so and offers to put back what it replaced
// (Yes/No); tells what the undo did. Nothing happens when no restore is unfinished.
void OfferUndoOfUnfinishedRestore();
