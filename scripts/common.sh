# Shared by the scripts in this folder: package installation and the build.
set -euo pipefail

ZELMO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ZELMO_BUILD=${ZELMO_BUILD:-$ZELMO_ROOT/build/dev}

# Everything the build, the tests and the window need, as Debian 12 packages.
ZELMO_PACKAGES=(
    cmake g++ ninja-build
    libgtest-dev libbenchmark-dev
    qt6-base-dev qt6-base-private-dev qt6-translations-l10n libfontconfig-dev fonts-noto-cjk
    xvfb xauth pkg-config libxcb-damage0-dev
)

# What the tests need beyond that: the fuzzers' compiler and runtime, locale sources, a window
# manager for the start-up tests, strace for zelmo-calc's writes, poppler-utils to read back a
# printed sheet.
ZELMO_TEST_PACKAGES=(clang libclang-rt-14-dev locales openbox x11-utils strace poppler-utils)

# What building, checking and installing the Debian package needs.
ZELMO_PACKAGE_PACKAGES=(file dpkg-dev desktop-file-utils appstream xdotool openbox x11-utils lintian
    dbus-daemon)

# What the Windows build and its tests under wine need: the cross compiler, wine, GoogleTest's
# sources, a display with a window manager, the Song face wine shows 宋体 with, and the tools
# that make the icon and the logo bitmap from the artwork.
ZELMO_WINDOWS_PACKAGES=(
    cmake ninja-build g++-mingw-w64-x86-64-posix wine wine64 googletest
    xvfb xauth openbox x11-utils xdotool fonts-arphic-uming icoutils netpbm
)

# Installs the packages that are not installed yet; does nothing (and asks for nothing) when
# all are there.
zelmo_install_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}" >&2
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 \
        install -y -q --no-install-recommends "${missing[@]}"
}

# Configures (once, with the preset ZELMO_PRESET, default dev) and builds the project in
# $ZELMO_BUILD; ARGS are further settings for that first configuration.
ZELMO_PRESET=${ZELMO_PRESET:-dev}
zelmo_build() {
    if [ ! -f "$ZELMO_BUILD/build.ninja" ]; then
        (cd "$ZELMO_ROOT" && cmake --preset "$ZELMO_PRESET" -B "$ZELMO_BUILD" "$@")
    fi
    cmake --build "$ZELMO_BUILD"
}

# The Windows build (preset windows) that scripts/package-windows and
# scripts/test-package-windows use; ZELMO_WINDOWS_BUILD=folder puts it elsewhere.
ZELMO_WINDOWS_BUILD=${ZELMO_WINDOWS_BUILD:-$ZELMO_ROOT/build/windows}

# What building and trying the Windows zip and installer needs beyond the Windows build:
# makensis, and Python to read the zip and the programs' headers.
ZELMO_WINDOWS_PACKAGE_PACKAGES=(nsis python3 dbus-daemon)

# What the page needs: emscripten (and the node it runs on) to build core and form to
# WebAssembly, Chromium and node for its tests, Python to serve it.
ZELMO_WEB_PACKAGES=(cmake ninja-build g++ emscripten nodejs chromium python3 fonts-noto-cjk poppler-utils)

# The web build (preset web): the module, zelmo-calc for node and the site in
# $ZELMO_WEB_BUILD/web/site; scripts/package-web copies the site to build/web/site.
ZELMO_WEB_BUILD=$ZELMO_ROOT/build/web/cmake

# Configures (once) and builds the web preset (arguments go to `cmake --build`, such as
# --target NAME). emscripten's optimiser needs node's acorn, which Debian keeps in
# /usr/share/nodejs.
zelmo_build_web() {
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
    if [ ! -f "$ZELMO_WEB_BUILD/build.ninja" ]; then
        (cd "$ZELMO_ROOT" && emcmake cmake --preset web >/dev/null)
    fi
    cmake --build "$ZELMO_WEB_BUILD" "$@"
}

# The version of the top project(), the one place it stands.
zelmo_version() {
    sed -n 's/^project(zelmo VERSION \([^ )]*\).*/\1/p' "$ZELMO_ROOT/CMakeLists.txt"
}

# zelmo_wait_for_window SECONDS ARGS...: prints the first window that `xdotool search ARGS`
# finds, asking again until one shows; fails after SECONDS. xdotool's own --sync gives up with
# an X error when a window goes away while it walks the tree, as wine's start-up windows do.
zelmo_wait_for_window() {
    local end=$((SECONDS + $1)) found
    shift
    while :; do
        found=$(xdotool search "$@" 2>/dev/null | head -n 1) || true
        if [ -n "$found" ]; then
            echo "$found"
            return 0
        fi
        [ $SECONDS -lt "$end" ] || return 1
        sleep 0.2
    done
}

# zelmo_on_exit COMMAND: runs COMMAND when this shell ends, also after an error or an
# interrupt; the command added last runs first. A subshell keeps a list of its own, so that it
# does not undo its parent's set-up.
zelmo_on_exit() {
    if [ "${ZELMO_EXIT_SHELL:-}" != "$BASHPID" ]; then
        ZELMO_EXIT_SHELL=$BASHPID
        ZELMO_EXIT_COMMANDS=()
        trap zelmo_run_exit_commands EXIT
        trap 'exit 130' INT
        trap 'exit 143' TERM
    fi
    ZELMO_EXIT_COMMANDS=("$1" "${ZELMO_EXIT_COMMANDS[@]}")
}
zelmo_run_exit_commands() {
    local status=$? command
    trap - EXIT INT TERM
    for command in "${ZELMO_EXIT_COMMANDS[@]}"; do
        eval "$command" || true
    done
    exit "$status"
}

# zelmo_temp_dir VAR: makes a temporary folder, removed when this shell ends, named in VAR.
zelmo_temp_dir() {
    local zelmo_temp_dir_made
    zelmo_temp_dir_made=$(mktemp -d "${TMPDIR:-/tmp}/zelmo.XXXXXX")
    zelmo_on_exit "rm -rf '$zelmo_temp_dir_made'"
    printf -v "$1" %s "$zelmo_temp_dir_made"
}

# zelmo_stop PID: ends a process this shell started, and waits for it.
zelmo_stop() {
    kill "$1" 2>/dev/null || return 0
    wait "$1" 2>/dev/null || true
}

# zelmo_start_xvfb [WxHxD]: starts an X server of this shell's own and exports DISPLAY; it ends
# when this shell ends. Xvfb takes the first free display itself and says which once it accepts
# connections, so servers started at the same moment never race for a number.
zelmo_start_xvfb() {
    local dir pid end
    zelmo_temp_dir dir
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp 3>"$dir/display" \
        >"$dir/log" 2>&1 &
    pid=$!
    zelmo_on_exit "zelmo_stop $pid"
    end=$((SECONDS + 60))
    until [ -s "$dir/display" ]; do
        if ! kill -0 "$pid" 2>/dev/null || [ $SECONDS -ge $end ]; then
            cat "$dir/log" >&2
            echo "Xvfb did not start" >&2
            return 1
        fi
        sleep 0.05
    done
    DISPLAY=:$(head -n 1 "$dir/display")
    export DISPLAY
    ZELMO_XVFB_PID=$pid
}

# zelmo_wait_for_wm PID: returns once the window manager PID manages the screen of $DISPLAY
# (it has announced itself on the root window, so a window mapped from then on gets its frame);
# fails if it ends first or takes over a minute.
zelmo_wait_for_wm() {
    local end=$((SECONDS + 60))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        if ! kill -0 "$1" 2>/dev/null || [ $SECONDS -ge $end ]; then
            echo "the window manager did not start on $DISPLAY" >&2
            return 1
        fi
        sleep 0.05
    done
}

# zelmo_start_wm: starts openbox on $DISPLAY and returns once it manages the screen; it ends
# when this shell ends, or with zelmo_stop "$ZELMO_WM_PID". An openbox that ends before it
# manages the screen (seen once on a loaded machine, in 0.1 s) is started again, twice at most,
# with what it said.
zelmo_start_wm() {
    local pid log try
    zelmo_temp_dir log
    for try in 1 2 3; do
        openbox --sm-disable >"$log/openbox" 2>&1 &
        pid=$!
        zelmo_on_exit "zelmo_stop $pid"
        if zelmo_wait_for_wm "$pid"; then
            ZELMO_WM_PID=$pid
            return 0
        fi
        grep -v 'valid menu file' "$log/openbox" >&2 || true
        zelmo_stop "$pid"
    done
    return 1
}

# No D-Bus session bus: programs that would use one (Qt, wine) go on without it, and none may
# start one of its own (dbus-launch's autolaunch, where dbus-x11 is installed, leaves a daemon
# running and writes ~/.dbus). A stage that wants a bus starts its own with dbus-run-session.
zelmo_no_session_bus() {
    export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/zelmo-has-no-session-bus
}

# zelmo_result NAME passed|failed: one test outside CTest (a fuzzer, a package test), counted
# by scripts/test with CTest's own.
zelmo_result() {
    echo "zelmo test $2: $1"
}
