#!/usr/bin/env bash
# Builds the Debian package and checks it as a user's system would take it: its control fields,
# lintian, the files it installs, the program started from an installation, and a removal that
# leaves the user's catalogue alone.
# Arguments: the build folder of the package, the version the package must carry, then further
# arguments for the configuring cmake.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
version=$2
shift 2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

bash "$source_dir/scripts/package.sh" "$build" "$@"
deb="$build/discarium_${version}_amd64.deb"
[[ -f $deb ]] || fail "no $deb"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Control fields: the dependencies come from the libraries the program links.
field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == discarium ]] || fail "package name $(field Package)"
[[ $(field Version) == "$version" ]] || fail "version $(field Version)"
[[ $(field Architecture) == amd64 ]] || fail "architecture $(field Architecture)"
echo "Depends: $(field Depends)"
depended=$(field Depends | tr ',' '\n' | awk '{print $1}')
for library in libc6 libstdc++6 libsqlite3-0 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6charts6 libqt6svg6; do
  grep -qxF "$library" <<<"$depended" || fail "Depends lacks $library"
done
# Nothing runs at install or removal: no script can ever touch a user's files.
dpkg-deb --control "$deb" "$scratch/control"
extra=$(ls "$scratch/control" | grep -vx -e control -e md5sums || true)
[[ -z $extra ]] || fail "maintainer scripts in the package: $extra"

lintian --fail-on error,warning --display-info "$deb" || fail "lintian found errors"

# Every file where a system expects it, unpacked alone.
unpacked="$scratch/unpacked"
dpkg-deb --extract "$deb" "$unpacked"
expected=(
  usr/bin/discarium
  usr/lib/discarium/discarium
  usr/lib/discarium/discarium.installed
  usr/lib/discarium/data/Discarium.mdb
  usr/lib/discarium/style.css
  usr/lib/discarium/style.bak
  usr/lib/discarium/bug.htm
  usr/lib/discarium/guida.htm
  usr/share/applications/discarium.desktop
  usr/share/icons/hicolor/scalable/apps/discarium.svg
  usr/share/metainfo/io.github.velmora.discarium.metainfo.xml
  usr/share/man/man1/discarium.1.gz
  usr/share/man/it/man1/discarium.1.gz
  usr/share/doc/discarium/copyright
  usr/share/doc/discarium/changelog.gz
)
for file in "${expected[@]}"; do
  [[ -f $unpacked/$file ]] || fail "the package lacks /$file"
done
# The size a package manager announces is the size of what it installs (each file in whole KiB,
# as dpkg counts), give or take a little for the folders.
stated=$(field Installed-Size)
counted=$(find "$unpacked" -mindepth 1 \( -type f -o -type l \) -printf '%s\n' | awk '{ s += int(($1 + 1023) / 1024) } END { print s }')
folders=$(find "$unpacked" -mindepth 1 -type d | wc -l)
((stated >= counted && stated <= counted + folders + 4)) || fail "Installed-Size $stated KiB for $counted KiB of files"
[[ $(readlink "$unpacked/usr/bin/discarium") == ../lib/discarium/discarium ]] || fail "/usr/bin/discarium is not the program"
desktop="$unpacked/usr/share/applications/discarium.desktop"
desktop-file-validate "$desktop" || fail "the launcher does not validate"
grep -qx 'Exec="/usr/lib/discarium/discarium"' "$desktop" || fail "the launcher starts $(grep ^Exec= "$desktop")"
grep -qx 'Icon=/usr/share/icons/hicolor/scalable/apps/discarium.svg' "$desktop" || fail "the launcher shows $(grep ^Icon= "$desktop")"
metainfo="$unpacked/usr/share/metainfo/io.github.velmora.discarium.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "the metainfo does not validate"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo lacks the release $version"
zcat "$unpacked/usr/share/doc/discarium/changelog.gz" | head -1 | grep -q "^discarium ($version)" || fail "the changelog's entry is not $version"

# Installed into a scratch root by dpkg itself, every listed file is there.
root="$scratch/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
in_root=(dpkg --root="$root" --force-not-root --force-depends --log=/dev/null)
# The scratch root has none of the libraries; dpkg's complaints about them are beside the point.
"${in_root[@]}" --install "$deb" >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log"; fail "dpkg did not install the package"; }
listed=0
while read -r path; do
  [[ -e $root$path || -L $root$path ]] || fail "dpkg lists $path, missing from the installation"
  listed=$((listed + 1))
done < <("${in_root[@]}" --listfiles discarium)
((listed >= ${#expected[@]})) || fail "dpkg lists only $listed paths"

installed=$(find "$root/usr" | sort)

# The installed program starts, and gives its user a catalogue in the user's own data folder.
home="$scratch/home"
mine="$home/.local/share/Velmora/Discarium"
mkdir -p "$home/.config"
HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=offscreen \
  "$root/usr/bin/discarium" >"$scratch/program.log" 2>&1 &
program=$!
for _ in $(seq 100); do
  [[ -f $mine/data/Discarium.mdb && -f $mine/style.css ]] && break
  kill -0 $program 2>/dev/null || break
  sleep 0.2
done
sleep 1
kill -0 $program 2>/dev/null || { cat "$scratch/program.log"; fail "the installed program did not keep running"; }
kill $program
wait $program || true
[[ -f $mine/data/Discarium.mdb ]] || fail "no catalogue in the user's data folder"
[[ -f $mine/style.css ]] || fail "no style sheet in the user's data folder"
[[ -w $mine/data/Discarium.mdb ]] || fail "the user cannot write the catalogue"
# Not a file of the installation changed or came beside it, though the test may run as root.
"${in_root[@]}" --verify discarium || fail "the program changed its installed files"
[[ $(find "$root/usr" | sort) == "$installed" ]] || fail "the program wrote into its installation"

# Removed (and purged), the program goes and the user's files stay.
echo "kept" >"$mine/data/cover.txt"
"${in_root[@]}" --purge discarium >/dev/null
[[ ! -e $root/usr/lib/discarium && ! -e $root/usr/bin/discarium ]] || fail "the removal left the program"
[[ -f $mine/data/Discarium.mdb && -f $mine/style.css && -f $mine/data/cover.txt ]] || fail "the removal touched the user's files"
# The README's own install commands, as written: the program's target alone, then the install.
rm -f "$build"/packaging/*.gz
cmake --build "$build" -j2 --target discarium >/dev/null || fail "building the program alone failed"
prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 || { cat "$scratch/install.log"; fail "the README's install failed"; }
for file in lib/discarium/discarium lib/discarium/data/Discarium.mdb share/man/man1/discarium.1.gz share/man/it/man1/discarium.1.gz share/doc/discarium/changelog.gz share/applications/discarium.desktop; do
  [[ -f $prefix/$file ]] || fail "the README's install lacks $file"
done
echo "The package $deb installs, starts and removes cleanly."
