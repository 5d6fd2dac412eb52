#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks (with sudo when not run as
# root) and then
#   run:  builds the program and its program folder (build/) and starts it
#         on the desktop it was started from, or
#   test: builds everything and runs every test.
# JOBS sets the number of parallel build jobs (all processors when not set).
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(g++ cmake ninja-build lld pkg-config qt6-base-dev libgl-dev libsqlcipher-dev libssl-dev
          libfreexl-dev libsodium-dev zlib1g-dev fonts-wqy-microhei python3-spyne
          python3-xlrd python3-lunardate python3-cryptography xvfb xauth poppler-utils
          clang-format qt6-translations-l10n)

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

JOBS=${JOBS:-$(nproc)}

# Builds the given targets, or everything (the tests and benchmarks too).
build() {
    local targets=()
    (($#)) && targets=(--target "$@")
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j "$JOBS" "${targets[@]}"
}

has_display() { [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; }

# The program is a desktop program: without a display it would wait unseen.
refuse_without_display() {
    has_display && return
    cat >&2 <<'TEXT'
The program is built (build/shouji), but there is no display to show it on.
Start it from a desktop session, from another machine over "ssh -X", or under
a virtual display of your own, for example:
    xvfb-run -a -s "-screen 0 1366x768x24" ./build/shouji
TEXT
    exit 1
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
    has_display || echo "No display: the program will be built but not started." >&2
    install_missing
    # The program, its workbook reader, the database and the import templates.
    build shouji program_folder import_templates
    refuse_without_display
    exec ./build/shouji
    ;;
test)
    install_missing
    check_format
    build
    cd build
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$JOBS"
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
