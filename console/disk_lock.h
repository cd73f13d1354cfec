// The lock of the disk in the drive as the commands take it before they
// write: a wait for another program that is writing the disk, which the
// user can give up, and the message when no lock can be had.
#pragma once
#include "drive/drive_lock.h"

// Takes lock for a command's writes; true when the command goes on: it
// holds the lock, or there is no disk in the drive (every access then
// fails as it does with no disk, and so do the command's reads). While
// another program holds it, window 9 and the row below the page say so and
// the lock is tried again every few tens of milliseconds; Escape gives the
// command up, other keys are ignored. When no lock can be had, window 9
// says that nothing is written and waits for Space (Escape ends the
// program). Window 9 is shown for the messages when it is not already, and
// closed again after them; no message leaves it as it was.
bool take_disk_lock(drive_lock& lock);

// Has the disk-swap key take the disk's lock as the commands do before it
// re-points the drive, so that a swap waits for another program's write to
// the disk in the drive to end. The programs call it once at start.
void guard_disk_swaps();
