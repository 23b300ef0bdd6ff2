#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that everything lands
# where a desktop looks for it: programs, data, menu entry, software-centre
# description, icons of every size and the manual page.
set -u
cmake="$1"; build="$2"; prefix="$3"
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$build/install-check.log" 2>&1 ||
    { cat "$build/install-check.log"; fail "cmake --install failed"; }

for b in meadowmash hive-bot hive-saves zest-audio zest-font zest-image zest-res; do
    [[ -x "$prefix/bin/$b" ]] || fail "bin/$b is missing"
done
[[ ! -e "$prefix/bin/datagen" ]] || fail "the data generator is installed"
share="$prefix/share"
[[ -f "$share/meadowmash/properties/resources.xml" ]] || fail "the data is not in share/meadowmash"
[[ -f "$share/applications/meadowmash.desktop" ]] || fail "the desktop file is missing"
[[ -f "$share/metainfo/meadowmash.metainfo.xml" ]] || fail "the metainfo file is missing"

# A PNG's width and height are the two big-endian words after its IHDR tag.
png_size() { od -An -tu1 -j12 -N12 "$1" | awk '{ printf "%c%c%c%c %d %d", $1, $2, $3, $4,
    (($5 * 256 + $6) * 256 + $7) * 256 + $8, (($9 * 256 + $10) * 256 + $11) * 256 + $12 }'; }
for n in 16 24 32 48 64 128 256 512; do
    icon="$share/icons/hicolor/${n}x${n}/apps/meadowmash.png"
    [[ -f "$icon" ]] || fail "the ${n}x${n} icon is missing"
    [[ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' ')" == 89504e470d0a1a0a ]] || fail "$icon is no PNG"
    got=$(png_size "$icon")
    [[ "$got" == "IHDR $n $n" ]] || fail "$icon: expected IHDR $n $n, got $got"
done
svg="$share/icons/hicolor/scalable/apps/meadowmash.svg"
[[ -f "$svg" ]] || fail "the scalable icon is missing"
grep -q '<svg' "$svg" || fail "$svg is no SVG picture"
grep -q '<path' "$svg" || fail "$svg holds no drawing"

man="$share/man/man6/meadowmash.6.gz"
[[ -f "$man" ]] || fail "the manual page is missing"
page=$(gzip -dc "$man") || fail "the manual page is no gzip file"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT AUTHORS; do
    grep -q "^\.SH $section\$" <<<"$page" || fail "the manual page has no $section section"
done
# Every option of --help is in the manual page, whose version is the program's,
# as is the metainfo's release.
text=$(sed 's/\\-/-/g' <<<"$page")
opts=$("$prefix/bin/meadowmash" --help | grep -o -- '--[a-z-]*' | sort -u)
[[ -n "$opts" ]] || fail "meadowmash --help lists no options"
for o in $opts; do
    grep -q -F -- "$o" <<<"$text" || fail "the manual page does not describe $o"
done
version=$("$prefix/bin/meadowmash" --version | sed -n 's/^Meadow Mash \([0-9][^ ]*\) .*/\1/p')
[[ -n "$version" ]] || fail "meadowmash --version gives no version"
grep -q "^\.TH MEADOWMASH 6 .* \"Meadow Mash $version\"" <<<"$page" || fail "the manual page is not of version $version"
grep -q "<release version=\"$version\" date=\"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\"" "$share/metainfo/meadowmash.metainfo.xml" ||
    fail "the metainfo has no release $version"
echo "install tree: ok"
