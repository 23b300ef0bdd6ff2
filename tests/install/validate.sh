#!/usr/bin/env bash
# The installed menu entry and software-centre description pass the
# freedesktop validators: no error, and no warning but those a game without
# a web domain of its own cannot avoid.
set -u
prefix="$1"
fail() { echo "FAIL: $*"; exit 1; }
# cid-desktopapp-is-not-rdns: a component id should be a reversed web domain;
# we have none, so the id is the program's name.
accepted="cid-desktopapp-is-not-rdns"

desktop="$prefix/share/applications/meadowmash.desktop"
metainfo="$prefix/share/metainfo/meadowmash.metainfo.xml"
[[ -f "$desktop" && -f "$metainfo" ]] || fail "the desktop file or the metainfo is not installed"
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (package desktop-file-utils)"
command -v appstreamcli >/dev/null || fail "appstreamcli is missing (package appstream)"

out=$(desktop-file-validate "$desktop" 2>&1); code=$?
echo "$out"
[[ $code -eq 0 ]] || fail "desktop-file-validate exited $code"
grep -q -E '(error|warning):' <<<"$out" && fail "desktop-file-validate complains"

# validate-tree reads the metainfo files under share/metainfo and checks the
# desktop file they launch too. Its lines look like
# "  W: meadowmash:3: cid-desktopapp-is-not-rdns meadowmash".
out=$(appstreamcli validate-tree --explain --no-net "$prefix" 2>&1); code=$?
echo "$out"
grep -q '^meadowmash\.metainfo\.xml$' <<<"$out" || fail "appstreamcli did not find the metainfo"
grep -q -E '^ *E: ' <<<"$out" && fail "appstreamcli reports errors"
bad=0
while read -r tag; do
    [[ " $accepted " == *" $tag "* ]] || { echo "unexpected warning: $tag"; bad=1; }
done < <(sed -n 's/^ *W: [^ ]* \([a-z0-9-]*\).*/\1/p' <<<"$out")
[[ $bad -eq 0 ]] || fail "appstreamcli warns"
# It exits non-zero for any warning, so only a run that gave no verdict at all fails here.
grep -q -E 'Validation (was successful|failed)' <<<"$out" || fail "appstreamcli gave no verdict (exit $code)"
echo "validators: ok"
