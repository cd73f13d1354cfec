// Private to drive/: the names of the files a program makes for a moment (a
// writer's temporary file, the swap's new link), which carry the host and
// the process, and the removal of those that a process of this host left
// when it ended before it could remove them.
#pragma once
#include <string>

// "HOST.PID": this host's name made safe for a file name (letters, digits,
// '-' and '_', at most 32 of them; others become '_') and this process's id.
std::string drive_temp_owner();

// Removes the writers' temporary files ".NAME.HOST.PID.N.tmp" in the folder
// open as folder_fd (with AT_FDCWD, at path) whose HOST is this host and
// whose process no longer runs. Another host's files and a running
// process's stay, and so do the files named without a host, whose process
// cannot be told.
void drive_temp_remove_dead(int folder_fd, const std::string& path = {});
