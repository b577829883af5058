#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# installer_test.sh BUILD_DIR SETUP.exe DRIVER.exe STAGE_DIR VERSION WORK_DIR
#
# The product's name ("K_MOLE 2.0") comes from the environment variable
# KMOLE_PRODUCT, which the build sets from cmake/KmoleVersion.cmake.
#
# Runs the Windows installer under Wine as an administrator would, in a copy
# of the build tree's Wine prefix (so that every run starts from the same
# clean state), and checks:
#   - a silent install ends with exit code 0;
#   - C:\Program Files\K_MOLE holds the two programs, reactions.txt,
#     README.txt and LICENSE.txt (byte for byte the files in STAGE_DIR) and
#     the uninstaller;
#   - the Start menu holds a folder named KMOLE_PRODUCT with a shortcut of
#     that name to kmolewin.exe and one to README.txt;
#   - the Uninstall key of the system's list of installed programs names the
#     program, its version, publisher, icon and uninstall commands;
#   - kmolewin.exe started through its shortcut balances an equation (the
#     driver gui_driver.exe) and ends when closed;
#   - a silent uninstall ends with exit code 0 and leaves the prefix's files
#     and its software registry as they were before the install. The one
#     thing left is NSIS's temporary copy of the uninstaller in the user's
#     Temp folder, which an uninstaller cannot delete while it runs; Windows
#     deletes it at its next start.
# Starts Xvfb itself and leaves no process behind; the copied prefix is
# removed at the end, the logs stay in WORK_DIR.
set -uo pipefail
[ -n "${KMOLE_TRACE:-}" ] && set -x
build=$1 setup=$2 driver=$3 stage=$4 version=$5 work=$6
product=${KMOLE_PRODUCT:?set KMOLE_PRODUCT to the product name}
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/../../scripts/wine-env.sh"

failed=0
fail() { echo "FAIL: $*"; failed=1; }

xvfb_pid=
cleanup() {
  wineserver -k 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work/prefix"
}

# ---- a prefix of this test's own ------------------------------------------
setup=$(realpath "$setup") driver=$(realpath "$driver") stage=$(realpath "$stage")
kmole_wine_env "$build"
kmole_wine_prefix
rm -rf "$work" && mkdir -p "$work" || exit 1
cp -a "$WINEPREFIX" "$work/prefix" || exit 1
export WINEPREFIX="$work/prefix"
trap cleanup EXIT
kmole_xvfb "$KMOLE_DESKTOP_SIZE" || exit 1
xvfb_pid=$KMOLE_XVFB_PID

drive_c="$WINEPREFIX/drive_c"
program_dir="$drive_c/Program Files/K_MOLE"
menu_dir="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$product"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\K_MOLE'
window_link="C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\$product\\$product.lnk"

# A registry key as text: UTF-8, LF line ends. Fails when the key is absent.
export_key() { # KEY FILE
  wine reg export "$1" "$2.utf16" /y >/dev/null 2>&1 || return 1
  iconv -f UTF-16 -t UTF-8 "$2.utf16" | tr -d '\r' >"$2"
  rm -f "$2.utf16"
}

# The prefix's files and its software registry, into WORK_DIR/NAME.*.
snapshot() { # NAME
  (cd "$drive_c" && find . | LC_ALL=C sort) >"$work/$1.files"
  export_key 'HKLM\Software' "$work/$1.hklm.reg" || fail "export HKLM\\Software ($1)"
  export_key 'HKCU\Software' "$work/$1.hkcu.reg" || fail "export HKCU\\Software ($1)"
}

# Words of a list, sorted, on one line.
listing() { ls -A "$1" 2>/dev/null | LC_ALL=C sort | tr '\n' ' '; }

# ---- install ----------------------------------------------------------------
snapshot before
wine "$setup" /S
code=$?
[ "$code" -eq 0 ] || fail "the silent install ended with exit code $code"

expected="LICENSE.txt README.txt kmolecon.exe kmolewin.exe reactions.txt uninstall.exe "
[ "$(listing "$program_dir")" = "$expected" ] ||
  fail "Program Files\\K_MOLE holds [$(listing "$program_dir")], expected [$expected]"
for f in kmolewin.exe kmolecon.exe reactions.txt README.txt LICENSE.txt; do
  cmp -s "$stage/$f" "$program_dir/$f" || fail "installed $f is not the built one"
done

expected="$product.lnk Прочти меня.lnk "
[ "$(listing "$menu_dir")" = "$expected" ] ||
  fail "the Start-menu folder holds [$(listing "$menu_dir")], expected [$expected]"
# A shortcut names its target as text, in ANSI or in UTF-16.
points_to() { # LINK TARGET
  { strings -a "$1"; strings -a -e l "$1"; } 2>/dev/null | grep -F "$2" >/dev/null
}
points_to "$menu_dir/$product.lnk" 'C:\Program Files\K_MOLE\kmolewin.exe' ||
  fail "the shortcut $product does not lead to kmolewin.exe"
points_to "$menu_dir/Прочти меня.lnk" 'C:\Program Files\K_MOLE\README.txt' ||
  fail "the shortcut Прочти меня does not lead to README.txt"

if export_key "$key" "$work/key.reg"; then
  cat >"$work/key.expected" <<EOF
Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\K_MOLE]
"DisplayIcon"="C:\\\\Program Files\\\\K_MOLE\\\\kmolewin.exe,0"
"DisplayName"="$product"
"DisplayVersion"="$version"
"InstallLocation"="C:\\\\Program Files\\\\K_MOLE"
"NoModify"=dword:00000001
"NoRepair"=dword:00000001
"Publisher"="Команда K_MOLE"
"QuietUninstallString"="\\"C:\\\\Program Files\\\\K_MOLE\\\\uninstall.exe\\" /S"
"UninstallString"="\\"C:\\\\Program Files\\\\K_MOLE\\\\uninstall.exe\\""

EOF
  grep -v '^"EstimatedSize"=' "$work/key.reg" | diff "$work/key.expected" - >"$work/key.diff" ||
    fail "the Uninstall key differs (see $work/key.diff)"
  grep -qE '^"EstimatedSize"=dword:0*[1-9a-f][0-9a-f]*$' "$work/key.reg" ||
    fail "the Uninstall key has no EstimatedSize"
else
  fail "no Uninstall key $key"
fi

# ---- the installed window program, started through its shortcut ----------
# The driver waits until the equation field shows, then balances. Closed with
# WM_CLOSE (taskkill without /f), the program ends, and with it every program
# of the prefix.
wine start "$window_link" >/dev/null 2>&1 || fail "cannot start the shortcut $product"
{ wine "$driver" point-equation && wine "$driver" balance 'FeO1.5+HCl=FeCl3+H2O'; } \
  >"$work/driver.out" 2>&1 ||
  { cat "$work/driver.out"; fail "the installed kmolewin.exe does not balance"; }
wine taskkill /im kmolewin.exe >/dev/null 2>&1 || fail "cannot close kmolewin.exe"
timeout 120 wineserver -w || fail "kmolewin.exe still runs 120 s after it was closed"

# ---- uninstall ------------------------------------------------------------
wine "C:\\Program Files\\K_MOLE\\uninstall.exe" /S
code=$?
[ "$code" -eq 0 ] || fail "the silent uninstall ended with exit code $code"
# The uninstaller works from its copy in Temp and returns at once: wait until
# every program of the prefix has ended.
timeout 120 wineserver -w || fail "programs of the prefix still run 120 s after the uninstall"
snapshot after

# What the uninstaller may leave: its own copy in the user's Temp folder.
leftover='^\./users/[^/]+/Temp/~nsu[^/]*\.tmp(/[^/]*)?$'
LC_ALL=C comm -13 "$work/before.files" "$work/after.files" >"$work/added.files"
LC_ALL=C comm -23 "$work/before.files" "$work/after.files" >"$work/removed.files"
grep -vE "$leftover" "$work/added.files" >"$work/left.files"
[ -s "$work/left.files" ] && fail "the uninstall left files behind (see $work/left.files)"
[ -s "$work/removed.files" ] && fail "files gone that were there before (see $work/removed.files)"
for hive in hklm hkcu; do
  diff "$work/before.$hive.reg" "$work/after.$hive.reg" >"$work/$hive.diff" ||
    fail "the $hive software registry differs after the uninstall (see $work/$hive.diff)"
done

[ "$failed" -eq 0 ] && echo "PASS: installer" || echo "FAIL: installer"
exit "$failed"
