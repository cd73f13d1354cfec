// The frame of every export option: no terminal, the drive, a check that the
// test's roster and answer key are there, then the text on standard output.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Runs an export of test (0 or 1) made by make and returns the exit status:
// 0, or 1 after one line on standard error (no roster or answer key on the
// disk in the drive, a read error, standard output not writable).
int run_export(int16_t test, const std::function<std::string(int16_t test)>& make);
