#!/bin/sh
# Installs every Debian package needed to build and test TARVO.
# Safe to run repeatedly: when everything is present it returns at once
# without touching apt.
set -eu

# fonts-dejavu-core is the usual desktop font: without it sans-serif falls
# to Liberation Mono, and the whole program shows in a monospace font.
# xdg-utils gives xdg-open, the default editor command of the editor items.
PACKAGES="cmake g++ make pkg-config libgtest-dev googletest qt6-base-dev \
libxlsxwriter-dev zlib1g-dev fonts-liberation fonts-dejavu-core xvfb xauth locales \
clang llvm libclang-rt-14-dev xdg-utils"

missing=""
for p in $PACKAGES; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    if [ "$status" != "installed" ]; then
        missing="$missing $p"
    fi
done

# The tests that prove numbers are read and written with "." whatever the
# user's locale need one locale with a decimal comma.
comma_locale() {
    if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
        $SUDO localedef -i de_DE -c -f UTF-8 de_DE.UTF-8 2>/dev/null ||
            echo "setup-deps: could not generate the de_DE.UTF-8 locale; two locale tests will be skipped" >&2
    fi
}

if [ -z "$missing" ]; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || { command -v sudo >/dev/null 2>&1 && SUDO="sudo"; }
    comma_locale
    exit 0
fi

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "setup-deps: missing packages:$missing; run this script as root" >&2
    exit 1
fi

$SUDO apt-get update
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends $missing
comma_locale
