# Sourced, after wine-env.sh, by the scripts that run Wine in a prefix of
# their own for one run (test.sh, and run.sh for a screenshot): a copy of one
# of the project's prepared prefixes with a Wine server of its own, which the
# run ends without ending what others run in the original.

# Makes the new folder $2 a copy of the prepared prefix $1: its registry, its
# settings and drive letters, and its drive C, shared. The file that names
# the folder of the original's server is not copied: it would share that
# server.
krx_copy_prefix() {
    mkdir -p "$2"
    cp -p "$1/system.reg" "$1/user.reg" "$1/userdef.reg" "$1/.update-timestamp" \
          "$1/setup.reg" "$1"/.prepared-* "$2/"
    cp -R -P -p "$1/dosdevices" "$2/"
    ln -s "$1/drive_c" "$2/drive_c"
}

# Sets make-prefix.sh's settings again in the copy that WINEPREFIX names: the
# server of the original writes its registry to disk only when it ends or
# after a while, so settings made just before may be missing from the files
# copied. Starts the copy's server if none runs yet, detached from the
# caller's output.
krx_set_copied_settings() {
    wine regedit "$WINEPREFIX/setup.reg" </dev/null >/dev/null 2>&1
}

# Ends the server of the copy $1 with every process it still runs, and
# deletes the copy and the server's folder. The original is left alone: the
# copy's drive C and drive letters are links, which are deleted, not followed.
# The server's folder is named in a file of the copy: only a plain folder
# name is taken, so that nothing outside the temporary folder is deleted.
krx_remove_prefix_copy() {
    WINEPREFIX="$1" wineserver -k </dev/null >/dev/null 2>&1 || true
    WINEPREFIX="$1" wineserver -w </dev/null >/dev/null 2>&1 || true
    SERVER_DIR=$(cat "$1/wineserver" 2>/dev/null || true)
    case "$SERVER_DIR" in
        */*) ;;
        wine-*) rm -rf "${TMPDIR:-/tmp}/$SERVER_DIR" ;;
    esac
    rm -rf "$1"
}
