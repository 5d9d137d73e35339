#!/usr/bin/env bash
# zelmo-calc's standard streams as a script or a careless user meets them, one case a run:
#   streams.sh EXE CASE
set -euo pipefail
exe=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
good=$'income\t20000000\t90\t5\t上限'
answer=$'20000000\t82,125\t4,106'

case $2 in
help_into_a_full_device)
    # A help or version that cannot be written says so.
    for option in --help --version; do
        set +e; err=$("$exe" "$option" 2>&1 >/dev/full); status=$?; set -e
        [ "$status" = 1 ] || fail "$option: status $status"
        [ "$err" = "zelmo-calc: cannot write the output" ] || fail "$option said: $err"
    done
    ;;
unreadable_input)
    # A directory for standard input is a read error, not an empty input.
    set +e; err=$("$exe" < / 2>&1 >/dev/null); status=$?; set -e
    [ "$status" = 1 ] || fail "status $status"
    [[ $err == "zelmo-calc: cannot read standard input: "* ]] || fail "said: $err"
    ;;
long_lines_in_bounded_memory)
    # 100 MiB of tabs, then a good line, in an address space of about three times the line:
    # the long line is held, counted and reported, and the next one still runs.
    set +e
    out=$( (ulimit -v 360000; { head -c 104857600 /dev/zero | tr '\0' '\t'; printf '\n%s\n' "$good"; } \
        | "$exe") 2>"$tmp/err"); status=$?
    set -e
    err=$(cat "$tmp/err")
    [ "$status" = 1 ] || fail "status $status"
    [ "$err" = "line 1: expected 5 tab-separated fields, found 104857601" ] || fail "said: $err"
    [ "$out" = "$answer" ] || fail "printed: $out"
    ;;
line_too_long_for_memory)
    # 300 MB in an address space that cannot hold it: reported, and the next line still runs.
    set +e
    out=$( (ulimit -v 360000; { head -c 300000000 /dev/zero | tr '\0' '7'; printf '\n%s\n' "$good"; } \
        | "$exe") 2>"$tmp/err"); status=$?
    set -e
    err=$(cat "$tmp/err")
    [ "$status" = 1 ] || fail "status $status"
    [[ $err == "line 1: too long to "* ]] || fail "said: $err"
    [ "$out" = "$answer" ] || fail "printed: $out"
    ;;
control_characters_in_bounded_memory)
    # An amount of 100 MiB of control characters is written escaped, four times its length,
    # in pieces: in an address space of about three times the line.
    set +e
    size=$( (ulimit -v 360000; { printf 'income\t'; head -c 104857600 /dev/zero | tr '\0' '\1'
        printf '\t100\t10\t上限\n'; } | "$exe") 2>"$tmp/err" | wc -c); status=${PIPESTATUS[0]}
    set -e
    [ "$status" = 0 ] || fail "status $status: $(cat "$tmp/err")"
    [ "$size" = $((4 * 104857600 + 9)) ] || fail "wrote $size bytes"
    ;;
argument_not_utf8)
    # A byte of no UTF-8 character in an argument is refused, as a control character is: an
    # 8-bit terminal takes a lone 0x9b for the start of an escape sequence.
    set +e; err=$("$exe" income $'5\x9b31m' 2>&1 >/dev/null); status=$?; set -e
    [ "$status" = 2 ] || fail "status $status"
    [ "$(head -n 1 <<<"$err")" = "zelmo-calc: argument 2 is not UTF-8" ] || fail "said: $err"
    ;;
coprocess)
    # A script writes one line and waits for its answer before it writes the next.
    coproc calc { "$exe"; }
    for _ in 1 2; do
        printf '%s\n' "$good" >&"${calc[1]}"
        IFS= read -r -t 10 got <&"${calc[0]}" || fail "no answer within 10 s"
        [ "$got" = "$answer" ] || fail "answered: $got"
    done
    exec {calc[1]}>&-
    wait "$calc_PID"
    ;;
errors_in_order)
    # Standard output and error to one place: a message comes after the lines before it.
    got=$(printf '%s\nbad\n%s\n' "$good" "$good" | "$exe" 2>&1 || true)
    [ "$got" = "$answer"$'\nline 2: expected 5 tab-separated fields, found 1\n'"$answer" ] \
        || fail "wrote: $got"
    ;;
one_write_a_message)
    # Each bad line's message is written whole, in one write to standard error (a sanitizer's
    # own report may add writes of its own).
    trace=$tmp/trace
    printf 'bad\n%.0s' $(seq 100) | strace -f -s 200 -e trace=write -o "$trace" "$exe" 2>/dev/null || true
    writes=$(grep -c '^[0-9]* *write(2, "line [0-9]*: expected 5 tab-separated fields, found 1\\n"' \
        "$trace" || true)
    [ "$writes" = 100 ] || fail "$writes of 100 messages written in one piece"
    ;;
*)
    fail "no case $2"
    ;;
esac
echo "ok $2"
