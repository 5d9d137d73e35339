#!/bin/sh
# Writes the Debian changelog of the package, newest first, from the project's CHANGELOG.md:
# each "## VERSION (YYYY-MM-DD)" heading becomes an entry, each "- " item a "  * " line with its
# continuation lines kept.
#   usage: debian-changelog.sh CHANGELOG.md PACKAGE "MAINTAINER <address>"
set -eu
changelog=$1 package=$2 maintainer=$3
awk -v package="$package" -v maintainer="$maintainer" '
    function close_entry() {
        if (version != "") {
            cmd = "date -u -R -d " date
            cmd | getline stamp
            close(cmd)
            printf "\n -- %s  %s\n", maintainer, stamp
        }
    }
    /^## / {
        close_entry()
        if (version != "") printf "\n"
        version = $2
        date = $3
        gsub(/[()]/, "", date)
        printf "%s (%s) unstable; urgency=medium\n\n", package, version
        next
    }
    version == "" { next }
    /^- / { sub(/^- /, ""); printf "  * %s\n", $0; next }
    /^  [^ ]/ { sub(/^  /, ""); printf "    %s\n", $0; next }
    END { close_entry() }
' "$changelog"
