#!/usr/bin/env bash
# Installs what Vokra needs to build, play and test on Debian 12 (run as root, or with sudo at hand).
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  liballegro5-dev liballegro-image5-dev liballegro-audio5-dev liballegro-acodec5-dev
  liballegro-ttf5-dev liballegro-dialog5-dev liballegro-video5-dev
  libbox2d-dev libx11-dev libgtest-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick fonts-clear-sans sox libsox-fmt-all python3 python3-pil
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
