# Shared by the scripts in this folder: package installation and the build.
set -euo pipefail

ZELMO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ZELMO_BUILD=${ZELMO_BUILD:-$ZELMO_ROOT/build/dev}

# Everything the build, the tests and the window need, as Debian 12 packages.
ZELMO_PACKAGES=(
    cmake g++ ninja-build
    libgtest-dev libbenchmark-dev
    qt6-base-dev qt6-base-private-dev qt6-translations-l10n fonts-noto-cjk
    xvfb xauth pkg-config libxcb-damage0-dev
)

# What the tests need beyond that: the fuzzers' compiler and runtime, locale sources, a window
# manager for the start-up tests, strace for zelmo-calc's writes.
ZELMO_TEST_PACKAGES=(clang libclang-rt-14-dev locales openbox x11-utils strace)

# What building, checking and installing the Debian package needs.
ZELMO_PACKAGE_PACKAGES=(file dpkg-dev desktop-file-utils appstream xdotool openbox lintian)

# What the Windows build and its tests under wine need: the cross compiler, wine, GoogleTest's
# sources, a display with a window manager, the Song face wine shows 宋体 with, and the tools
# that make the icon and the logo bitmap from the artwork.
ZELMO_WINDOWS_PACKAGES=(
    cmake ninja-build g++-mingw-w64-x86-64-posix wine wine64 googletest
    xvfb xauth openbox xdotool fonts-arphic-uming icoutils netpbm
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

# Configures (once) and builds the project in $ZELMO_BUILD.
zelmo_build() {
    if [ ! -f "$ZELMO_BUILD/build.ninja" ]; then
        cmake -S "$ZELMO_ROOT" -B "$ZELMO_BUILD" -G Ninja "$@"
    fi
    cmake --build "$ZELMO_BUILD"
}

# The Windows build (preset windows) that scripts/package-windows and
# scripts/test-package-windows use; ZELMO_WINDOWS_BUILD=folder puts it elsewhere.
ZELMO_WINDOWS_BUILD=${ZELMO_WINDOWS_BUILD:-$ZELMO_ROOT/build/windows}

# What building and trying the Windows zip and installer needs beyond the Windows build:
# makensis, and Python to read the zip and the programs' headers.
ZELMO_WINDOWS_PACKAGE_PACKAGES=(nsis python3)

# What the page needs: emscripten (and the node it runs on) to build core and form to
# WebAssembly, Chromium and node for its tests, Python to serve it.
ZELMO_WEB_PACKAGES=(cmake ninja-build g++ emscripten nodejs chromium python3 fonts-noto-cjk)

# The web build (preset web): the module, zelmo-calc for node and the site in
# $ZELMO_WEB_BUILD/web/site; scripts/package-web copies the site to build/web/site.
ZELMO_WEB_BUILD=$ZELMO_ROOT/build/web/cmake

# Configures (once) and builds the web preset. emscripten's optimiser needs node's acorn, which
# Debian keeps in /usr/share/nodejs.
zelmo_build_web() {
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
    if [ ! -f "$ZELMO_WEB_BUILD/build.ninja" ]; then
        (cd "$ZELMO_ROOT" && emcmake cmake --preset web >/dev/null)
    fi
    cmake --build "$ZELMO_WEB_BUILD"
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
