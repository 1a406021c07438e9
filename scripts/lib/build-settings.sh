# Sourced by the scripts: the settings their builds share, so the test tree
# and the program the run command builds compile the same sources with the
# same command lines.
#
#   stocura_sanitized_settings   CMake settings of the sanitized Debug build
#   stocura_launcher_settings    the compiler cache, when ccache is installed
#                                and its cache can be written (else none)

# Line tables are enough for the sanitizers' stack traces (file:line) and
# compile and link faster than full debug information.
stocura_sanitized_settings=(-DCMAKE_BUILD_TYPE=Debug -DSTOCURA_SANITIZE=ON "-DCMAKE_CXX_FLAGS_DEBUG=-g1")

stocura_launcher_settings=(-DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER=)
if [ "${STOCURA_CCACHE:-1}" != 0 ] && command -v ccache >/dev/null 2>&1; then
  # Paths below the project root are hashed relative to it and the working
  # folder is left out, so the build folders of one checkout share entries
  # (the unity sources CMake generates name each source by its absolute
  # path, so a clone in another folder does not); a fresh clone's files are
  # all new, which must not keep the cache from trusting them.
  export CCACHE_BASEDIR="$root"
  export CCACHE_NOHASHDIR=1
  export CCACHE_SLOPPINESS="include_file_mtime,include_file_ctime"
  cache_dir="$(ccache -k cache_dir 2>/dev/null || true)"
  probe=""
  if [ -n "$cache_dir" ] && mkdir -p "$cache_dir" 2>/dev/null; then
    probe="$(mktemp "$cache_dir/.write-probe.XXXXXX" 2>/dev/null || true)"
  fi
  if [ -n "$probe" ]; then
    rm -f "$probe"
    stocura_launcher_settings=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  else
    echo "ccache: its cache ${cache_dir:-(unknown)} cannot be written; building without the compiler cache" >&2
  fi
  unset cache_dir probe
fi
