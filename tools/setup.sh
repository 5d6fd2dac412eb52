#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, builds the program and then
#   run:  starts it from its program folder (build/), or
#   test: runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(g++ cmake ninja-build lld pkg-config qt6-base-dev libgl-dev libsqlcipher-dev
          libfreexl-dev libsodium-dev zlib1g-dev fonts-wqy-microhei python3-spyne
          python3-xlrd python3-cryptography xvfb xauth poppler-utils clang-format)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if ((${#missing[@]})); then
        local sudo=""
        [[ $(id -u) -ne 0 ]] && sudo="sudo"
        $sudo apt-get update -qq
        # sudo drops the environment: pass the front end through env.
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
    fi
}

build() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j "$(nproc)"
}

# Every C++ file follows .clang-format; the test command fails on one that does not.
check_format() {
    local bad=()
    while IFS= read -r -d '' f; do
        clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
    done < <(git ls-files -z '*.cpp' '*.h' 2>/dev/null || find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0)
    if ((${#bad[@]})); then
        echo "Not formatted as .clang-format says (run clang-format -i on them):" >&2
        printf '  %s\n' "${bad[@]}" >&2
        exit 1
    fi
}

case "${1:-}" in
run)
    install_missing
    build
    if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
        echo "No display: starting under Xvfb." >&2
        exec xvfb-run -a ./build/shouji
    fi
    exec ./build/shouji
    ;;
test)
    install_missing
    check_format
    build
    cd build
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
