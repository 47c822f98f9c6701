#!/usr/bin/env bash
# Installs the Debian packages the build needs, or prints the exact install line when it may not.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config
  # clang (the `clang`/`clang++` commands) builds the sanitizer tree (asan preset, so CI's second
  # build) and the fuzz targets; compiler-rt holds its ASan and UBSan runtimes.
  clang clang-14 libclang-rt-14-dev
  # The LLVM linker: the test executables link the whole engine, 2-3x faster than the default.
  lld
  libbullet-dev librecast-dev libglm-dev nlohmann-json3-dev libcurl4-openssl-dev libsqlite3-dev libstb-dev
  libsdl2-dev libopenal-dev libimgui-dev libgl-dev
  # Offscreen rendering without a display (tests, screenshots): Mesa's EGL and its software driver.
  libegl1 libegl-mesa0 libgl1-mesa-dri
  # The UI's text font (ImGui's built-in font is the fallback).
  fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 openssl ca-certificates
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
line="apt-get update && apt-get install -y ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing Debian packages. Install them as root, then run this command again:" >&2
  echo "  sudo sh -c '$line'" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q "${missing[@]}"
