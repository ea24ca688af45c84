#!/bin/sh
# Installs the Debian packages that building and testing Zenotar need, when
# they are missing. Uses sudo when not run as root.
set -e
PACKAGES="g++ cmake make pkg-config libgtest-dev libbenchmark-dev libswe-dev swe-basic-data swetest libhowardhinnant-date-dev nlohmann-json3-dev tzdata clang libclang-rt-14-dev hyperfine libpng-dev imagemagick netpbm x11-apps"
# Vector graphics files read back by real readers in the tests.
PACKAGES="$PACKAGES ghostscript libwmf-bin librsvg2-bin libxml2-utils"
# The chart window (SDL2), and the display, keys and mouse of its tests.
PACKAGES="$PACKAGES libsdl2-dev xvfb xauth xdotool"
# Packaging: the Debian package (dpkg-shlibdeps), the manual page check and
# the package check (lintian).
PACKAGES="$PACKAGES dpkg-dev groff-base lintian"
# The themed renderer (cairo, pango and fontconfig), the fonts of its
# glyphs, and the PDF reader of its tests.
PACKAGES="$PACKAGES libcairo2-dev libpango1.0-dev fonts-noto-core fonts-dejavu-core poppler-utils"
# The Python module (pybind11), its tests (pytest, hypothesis) and its wheel
# built offline (build, wheel, setuptools).
PACKAGES="$PACKAGES pybind11-dev python3-pybind11 python3-dev python3-pytest python3-hypothesis"
PACKAGES="$PACKAGES python3-build python3-wheel python3-setuptools"
# The HTTP server (zenotar serve), the client of its tests, and the
# browser and load generators that check its page and its speed.
PACKAGES="$PACKAGES libcpp-httplib-dev python3 chromium curl wrk apache2-utils"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
echo "Installing:$missing"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing
