// Private to terminal/: the signals. The handlers give the terminal back from
// bytes prepared in advance and end or stop the process, or leave a wake for
// the layer that draws; they make only async-signal-safe calls.
#pragma once
#include <termios.h>

#include <csignal>
#include <string_view>

// What the program holds of the terminal, for the handlers to give back:
// nothing, the line that asks for a larger window, or the page.
enum class term_held : sig_atomic_t { nothing, size_line, page };

// Installs the handlers of SIGHUP, SIGINT, SIGQUIT and SIGTERM (those not
// ignored): they give back what the program holds, remove the drive's
// pending files, then end the process by the signal. A stop (SIGTSTP) gives
// the terminal back first and takes it again when the process goes on
// (SIGCONT); that, and a resize (SIGWINCH), leave a wake. Further calls do
// nothing.
void term_catch_signals();

void term_set_held(term_held what);
term_held term_holding();

// The modes the terminal was found in, which a give-back restores, and the
// program's own, which a continue sets again. Set before anything is held.
void term_keep_modes(const termios& found, const termios& program);

// The bytes worked out in advance for the handlers: those that give the
// page back (attributes and colours reset, the cursor shown, keypad mode
// ended, the alternate screen left), those that take it again after a stop,
// and those that wipe the size line. At most 256 bytes each.
enum class term_prepared { give_back_page, take_back_page, wipe_size_line };
void term_prepare(term_prepared which, std::string_view bytes);
std::string_view term_prepared_bytes(term_prepared which);
// Writes prepared bytes to the terminal in one write, as a handler does.
void term_send_prepared(term_prepared which);

// Gives back what the program holds (the page or the size line) and the
// modes as they were found; says what it gave back.
term_held term_give_back();
// Ends the process as a hangup does: the terminal has gone.
void term_hang_up();

// The descriptor a handler's wake-up makes readable, for the key input's
// wait; -1 before term_catch_signals.
int term_wake_fd();
// What the handlers left since the last call: the window changed size, or
// the terminal was taken back after a stop. Either wants the screen drawn
// again by the layer that draws it.
struct term_wakes {
  bool resized = false;
  bool taken_back = false;
};
term_wakes term_take_wakes();
