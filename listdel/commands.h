// listdel's commands: List/Print and Delete.
#pragma once
#include <cstdint>
#include <string_view>

// Removes the management score file of a slot; a failure is passed over.
void delete_x(std::string_view prefix, int16_t slot);
void no_students_notice();
