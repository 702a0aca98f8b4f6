#!/usr/bin/env bash
# Installs the Debian packages the build needs (and those of the purposes named as arguments),
# when any is missing.
set -euo pipefail
packages=(cmake g++ make pkg-config libncurses-dev libgtest-dev libbenchmark-dev nlohmann-json3-dev tmux
          libcairo2-dev fonts-dejavu-core poppler-utils valgrind time)
# Extra tools by purpose: `install-deps.sh lint`, `install-deps.sh fuzz`.
for purpose in "$@"; do
  case "$purpose" in
    lint) packages+=(clang-format-14 clang-tidy-14) ;;
    fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    *) echo "install-deps.sh: unknown purpose $purpose" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
