#!/bin/sh
# Tries the Debian packages on a fresh Debian bookworm system: a minimal root
# made with debootstrap, the packages installed there with apt-get (which
# fetches what they depend on), the program run from another directory with
# no environment variables and its output compared with the build's; then
# the library package used to build the README's example program. Needs
# root, debootstrap and the network; not run by the test suite.
#
# Usage: sh scripts/try-package-fresh.sh [build-dir] [root-dir]
#   build-dir  a Release build (default build-release; made when missing)
#   root-dir   where the fresh system goes (default /tmp/zenotar-fresh-root,
#              made anew and removed at the end)
set -e
cd "$(dirname "$0")/.."
build=${1:-build-release}
root=${2:-/tmp/zenotar-fresh-root}
mirror=http://deb.debian.org/debian

[ "$(id -u)" = 0 ] || { echo "try-package-fresh: run as root (debootstrap, chroot)"; exit 1; }
command -v debootstrap >/dev/null || apt-get install -y debootstrap

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZENOTAR_TESTS=OFF >/dev/null
cmake --build "$build" -j 4 >/dev/null
build=$(cd "$build" && pwd)
rm -f "$build"/zenotar*.deb
(cd "$build" && cpack -G DEB >"$build/fresh-cpack.log" 2>&1) || { cat "$build/fresh-cpack.log"; exit 1; }
program_deb=$(ls "$build"/zenotar_*.deb)
dev_deb=$(ls "$build"/zenotar-dev_*.deb)

case "$root" in /|"") echo "try-package-fresh: refusing root '$root'"; exit 1 ;; esac
rm -rf "$root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >/dev/null
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
cp "$program_deb" "$dev_deb" "$root/tmp/"
# From here on a failed check is reported and the next one runs.
set +e

# Commands in the fresh system, with an empty environment.
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
  DEBIAN_FRONTEND=noninteractive sh -c "$1"; }
failed=0
check() {  # description, then the status of the check ($?)
  if [ "$2" = 0 ]; then echo "ok:     $1"; else echo "FAILED: $1"; failed=1; fi
}

in_root "apt-get update -q >/dev/null && apt-get install -y -q /tmp/$(basename "$program_deb")" \
  >"$build/fresh-install.log" 2>&1
check "apt-get install ./$(basename "$program_deb") (log: $build/fresh-install.log)" $?

# The same charts from the installed program, run from another directory,
# and from the build tree, both without environment variables.
mkdir -p "$root/root/elsewhere"
compare() {  # description, then the switches
  what=$1
  shift
  in_root "cd /root/elsewhere && zenotar $*" >"$build/fresh-out.txt" 2>&1 || true
  (cd /tmp && env -i "$build/zenotar" "$@") >"$build/tree-out.txt" 2>&1 || true
  cmp -s "$build/fresh-out.txt" "$build/tree-out.txt"
  check "$what: the same output as the build tree" $?
}
compare "the example chart" -qa Aug 20 1995 10:30pm 5 122W20 47N36 -v
compare "a chart with a zone name" -qa Aug 20 1995 10:30pm America/Los_Angeles 122W20 47N36 -v
compare "stars, uranians and cusps" -qa Aug 20 1995 10:30pm 5 122W20 47N36 -v -U -u -C
in_root "cd /root/elsewhere && zenotar -qa Aug 20 1995 10:30pm 5 122W20 47N36 -v 2>&1 >/dev/null" \
  >"$build/fresh-err.txt"
[ ! -s "$build/fresh-err.txt" ]
check "no warning (the ephemeris files are found)" $?
in_root "cd /root/elsewhere && zenotar -i seattle-1995.dat -Ib | grep -q 'Sun in Leo'"
check "the data directory's chart and interpretation files" $?
in_root "cd /usr/share/doc/zenotar/examples && zenotar -i report.dat | grep -q 'Example chart'"
check "the example command file" $?
in_root "test ! -e /usr/include/zenotar"
check "the program package holds no development files" $?

in_root "apt-get install -y -q man-db >/dev/null 2>&1 && MANPAGER=cat man zenotar | grep -q SYNOPSIS"
check "man zenotar" $?

# The library package pulls its development packages; the README's example
# builds with pkg-config and with CMake and casts the chart.
awk '/^```cpp/{f=1;next}/^```/{f=0}f' README.md >"$root/root/cast.cpp"
printf '%s\n' 'cmake_minimum_required(VERSION 3.16)' 'project(cast CXX)' \
  'find_package(Zenocalc REQUIRED)' 'add_executable(cast cast.cpp)' \
  'target_link_libraries(cast Zenotar::zenocalc)' >"$root/root/CMakeLists.txt"
in_root "apt-get install -y -q --no-install-recommends g++ make cmake pkg-config \
  /tmp/$(basename "$dev_deb")" >>"$build/fresh-install.log" 2>&1
check "apt-get install ./$(basename "$dev_deb")" $?
in_root "cd /root && g++ -std=c++17 cast.cpp \$(pkg-config --cflags --libs zenocalc) -o cast-pc \
  && ./cast-pc | grep -q '^Sun  *147.628'"
check "the library example with pkg-config" $?
in_root "cd /root && cmake -S . -B b >/dev/null && cmake --build b >/dev/null \
  && ./b/cast | grep -q '^Sun  *147.628'"
check "the library example with find_package(Zenocalc)" $?

rm -f "$build/fresh-out.txt" "$build/tree-out.txt" "$build/fresh-err.txt"
[ "$failed" = 0 ] && echo "try-package-fresh: all checks passed"
exit "$failed"
