# What a fresh Debian 12 machine needs to build, run and test the program.
PACKAGES=(g++ cmake make ninja-build ccache pkg-config qtbase5-dev qtbase5-dev-tools libqt5serialport5-dev
          iproute2 util-linux fonts-dejavu-core poppler-utils wget python3 xvfb
          xfsprogs dosfstools)

install_missing_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo apt-get update
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
    fi
}

# Configures the build folder $1 of the repository $2 with the options that follow. Every build folder of the
# scripts is made with one generator, Ninja, which keeps every processor busy; a folder made earlier keeps the
# generator it has.
configure_build() {
    local build="$1" source="$2"
    shift 2
    local generator=(-G Ninja)
    [ -f "$build/CMakeCache.txt" ] && generator=()
    cmake "${generator[@]}" -S "$source" -B "$build" "$@"
}

# The options of the program's own build, made by scripts/run.sh in build-release/: those of the README's Release
# tests in the same folder, so that neither undoes the other (the run command builds only the program).
RUN_BUILD_OPTIONS=(-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON)
