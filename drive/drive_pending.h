// The files of the drive that must not outlive the program: the temporary
// files of writers not yet committed, and the roster lock's file. A fatal
// exit, a normal exit and a signal handler remove them.
#pragma once
#include <string>

// Lists a file for removal: name in the folder open as folder_fd, which the
// caller keeps open until it takes the entry off, or with folder_fd
// AT_FDCWD a path. Gives the entry, or -1 when the table is full or the name
// does not fit (the file is then not removed for the caller). The first
// entry taken registers drive_discard_pending to run at exit.
int drive_pending_add(int folder_fd, const std::string& name);
// Takes a file off the list (it was committed or removed); -1 does nothing.
void drive_pending_drop(int entry);

// Removes every listed file. Safe in a signal handler.
void drive_discard_pending();
