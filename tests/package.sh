#!/usr/bin/env bash
# Builds the Debian package from a build folder, unpacks it (dpkg-deb -x) and runs
# the unpacked module through one acquisition with the simulated sensor, nothing
# of the build folder in reach. The desktop entry, the manual pages and the
# maintainer scripts are checked for what a user and an administrator need; then
# lintian must report no error and none of the hardening and ldconfig tags, and
# the AppStream file must validate. Exit 77: skipped (no dpkg-deb or cpack).
#   tests/package.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$1
build_dir=$2
for tool in dpkg-deb cpack; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/setup-deps installs it)"
    exit 77
  fi
done

fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/krix-package.XXXXXX")
krix_pid=""
cleanup() {
  [ -n "$krix_pid" ] && kill -9 "$krix_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

deb=$("$source_dir/scripts/package" --no-build --build-dir "$build_dir" --output "$work/out" | tail -n 1) \
  || fail "scripts/package failed"
[ -f "$deb" ] || fail "no package was made"
echo "package: $(basename "$deb")"
dpkg-deb -f "$deb" Depends
root=$work/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"

for file in usr/bin/KRIX usr/bin/KRIXRbld usr/bin/krix-flatfield usr/lib/krix/KRIXGui.so usr/lib/krix/VeltraXRayHardware.so \
  usr/lib/krix/KRIXRbld "usr/share/krix/KRIX Style.rcc" usr/share/krix/translations/KRIX_fr.qm \
  usr/share/applications/com.veltra_imaging.krix.desktop \
  usr/share/icons/hicolor/scalable/apps/com.veltra_imaging.krix.svg \
  usr/share/metainfo/com.veltra_imaging.krix.metainfo.xml \
  usr/share/man/man1/KRIX.1.gz usr/share/man/man1/KRIXRbld.1.gz usr/share/man/man1/krix-flatfield.1.gz \
  usr/sbin/krix-service-password usr/share/man/man8/krix-service-password.8.gz usr/share/doc/krix/copyright; do
  [ -e "$root/$file" ] || fail "$file is missing from the package"
done
# No path of the build machine may stay in a binary's search path.
if readelf -d "$root/usr/bin/KRIX" "$root/usr/bin/krix-flatfield" "$root/usr/sbin/krix-service-password" "$root"/usr/lib/krix/*.so | grep -E 'R(UN)?PATH' | grep -v '\$ORIGIN'; then
  fail "a binary searches libraries outside its own tree"
fi

# The desktop entry starts KRIX without arguments: KRIX takes slash switches,
# and a file handed over by a file manager would be an unknown switch.
exec_line=$(grep '^Exec=' "$root/usr/share/applications/com.veltra_imaging.krix.desktop")
[ "$exec_line" = "Exec=KRIX" ] || fail "the desktop entry's command is '$exec_line', not 'Exec=KRIX'"
# The manual pages say where the images and the settings are, and name the
# other commands and where the service password command lies.
man_text() { gzip -dc "$root/usr/share/man/$1"; }
krix_page=$(man_text man1/KRIX.1.gz)
for needle in 'Documents/VELTRA/KRIX' '.config/VELTRA/KRIX.ini' '/etc/xdg/VELTRA/KRIX.ini' \
  'ServicePassword.hash' '/usr/sbin/krix\-service\-password' '.BR krix\-flatfield (1)' \
  '.BR krix\-service\-password (8)'; do
  grep -qF -- "$needle" <<<"$krix_page" || fail "KRIX(1) does not mention $needle"
done
man_text man8/krix-service-password.8.gz | grep -qF '/usr/sbin/krix\-service\-password' \
  || fail "krix-service-password(8) does not say where the command is"
# The module's libraries are private (lib/krix): nothing for ldconfig to do.
control=$work/control
dpkg-deb -e "$deb" "$control" || fail "dpkg-deb -e failed"
for script in preinst postinst prerm postrm triggers; do
  if [ -e "$control/$script" ] && grep -q ldconfig "$control/$script"; then
    fail "the package's $script calls ldconfig"
  fi
done

# One acquisition, in folders of this test alone.
home=$work/host
mkdir -p "$home/home" "$home/config/VELTRA" "$home/config-system/VELTRA" "$home/data" "$home/tmp" \
  "$home/runtime" "$home/images"
chmod 700 "$home/runtime"
printf 'SharedConfiguration=0\n' >"$home/config-system/VELTRA/KRIX.ini"
printf '[Simulator]\nExposeDelayMs=300\nStepDelayMs=20\nMaxImages=1\nImageWidth=300\nImageHeight=400\n' \
  >"$home/sim.ini"
run_krix() {
  env -i PATH=/usr/bin:/bin HOME="$home/home" XDG_CONFIG_HOME="$home/config" \
    XDG_CONFIG_DIRS="$home/config-system" XDG_DATA_HOME="$home/data" XDG_DATA_DIRS="$home/data-system" \
    XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" TMPDIR="$home/tmp" \
    QT_QPA_PLATFORM=offscreen KRIX_SIM_CONFIG="$home/sim.ini" "$root/usr/bin/KRIX" "$@"
}
run_krix /patient Doe /idpatient P1 /image_path "$home/images" /restart 2>"$work/krix.err" &
krix_pid=$!
nfo=""
# Bounds for a loaded two-core machine: each loop ends at its event.
for _ in $(seq 1 1200); do
  nfo=$(find "$home/images" -name '*.NFO' | head -n 1)
  [ -n "$nfo" ] && break
  kill -0 "$krix_pid" 2>/dev/null || break
  sleep 0.1
done
run_krix /close 2>/dev/null
for _ in $(seq 1 600); do kill -0 "$krix_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$krix_pid" 2>/dev/null; then
  cat "$work/krix.err"
  fail "the unpacked module did not end on /close"
fi
wait "$krix_pid"
status=$?
krix_pid=""
if [ -z "$nfo" ]; then
  cat "$work/krix.err"
  fail "the unpacked module made no acquisition"
fi
[ "$status" -eq 0 ] || fail "the unpacked module ended with $status"
base=${nfo%.NFO}
for suffix in .tif .NFT _8bit.bmp; do
  [ -f "$base$suffix" ] || fail "$(basename "$base$suffix") is missing after the acquisition"
done
echo "acquisition: $(basename "$nfo") and its images"
# The calibration command runs from the unpacked tree too.
"$root/usr/bin/krix-flatfield" --help >/dev/null 2>&1
[ $? -eq 1 ] || fail "the unpacked krix-flatfield does not run"

if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/com.veltra_imaging.krix.metainfo.xml" \
    || fail "appstreamcli does not accept the metainfo file"
else
  echo "appstreamcli is not installed: the metainfo file was not validated"
fi
if command -v lintian >/dev/null; then
  echo "lintian:"
  # --display-info: the hardening tags are informational.
  lintian --display-info --fail-on error "$deb" >"$work/lintian.txt" 2>&1
  lintian_status=$?
  cat "$work/lintian.txt"
  [ "$lintian_status" -eq 0 ] || fail "lintian reports errors"
  for tag in hardening-no-bindnow hardening-no-relro hardening-no-pie hardening-no-fortify-functions \
    maintscript-calls-ldconfig package-has-unnecessary-activation-of-ldconfig-trigger \
    desktop-command-not-in-package binary-without-manpage; do
    if grep -qE "^[EWIPX]: [^ ]+: $tag( |$)" "$work/lintian.txt"; then
      fail "lintian: $tag"
    fi
  done
else
  echo "lintian is not installed: the package was not checked"
fi
echo "PASS"
