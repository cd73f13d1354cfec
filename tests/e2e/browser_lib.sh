# Pages in a real browser, for the tests of the HTML outputs: Debian's
# chromium headless with the network off, and the accessibility audit of a
# page by axe-core (scripts/install-axe) injected into a copy of it. Sourced
# after lib.sh.

CHROMIUM=${CHROMIUM:-/usr/bin/chromium}

# browser_or_skip WHAT: skips the rest of the test when there is no chromium.
browser_or_skip() {
  [[ -x $CHROMIUM ]] || skip_rest "$1" "no chromium ($CHROMIUM)"
}

# axe_or_skip WHAT: skips the rest of the test when axe-core is not at
# $AXE_CORE (scripts/test sets it from scripts/install-axe).
axe_or_skip() {
  browser_or_skip "$1"
  [[ -n ${AXE_CORE:-} && -s $AXE_CORE ]] ||
    skip_rest "$1" "no axe-core (AXE_CORE=${AXE_CORE:-unset}; scripts/install-axe gives it)"
}

# page_checks_or_skip WHAT: skips the rest of the test without what the
# checks of a page need: chromium and axe-core, html5lib and Pillow for the
# Python of the checks (PYTHON becomes the system's python3 where only it
# has them), and pdftotext and pdfinfo for the page's print.
page_checks_or_skip() {
  axe_or_skip "$1 in a browser"
  # html5lib is a Debian package: the system's python3 has it where the
  # harness's Python (another python3 first on the PATH) may not.
  "$PYTHON" -c 'import html5lib' 2>/dev/null || PYTHON=/usr/bin/python3
  "$PYTHON" -c 'import html5lib' 2>/dev/null ||
    skip_rest "$1's checks" "no html5lib for python3 (python3-html5lib)"
  "$PYTHON" -c 'import PIL' 2>/dev/null ||
    skip_rest "$1's screenshots" "no Pillow for python3 (python3-pil)"
  command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null ||
    skip_rest "$1's print" "no pdftotext or pdfinfo (poppler-utils)"
}

# browser ARG... URL: chromium headless, with a fresh profile, no network
# (every host name resolves to nothing) and nothing of its own fetched;
# the sandbox off only as root, where chromium refuses to start with it.
browser() {
  local profile
  profile=$(mktemp -d "$T/profile.XXXXXX")
  local flags=(--headless --disable-gpu --no-first-run --disable-background-networking
    --disable-component-update --disable-sync --disable-quic --disable-extensions
    --host-resolver-rules="MAP * ~NOTFOUND" --user-data-dir="$profile")
  [[ $(id -u) -ne 0 ]] || flags+=(--no-sandbox)
  HOME=$profile timeout 120 "$CHROMIUM" "${flags[@]}" "$@" 2>>"$T/chromium.log" ||
    fail "chromium $* failed: $(tail -n 5 "$T/chromium.log")"
}

# axe_audit WHAT PAGE: axe-core's rules run on a copy of the HTML file PAGE
# (its Content-Security-Policy, which forbids every script, taken out, the
# engine and its run put in); fails with each violation, its impact and the
# elements it was found on. The page itself is never changed.
axe_audit() {
  local what=$1 page=$2 copy
  copy=$(mktemp "$T/audited.XXXXXX.html")
  "$PYTHON" "$E2E_DIR/axe_audit.py" prepare "$page" "$AXE_CORE" "$copy" ||
    fail "$what: no copy of $page to audit"
  browser --virtual-time-budget=30000 --dump-dom "file://$copy" >"$copy.dom"
  local found
  found=$("$PYTHON" "$E2E_DIR/axe_audit.py" violations "$copy.dom") ||
    fail "$what: the accessibility audit: $found"
  echo "ok: $what: no accessibility violation (axe-core)"
}

# width_check WHAT PAGE: PAGE, its folded tables opened, in a window 800 px
# wide: no wider than the window, and every table fits it or scrolls in a
# box of its own.
width_check() {
  "$PYTHON" "$E2E_DIR/report_page.py" width-prepare "$2" "$T/narrow.html"
  browser --window-size=800,1200 --hide-scrollbars --virtual-time-budget=5000 --dump-dom \
    "file://$T/narrow.html" >"$T/narrow.dom"
  "$PYTHON" "$E2E_DIR/report_page.py" width "$T/narrow.dom" || fail "$1: at 800 px"
}
