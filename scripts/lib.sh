# Shared by the scripts (sourced, not run): where the repository and the caller are, the commands the
# scripts call with the Debian package that brings each one, and private temporary folders.

# The repository's root, and the folder the command was given in (names the user typed are taken from
# there, as a shell command would take them).
ORV_ROOT=$(cd "$(dirname "$0")/.." && pwd)
ORV_CALLER=$PWD
# The script the user ran: a script that runs another passes its name on, so a message names the
# command that was typed.
ORV_SCRIPT=${ORV_SCRIPT:-$(basename "$0")}
export ORV_SCRIPT

# command=package for every command a script calls beyond the base system. install-deps.sh installs
# these packages; orv_need checks the commands themselves.
ORV_TOOLS="cmake=cmake ctest=cmake ninja=ninja-build c++=build-essential clang=clang clang++=clang \
python3=python3 xvfb-run=xvfb Xvfb=xvfb xauth=xauth xwininfo=x11-utils xdotool=xdotool import=imagemagick"

# Python modules the reference scripts import, with their Debian packages (installed with the tools).
ORV_PY_MODULES="mpmath=python3-mpmath"

# The packages of the tools and modules above, each once.
orv_tool_packages() {
  for t in $ORV_TOOLS $ORV_PY_MODULES; do echo "${t#*=}"; done | sort -u | tr '\n' ' '
}

orv_package_of() {
  for t in $ORV_TOOLS; do
    [ "${t%%=*}" = "$1" ] && { echo "${t#*=}"; return; }
  done
  echo "?"
}

# orv_need command...: stops the script, naming the first command that is not on the PATH and its package.
orv_need() {
  for c in "$@"; do
    command -v "$c" >/dev/null 2>&1 && continue
    p=$(orv_package_of "$c")
    if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      echo "$ORV_SCRIPT needs the command $c, which is not on the PATH, although its package $p is installed." >&2
    else
      echo "$ORV_SCRIPT needs the command $c (package $p); run sh scripts/install-deps.sh as root to install it." >&2
    fi
    exit 1
  done
}

# A caller's file name made absolute: a relative one is taken from the folder the command was given in.
orv_from_caller() {
  case "$1" in
    /*) echo "$1" ;;
    *) echo "$ORV_CALLER/$1" ;;
  esac
}

# A TMPDIR that names no writable folder would stop mktemp (ours and xvfb-run's) after the build: fall
# back to /tmp, as the program's settings code does.
if [ -z "${TMPDIR:-}" ] || [ ! -d "$TMPDIR" ] || [ ! -w "$TMPDIR" ]; then
  [ -n "${TMPDIR:-}" ] && echo "$ORV_SCRIPT: TMPDIR ($TMPDIR) is not a folder this user can write; using /tmp." >&2
  TMPDIR=/tmp
fi
export TMPDIR

# Sets ORV_WORK to a new folder only this user can read, removed when the script ends (also when
# interrupted), so that runs at once never share files and nothing is left behind; the program started
# from the script keeps its settings, data and activation socket there, so it neither reads nor
# changes the user's.
orv_private_folders() {
  ORV_WORK=$(mktemp -d "$TMPDIR/orvendal.XXXXXX")
  trap 'rm -rf "$ORV_WORK"' EXIT
  trap 'exit 130' INT HUP TERM
  mkdir -m 700 "$ORV_WORK/config" "$ORV_WORK/data" "$ORV_WORK/runtime"
  export XDG_CONFIG_HOME="$ORV_WORK/config" XDG_DATA_HOME="$ORV_WORK/data" XDG_RUNTIME_DIR="$ORV_WORK/runtime"
}

# Configures the normal build (build/) and builds the program in it.
orv_build_program() {
  (cd "$ORV_ROOT" && cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
    cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target orvendal)
}

# On a (virtual) display: starts the built program with the given arguments and waits for a window
# whose title begins with $1; sets ORV_PID and ORV_WINDOW. Stops the script when none appears.
orv_start_program() {
  title=$1
  shift
  "$ORV_ROOT/build/orvendal" "$@" &
  ORV_PID=$!
  for i in $(seq 1 50); do
    sleep 0.2
    ORV_WINDOW=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$title" | head -n 1 | awk '{print $1}')
    [ -n "$ORV_WINDOW" ] && return 0
    kill -0 "$ORV_PID" 2>/dev/null || break
  done
  echo "The window \"$title\" did not appear." >&2
  kill "$ORV_PID" 2>/dev/null || true
  exit 1
}

# Ends the program started by orv_start_program.
orv_stop_program() {
  kill "$ORV_PID" 2>/dev/null || true
  wait "$ORV_PID" 2>/dev/null || true
}
