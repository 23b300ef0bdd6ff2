#!/usr/bin/env bash
# Installs what is missing, builds the game and its data, and starts it.
# Arguments are passed to the game (try --help).
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_packages
configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec "$ROOT/build/meadowmash" "$@"
