#!/bin/sh
# Regenerates every picture and the key click under resources/ from the scripts beside this one.
# Needs python3, rsvg-convert (librsvg2-bin), ImageMagick and the Liberation fonts.
set -eu
here=$(dirname "$0")
python3 "$here/draw_pictures.py"
python3 "$here/make_click.py"
