#!/usr/bin/env bash
# Builds the Debian package and installs it on a fresh, minimal Debian 12
# (debootstrap --variant=minbase bookworm) in a temporary chroot, then plays
# 600 updates of the installed game there, headless.
#   bash scripts/deb-check.sh [BUILD_DIR]
# Run by hand, as root, with the Debian mirror reachable (a few minutes).
# MIRROR overrides the mirror (default http://deb.debian.org/debian).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
mirror="${MIRROR:-http://deb.debian.org/debian}"
[[ $(id -u) -eq 0 ]] || { echo "deb-check: run as root (debootstrap and chroot)"; exit 2; }
for tool in debootstrap dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "deb-check: $tool is missing: apt-get install debootstrap dpkg-dev"; exit 2; }
done

echo "== building the package"
nice cmake --build "$build" -j2 --target meadowmash hive-bot hive-saves zest-audio zest-font zest-image zest-res \
    meadowmash_data meadowmash_icons meadowmash_manual
(cd "$build" && cpack -G DEB)
deb=$(ls -t "$build"/meadowmash_*.deb | head -1)
dpkg-deb --info "$deb"

root=$(mktemp -d /tmp/deb-check.XXXXXX)
cleanup() {
    # Never delete through a mount that is still there.
    umount "$root/proc" 2>/dev/null || true
    if mountpoint -q "$root/proc"; then
        echo "deb-check: $root/proc is still mounted; $root left in place"
    else
        rm -rf "$root"
    fi
}
trap cleanup EXIT

echo "== debootstrap --variant=minbase bookworm into $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
    { tail -20 "$root.debootstrap.log"; exit 1; }
rm -f "$root.debootstrap.log"
# The build machine's libraries may come from the point-release and security
# updates, and the package's dependencies are read off them.
cat >"$root/etc/apt/sources.list" <<SOURCES
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb ${mirror%/debian}/debian-security bookworm-security main
SOURCES
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/"
cat >"$root/tmp/600-updates.txt" <<'SCRIPT'
wait 600
state /tmp/at-600.json
quit
SCRIPT

echo "== apt-get install ./$(basename "$deb") in the chroot"
chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
    bash -c "apt-get update -qq && apt-get install -y -q /tmp/$(basename "$deb")" | tail -5

echo "== meadowmash --headless --seed 1 --script 600-updates.txt"
set +e
chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ZEST_MSGBOX=stderr \
    bash -c 'cd /tmp && meadowmash --version && timeout 300 meadowmash --headless --seed 1 --script /tmp/600-updates.txt \
             --state-json /tmp/end.json >/tmp/run.log 2>&1; code=$?; echo "exit code $code"; exit $code'
code=$?
set -e
[[ $code -eq 0 ]] || { tail -20 "$root/tmp/run.log"; echo "deb-check: FAILED: the game exited $code"; exit 1; }
for f in at-600.json end.json; do
    [[ -f "$root/tmp/$f" ]] || { echo "deb-check: no $f"; tail -20 "$root/tmp/run.log"; exit 1; }
done
grep -o -E '"(screen|loadingComplete|updateCount)": [^,]*' "$root/tmp/at-600.json"
# The script starts after the first update, so 600 waits end on update 601.
updates=$(sed -n 's/.*"updateCount": \([0-9]*\).*/\1/p' "$root/tmp/at-600.json")
if grep -q '"loadingComplete": true' "$root/tmp/at-600.json" && [[ "${updates:-0}" -ge 600 ]]; then
    echo "deb-check: ok: installed on a fresh bookworm, 600 updates played with the data loaded"
else
    tail -20 "$root/tmp/run.log"
    echo "deb-check: FAILED"
    exit 1
fi
