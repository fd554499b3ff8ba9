#!/usr/bin/env bash
# Installs the Debian packages that are missing for a build ("build"), for the tests ("test"),
# for the fuzz targets ("fuzz": clang with libFuzzer and the symbolizer for its reports) or for
# the Debian package ("package": its tools, lintian, and debootstrap for the install test).
# Needs root or sudo only when something is actually missing.
set -euo pipefail
build_packages=(cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev libvorbis-dev
    libx11-dev libgl-dev libgl1-mesa-dri libcairo2-dev libjpeg-dev libpng-dev zlib1g-dev
    fonts-dejavu-core libcpp-httplib-dev libsqlite3-dev libpq-dev nlohmann-json3-dev)
test_packages=(googletest libgtest-dev libbenchmark-dev xvfb xauth xdotool evilwm
    sound-theme-freedesktop appstream man-db postgresql chromium)
fuzz_packages=(clang libclang-rt-14-dev llvm-14)
package_packages=(dpkg-dev lintian debootstrap)

wanted=("${build_packages[@]}")
[ "${1:-build}" = test ] && wanted+=("${test_packages[@]}")
[ "${1:-build}" = fuzz ] && wanted+=("${fuzz_packages[@]}")
[ "${1:-build}" = package ] && wanted+=("${package_packages[@]}")

missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null; then
    sudo=(sudo)
else
    echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
