#!/usr/bin/env bash
# Installs whatever the build, the game and the tests need and is not yet on this machine.
# Safe to run again: packages already present are skipped, and nothing is installed when all are.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libgl1 libegl1 libgles2 libgl1-mesa-dri
  libpugixml-dev libcurl4-openssl-dev nlohmann-json3-dev libcli11-dev help2man
  libcairo2-dev libstb-dev zlib1g-dev libvorbis-dev libogg-dev libfreetype-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-comfortaa
  xvfb xauth xdotool libx11-dev
  openjdk-17-jdk-headless
  dpkg-dev fakeroot lintian desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
