#!/usr/bin/env bash
# Checks of the installed program: `check_install.sh CHECK BUILD PREFIX LIBDIR VERSION`.
# `tree` installs the build into PREFIX (the fixture of the other checks); `files` compares
# the installed files with the expected list; `programs` runs the installed programs;
# `desktop` and `metainfo` validate the desktop entry and the AppStream metainfo; `man`
# lints the manual pages and finds every motrix-cli command in its page; `package` builds
# the Debian package and reads its contents and dependencies.
set -euo pipefail
check=$1 build=$2 prefix=$3 libdir=$4 version=$5
fail() { echo "FAILED: $*" >&2; exit 1; }

case $check in
tree)
  rm -rf "$prefix"
  "${CMAKE:-cmake}" --install "$build" --prefix "$prefix" >/dev/null
  ;;

files)
  expected=$(sort <<EOL
bin/Motrix
bin/motrix-cli
bin/quillon-host
$libdir/libQuillon.so.1
$libdir/libQuillon.so.$version
$libdir/motrix/libmotrix-charts.so
share/applications/Motrix.desktop
share/doc/motrix/changelog.gz
share/doc/motrix/copyright
share/icons/hicolor/scalable/apps/motrix.svg
share/man/man1/Motrix.1.gz
share/man/man1/motrix-cli.1.gz
share/man/man1/quillon-host.1.gz
share/metainfo/org.motrix.Motrix.metainfo.xml
EOL
)
  actual=$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)
  [ "$actual" = "$expected" ] || fail "installed files differ from the expected list:
$(diff <(echo "$expected") <(echo "$actual") || true)"
  [ -L "$prefix/$libdir/libQuillon.so.1" ] || fail "libQuillon.so.1 is not the soname link"
  readelf -d "$prefix/$libdir/libQuillon.so.$version" | grep -q 'SONAME.*\[libQuillon\.so\.1\]' ||
    fail "libQuillon has no soname libQuillon.so.1"
  for program in Motrix motrix-cli quillon-host; do
    [ -x "$prefix/bin/$program" ] || fail "$program is not executable"
    ! readelf -d "$prefix/bin/$program" | grep -qE 'RPATH|RUNPATH' || fail "$program keeps a path into the build"
  done
  ! readelf -d "$prefix/$libdir/motrix/libmotrix-charts.so" | grep -qE 'RPATH|RUNPATH' ||
    fail "the chart library keeps a path into the build"
  ;;

programs)
  out=$("$prefix/bin/motrix-cli" --version 2>/tmp/motrix-install-err.$$)
  [ "$out" = "motrix-cli (Motrix) $version" ] || fail "motrix-cli --version printed '$out'"
  out=$("$prefix/bin/motrix-cli" --help 2>/tmp/motrix-install-err.$$)
  [[ $out == "Usage: motrix-cli "* ]] || fail "motrix-cli --help printed '$out'"
  [ ! -s /tmp/motrix-install-err.$$ ] || fail "motrix-cli --help wrote to standard error"
  status=0
  "$prefix/bin/motrix-cli" --no-such-option >/dev/null 2>&1 || status=$?
  [ $status -eq 2 ] || fail "motrix-cli with an unknown option exited with $status"
  out=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/Motrix" --help 2>/tmp/motrix-install-err.$$)
  [[ $out == "Usage: Motrix "* ]] || fail "Motrix --help printed '$out'"
  [[ $out == *"--device DIR"* ]] || fail "Motrix --help does not name --device"
  out=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/Motrix" --version 2>/tmp/motrix-install-err.$$)
  [ "$out" = "Motrix $version" ] || fail "Motrix --version printed '$out'"
  rm -f /tmp/motrix-install-err.$$
  # The charts come from their own library, found from the installed program's folder.
  device=$(mktemp -d)
  echo '{"Vehicles":[{"Year":2004,"Make":"Honda","Plate":"ABC123"}]}' >"$device/vehicles.json"
  "$prefix/bin/motrix-cli" --device "$device" json-to-db "$device/vehicles.json"
  mkdir -p "$device/Files/My Documents/Garvel Files"
  : >"$device/Files/My Documents/Garvel Files/2004 Honda - ABC123.veh"
  QT_QPA_PLATFORM=offscreen "$prefix/bin/motrix-cli" --device "$device" chart "2004 Honda - ABC123" economy \
    --svg "$device/economy.svg" 2>/dev/null || fail "the installed motrix-cli cannot draw a chart"
  grep -q '<svg' "$device/economy.svg" || fail "the installed motrix-cli wrote no SVG chart"
  rm -rf "$device"
  # The installed library loads by its soname link; without a terminal it refuses at once.
  status=0
  out=$(setsid "$prefix/bin/quillon-host" "$prefix/$libdir/libQuillon.so.1" </dev/null) || status=$?
  [ $status -eq 1 ] && [ "$out" = "DllRegisterServer: 0x80040200" ] ||
    fail "quillon-host on the installed library: status $status, '$out'"
  ;;

desktop)
  desktop-file-validate "$prefix/share/applications/Motrix.desktop"
  grep -qx 'Icon=motrix' "$prefix/share/applications/Motrix.desktop"
  grep -qx 'Categories=Utility;' "$prefix/share/applications/Motrix.desktop"
  ;;

metainfo)
  appstreamcli validate --no-net "$prefix/share/metainfo/org.motrix.Motrix.metainfo.xml"
  grep -q "<release version=\"$version\"" "$prefix/share/metainfo/org.motrix.Motrix.metainfo.xml" ||
    fail "the metainfo names another version"
  ;;

man)
  for page in "$prefix"/share/man/man1/*.1.gz; do
    warnings=$(zcat "$page" | groff -man -Tutf8 -ww -z 2>&1)
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
    zcat "$page" | grep -q "^\.TH .* \"Motrix $version\"" || fail "$(basename "$page") names another version"
  done
  # Each command that motrix-cli --help lists has its entry in the manual page.
  commands=$("$prefix/bin/motrix-cli" --help | sed -n '/^Commands:/,/^$/p' | awk 'NF && !/^Commands:/ {print $1}')
  [ -n "$commands" ] || fail "motrix-cli --help lists no commands"
  page=$(zcat "$prefix/share/man/man1/motrix-cli.1.gz")
  for command in $commands; do
    grep -qE "^\.B[IR]? ${command//-/\\\\-}( |$)" <<<"$page" || fail "motrix-cli(1) does not describe '$command'"
  done
  ;;

package)
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
  (cd "$out" && "${CPACK:-cpack}" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >cpack.log 2>&1) ||
    fail "cpack: $(tail -5 "$out/cpack.log")"
  deb=$(ls "$out"/motrix_"$version"_*.deb)
  [ "$(dpkg-deb -f "$deb" Package)" = motrix ] || fail "package name"
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
  depends=$(dpkg-deb -f "$deb" Depends)
  for library in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqt6charts6 libc6 libstdc++6; do
    [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
  done
  contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
  for file in ./usr/bin/Motrix ./usr/bin/motrix-cli ./usr/bin/quillon-host \
              ./usr/share/applications/Motrix.desktop ./usr/share/icons/hicolor/scalable/apps/motrix.svg \
              ./usr/share/metainfo/org.motrix.Motrix.metainfo.xml ./usr/share/man/man1/motrix-cli.1.gz; do
    grep -qx -- "$file" <<<"$contents" || fail "the package lacks $file"
  done
  grep -qE '^\./usr/lib/.*libQuillon\.so\.1$' <<<"$contents" || fail "the package lacks libQuillon.so.1"
  grep -qE '^\./usr/lib/.*motrix/libmotrix-charts\.so$' <<<"$contents" || fail "the package lacks the chart library"
  ! grep -qiE 'test|bench|fuzz' <<<"$contents" || fail "the package holds test files"
  dpkg-deb -e "$deb" "$out/control"
  grep -q 'libQuillon 1 motrix' "$out/control/shlibs" || fail "the package has no shlibs entry for libQuillon"
  grep -q 'ldconfig' "$out/control/triggers" || fail "the package does not run ldconfig"
  # Debian's own check of the package, where it is installed: no error may remain.
  if command -v lintian >/dev/null; then
    lintian --fail-on error "$deb" >"$out/lintian.log" 2>&1 || fail "lintian: $(cat "$out/lintian.log")"
  fi
  ;;

*)
  fail "unknown check $check"
  ;;
esac
