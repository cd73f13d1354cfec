// A scratch drive shared by the fuzz targets: each input becomes one file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// Points the drive at a private temporary folder (once) and writes the
// input there under name, byte for byte.
void fuzz_put_file(std::string_view name, const uint8_t* data, size_t size);
// Stops the process with a message when a property does not hold.
void fuzz_check(bool holds, const char* what);
