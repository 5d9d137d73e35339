#!/usr/bin/env bash
# Draws the logo and the window icons into this folder (ImageMagick and fonts-noto-cjk).
# The outputs are committed; run this again only to change the artwork or add a size.
#   usage: draw-artwork.sh [icon sizes...]   (default: 16 32)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

red='#a8201a'
cream='#fbf3e4'
serif=Noto-Serif-CJK-SC-Bold
sans=Noto-Sans-CJK-SC-Bold

# The logo: a seal, 80 x 82, with the two characters of "appraisal" stacked in it. It is drawn
# as a JPEG and kept as its pixels in a PNG; the build turns that into the raw pixels the window
# shows (qt/pixels.h), so the window decodes no image at all.
jpeg=$(mktemp --suffix=.jpg)
trap 'rm -f "$jpeg"' EXIT
convert -size 80x82 xc:"$red" \
    -fill none -stroke "$cream" -strokewidth 2 -draw 'rectangle 4,4 75,77' \
    -stroke none -fill "$cream" -font "$serif" -pointsize 27 -gravity north \
    -annotate +0+6 '评' -annotate +0+40 '估' \
    -strip -quality 92 -sampling-factor 1x1 "$jpeg"
convert "$jpeg" -strip logo.png

# The window icon: the same seal with one character, in 16 colours. From 32 pixels up it
# keeps the seal's frame; below that the frame would crowd the character, so it has none.
icon() {
    local size=$1
    local frame=()
    if [ "$size" -ge 32 ]; then
        local inset=$(( size / 16 )) far=$(( size - 1 - size / 16 ))
        frame=(-fill none -stroke "$cream" -strokewidth "$(( size / 32 ))"
               -draw "rectangle $inset,$inset $far,$far" -stroke none)
        points=$(( size * 5 / 8 ))
    else
        points=$(( size * 3 / 4 ))
    fi
    convert -size "${size}x${size}" xc:"$red" "${frame[@]}" \
        -fill "$cream" -font "$sans" -pointsize "$points" \
        -gravity center -annotate +0+0 '评' \
        -strip -colors 16 "PNG8:zelmo-${size}.png"
}
for size in "${@:-16 32}"; do
    for s in $size; do icon "$s"; done
done
