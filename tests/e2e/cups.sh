# A private CUPS server for tests: its own configuration, spool and logs in
# one folder, reached only through a unix socket there. Needs root and cupsd.
#
# Source it, or run it as `bash cups.sh FUNCTION ARGS...` (one call a shell).
#
#   cups_start DIR           start cupsd with everything in DIR (an empty or
#                            missing folder); waits until it answers, exports
#                            CUPS_SERVER=DIR/socket. Status 0 when it runs.
#   cups_add_raw_queue NAME OUTFILE
#                            a raw queue, enabled and accepting, whose jobs
#                            are appended to OUTFILE byte for byte (the
#                            capture backend below); needs CUPS_SERVER or DIR.
#   cups_add_pdf_queue NAME OUTDIR
#                            a CUPS-PDF queue (Debian's printer-driver-cups-pdf)
#                            whose jobs become PDF files in OUTDIR. The backend
#                            reads its settings only from /etc/cups, so they go
#                            to a file there named for this server, which
#                            cups_stop removes again.
#   cups_set_default NAME    makes NAME the server's default destination.
#   cups_stop_queue NAME     disables NAME (printer-state stopped).
#   cups_reject_queue NAME   makes NAME reject new jobs.
#   cups_wait_jobs [NAME]    waits (at most about 10 s) until no job of NAME
#                            (or of any queue) is left; status 1 if some are.
#   cups_stop DIR            stops the server of DIR and waits until it is gone.
#
# The functions that talk to the server take it from CUPS_SERVER; as
# separate `bash cups.sh` calls they need CUPS_SERVER=DIR/socket set by the
# caller. Typical use:
#   cups_start "$dir" && cups_add_raw_queue lp1 "$dir/printed" && cups_set_default lp1
#   ... print ...; cups_wait_jobs lp1; cmp expected "$dir/printed"; cups_stop "$dir"

# Starts a private cupsd in DIR.
cups_start() {
  local dir=$1 sub entry
  command -v cupsd >/dev/null || { echo "cups_start: cupsd is not installed" >&2; return 1; }
  mkdir -p "$dir" || return 1
  dir=$(cd "$dir" && pwd) || return 1
  chmod 755 "$dir"
  mkdir -p "$dir/conf/ppd" "$dir/conf/ssl" "$dir/spool/tmp" "$dir/log" "$dir/cache" \
    "$dir/state/certs" "$dir/serverbin/backend"
  # ServerBin: the system's programs, with the capture backend added.
  for sub in /usr/lib/cups/*; do
    [ "${sub##*/}" = backend ] && continue
    ln -sfn "$sub" "$dir/serverbin/${sub##*/}"
  done
  for entry in /usr/lib/cups/backend/*; do
    ln -sfn "$entry" "$dir/serverbin/backend/${entry##*/}"
  done
  # Mode 0700: cupsd runs such a backend as root, so it may write anywhere.
  cat >"$dir/serverbin/backend/capture" <<'BACKEND'
#!/bin/sh
# Appends each job's bytes to the file its device URI names (capture:/PATH).
if [ $# -eq 0 ]; then
  echo 'direct capture "Unknown" "Capture to a file"'
  exit 0
fi
out=${DEVICE_URI#capture:}
if [ $# -ge 6 ]; then cat "$6" >>"$out"; else cat >>"$out"; fi
BACKEND
  chmod 700 "$dir/serverbin/backend/capture"

  cat >"$dir/cupsd.conf" <<EOF
Listen $dir/socket
LogLevel warn
MaxLogSize 0
Browsing Off
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
JobRetryLimit 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  cat >"$dir/cups-files.conf" <<EOF
ServerRoot $dir/conf
ServerBin $dir/serverbin
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
SystemGroup root
EOF
  # In the foreground of a background job, so that its pid is ours.
  cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null >"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$dir/cupsd.pid"
  export CUPS_SERVER=$dir/socket
  local tries
  for tries in $(seq 100); do
    if [ -S "$dir/socket" ] && lpstat -r >/dev/null 2>&1; then return 0; fi
    cups_pid_alive "$(cat "$dir/cupsd.pid")" || break
    sleep 0.05
  done
  echo "cups_start: cupsd did not answer; see $dir/log" >&2
  cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null
  cups_stop "$dir"
  return 1
}

# Adds a raw queue NAME that appends every job to OUTFILE.
cups_add_raw_queue() {
  local name=$1 out=$2
  case $out in /*) ;; *) out=$PWD/$out ;; esac
  lpadmin -p "$name" -E -v "capture:$out" 2>&1 | grep -v 'deprecated' >&2
  lpstat -p "$name" >/dev/null 2>&1
}

# Adds a CUPS-PDF queue NAME that writes each job as a PDF file into OUTDIR.
# Text goes to PostScript through pdftocairo, which keeps it extractable
# (the default renderer loses the fonts' character codes).
cups_add_pdf_queue() {
  local name=$1 out=$2 dir=${CUPS_SERVER%/socket} tag
  [ -x /usr/lib/cups/backend/cups-pdf ] || { echo "cups_add_pdf_queue: cups-pdf is not installed" >&2; return 1; }
  case $out in /*) ;; *) out=$PWD/$out ;; esac
  tag=e2e-$(printf %s "$dir" | md5sum | cut -c1-12)-$name
  mkdir -p "$out" "$dir/pdf/spool" "$dir/pdf/log" || return 1
  cat >"/etc/cups/cups-pdf-$tag.conf" <<EOF || return 1
Out $out
AnonDirName $out
Spool $dir/pdf/spool
Log $dir/pdf/log
Grp root
EOF
  echo "/etc/cups/cups-pdf-$tag.conf" >>"$dir/pdf/settings"
  lpadmin -p "$name" -E -v "cups-pdf:/$tag" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
    -o pdftops-renderer-default=pdftocairo 2>&1 | grep -v 'deprecated' >&2
  lpstat -p "$name" >/dev/null 2>&1
}

cups_set_default() { lpadmin -d "$1"; }
cups_stop_queue() { cupsdisable "$1"; }
cups_reject_queue() { cupsreject "$1"; }

# Waits until the queue (or the server) has no unfinished job.
cups_wait_jobs() {
  local tries
  for tries in $(seq 200); do
    [ -z "$(lpstat -o ${1:+"$1"} 2>/dev/null)" ] && return 0
    sleep 0.05
  done
  echo "cups_wait_jobs: jobs still queued" >&2
  return 1
}

# True while PID runs (a zombie waiting for its parent counts as gone).
cups_pid_alive() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}

# Stops the cupsd started in DIR.
cups_stop() {
  local dir=$1 pid tries
  if [ -f "$dir/pdf/settings" ]; then
    xargs rm -f <"$dir/pdf/settings"
    rm -f "$dir/pdf/settings"
  fi
  [ -f "$dir/cupsd.pid" ] || return 0
  pid=$(cat "$dir/cupsd.pid")
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null  # reaps it when this shell started it
  for tries in $(seq 100); do
    cups_pid_alive "$pid" || break
    sleep 0.05
  done
  cups_pid_alive "$pid" && kill -9 "$pid" 2>/dev/null
  rm -f "$dir/cupsd.pid"
  return 0
}

# Run as a script: the first argument names the function.
if [ "${BASH_SOURCE[0]}" = "$0" ] && [ $# -gt 0 ]; then
  "$@"
fi
