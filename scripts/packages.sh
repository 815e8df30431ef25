# What a fresh Debian 12 machine needs to build, run and test the program.
PACKAGES=(g++ cmake make ninja-build ccache pkg-config qtbase5-dev qtbase5-dev-tools libqt5serialport5-dev
          iproute2 util-linux fonts-dejavu-core poppler-utils wget python3 xvfb)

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
