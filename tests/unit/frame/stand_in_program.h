// The program the frame tests serve.
#pragma once
#include "frame/program.h"

extern const program stand_in_program;
