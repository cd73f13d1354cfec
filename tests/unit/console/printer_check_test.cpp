// The printer status check: a ready printer passes silently, a busy or
// deselected one is reported in the message window until Space.
#include <optional>
#include <string>

#include "console/console.h"
#include "console/printer_check.h"
#include "console/windows.h"
#include "keys/kbd.h"
#include "printer/prn.h"
#include "console_fixture.h"
#include "terminal/page.h"
#include "terminal/term_keys.h"

namespace {

// Sets the page up as a run would have it: a titled full-page window 0 and, over it, message
// window 9 with a line already in it. With something on the page, a check that redraws even an
// unchanged-looking window can be noticed.
class PrinterReadyTest : public SupportTest {
 protected:
  void SetUp() override {
    SupportTest::SetUp();
    make_window(0, " TITLE ", 0, 0, 24, 78, 1);
    show_window(0);
    clear_window(0);
    make_window(9, "", 17, 17, 23, 62, 1);
    show_window(9);
    clear_window(9);
    window_puts(9, "P R I N T I N G", attr_printing);
  }
};

std::string hex_run(const char* hex, size_t count) {
  std::string run;
  for (size_t i = 0; i < count; ++i) run += hex;
  return run;
}

std::string whole_page() { return page_dump_text(0, 0, 24, 79) + page_dump_attrs(0, 0, 24, 79); }

TEST_F(PrinterReadyTest, AReadyPrinterDrawsNothing) {
  // All three values have both bit 0x80 and bit 0x10 set; the other bits differ and must not
  // matter. 0xD8, for example, is 1101 1000.
  for (uint8_t status : {0x90, 0xFF, 0xD8}) {
    prn_force_status(status);
    const std::string before = whole_page();
    EXPECT_EQ(printer_ready(), 0) << int{status};
    EXPECT_EQ(whole_page(), before);
  }
}

TEST_F(PrinterReadyTest, ANotReadyPrinterIsReportedUntilSpace) {
  struct Case {
    uint8_t status;
    std::string message;
  };
  // Bit 0x80 clear means busy, whatever bit 0x10 says: 0x00 lacks both and still reports busy.
  // Only with 0x80 set does a clear 0x10 give the second message, as in 0xEF.
  for (const Case& c : {Case{0x10, "     PRINTER BUSY"}, Case{0x00, "     PRINTER BUSY"},
                        Case{0x80, " PRINTER NOT SELECTED"}, Case{0xEF, " PRINTER NOT SELECTED"}}) {
    SCOPED_TRACE(int{c.status});
    prn_force_status(c.status);
    // The x comes first to show that the wait swallows other keys; the empty queue afterwards
    // shows that both keys were read.
    term_feed_keys({kbd_key_for_char('x'), kbd_space});
    EXPECT_EQ(printer_ready(), -1);
    EXPECT_FALSE(term_key_waiting());
    const std::string blank(44, ' ');
    // The interior is 44 cells wide: 2 blanks, the message, then 42 less its length. The prompt
    // line adds up the same way, 2 + 23 + 19.
    const std::string line1 = "  " + c.message + std::string(42 - c.message.size(), ' ');
    const std::string line2 = "  <Space Bar to Continue>" + std::string(19, ' ');
    EXPECT_EQ(page_dump_text(18, 18, 22, 61),
              blank + "\n" + line1 + "\n" + line2 + "\n" + blank + "\n" + blank + "\n");
    // Red starts at page column 20, so the message's own leading blanks are coloured too, but not
    // the two cells before them.
    EXPECT_EQ(page_dump_attrs(19, 20, 19, 19 + static_cast<int>(c.message.size())),
              hex_run("04", c.message.size()) + "\n");
    EXPECT_EQ(page_dump_attrs(20, 20, 20, 42), hex_run("04", 23) + "\n");
  }
}

// The notice after a run that lost bytes, in the layout and red of the
// printer message.
TEST_F(PrinterReadyTest, AnIncompletePrintoutIsReportedUntilSpace) {
  term_feed_keys({kbd_key_for_char('x'), kbd_space});
  printout_incomplete_notice();
  EXPECT_FALSE(term_key_waiting());
  const std::string blank(44, ' ');
  EXPECT_EQ(page_dump_text(18, 18, 22, 61), blank + "\n" + "   PRINTOUT INCOMPLETE" +
                                                std::string(22, ' ') + "\n" +
                                                "  <Space Bar to Continue>" +
                                                std::string(19, ' ') + "\n" + blank + "\n" +
                                                blank + "\n");
  EXPECT_EQ(page_dump_attrs(19, 20, 19, 39), hex_run("04", 20) + "\n");
  EXPECT_EQ(page_dump_attrs(20, 20, 20, 42), hex_run("04", 23) + "\n");
}

TEST_F(PrinterReadyTest, EscapeAtTheReportEndsTheProcess) {
  prn_force_status(0x10);
  // The keys are fed inside the lambda because the death test runs it in a child process, so the
  // Escape never stays queued for the parent.
  const auto escape = [] {
    term_feed_keys({kbd_escape});
    printer_ready();
  };
  EXPECT_EXIT(escape(), testing::ExitedWithCode(157), "");
}

}  // namespace
