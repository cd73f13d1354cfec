// The program the frame serves, as the program described itself.
#include "frame/program.h"

namespace {

const program* served_program = nullptr;

}  // namespace

const program& frame_program() {
  return *served_program;
}

void frame_use(const program& served) {
  served_program = &served;
}
