# Shared set-up of scripts/play and scripts/test: installs what is missing,
# configures and builds. Sourced, not run.
set -euo pipefail

HEXALUME_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
HEXALUME_BUILD="${HEXALUME_BUILD:-$HEXALUME_ROOT/build}"
HEXALUME_GAME="$HEXALUME_BUILD/game"

# Debian packages the build, the game and the tests need.
HEXALUME_PACKAGES=(
    g++ cmake make pkg-config ccache clang-format
    libwxgtk3.2-dev libwxgtk-media3.2-dev libgtk-3-dev
    libsdl2-mixer-dev libxrandr-dev libx11-dev libasio-dev libcairo2-dev libpango1.0-dev libfontconfig-dev fonts-dejavu-core ffmpeg
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
    gstreamer1.0-plugins-ugly gstreamer1.0-libav gstreamer1.0-x
    xvfb xauth xdotool x11-apps x11-utils imagemagick python3
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    dpkg-dev lintian desktop-file-utils appstream mmdebstrap pulseaudio pulseaudio-utils
)

phase_start() {
    PHASE_NAME="$1"
    PHASE_T0=$(date +%s)
    echo "== $PHASE_NAME"
}

phase_end() {
    echo "== $PHASE_NAME: $(( $(date +%s) - PHASE_T0 )) s"
}

install_missing_packages() {
    local missing=()
    local pkg
    for pkg in "${HEXALUME_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The Release build folder. Its install prefix is the Debian package's, because the
# game has its installed data folder compiled in; scripts/package reuses this folder.
configure_build_folder() {
    cmake -S "$HEXALUME_ROOT" -B "$HEXALUME_BUILD" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX=/usr "$@" >/dev/null
}

configure_and_build() {
    local jobs
    jobs=$(nproc 2>/dev/null || echo 2)
    configure_build_folder "$@"
    cmake --build "$HEXALUME_BUILD" --parallel "$jobs"
}
