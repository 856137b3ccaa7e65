# Shared steps of scripts/demo and scripts/test: packages, build, the local PostgreSQL cluster.
# Sourced, not run. Everything is idempotent and non-interactive.

set -euo pipefail

ZPV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ZPV_BUILD_DIR=${ZPV_BUILD_DIR:-$ZPV_ROOT/build}
export DEBIAN_FRONTEND=noninteractive

zpv_log() { printf '== %s\n' "$*" >&2; }

zpv_sudo() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# The packages of scripts/packages.txt not installed, one a line.
zpv_missing_packages() {
    local p
    for p in $(grep -v '^\s*#' "$ZPV_ROOT/scripts/packages.txt" | awk 'NF'); do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
    done
}

# The distribution's default clusters ("15/main"), one a line.
zpv_distribution_clusters() {
    local d
    for d in /etc/postgresql/*/main; do
        [ -f "$d/start.conf" ] && echo "${d#/etc/postgresql/}"
    done
    return 0
}

zpv_install_packages() {
    local missing=() before c
    mapfile -t missing < <(zpv_missing_packages)
    if [ ${#missing[@]} -gt 0 ]; then
        before=$(zpv_distribution_clusters)
        zpv_log "installing: ${missing[*]}"
        zpv_sudo apt-get update -qq
        zpv_sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
        # Debian's server package makes a cluster of its own on port 5432 and starts it. The
        # scripts run their own clusters, so one that this install made is stopped and starts
        # only by hand from then on (pg_ctlcluster 15 main start); one made before is left alone.
        for c in $(zpv_distribution_clusters); do
            grep -qxF "$c" <<<"$before" && continue
            zpv_log "stopping the cluster $c that the PostgreSQL package made (start.conf: manual)"
            zpv_sudo pg_ctlcluster "${c%/*}" "${c#*/}" stop 2>/dev/null || true
            echo manual | zpv_sudo tee "/etc/postgresql/$c/start.conf" >/dev/null
        done
    fi
}

# Every outside program of scripts/programs.txt is there, or the run stops naming the program and
# its package before anything is built.
zpv_check_programs() {
    local program package rest missing=0
    while read -r program package rest; do
        case $program in '' | '#'*) continue ;; esac
        # Only a run as root hands the cluster to the server's user (and finds the program in
        # /usr/sbin, outside a plain user's PATH).
        if [ "$program" = runuser ] && [ "$(id -u)" -ne 0 ]; then continue; fi
        if ! command -v "$program" >/dev/null 2>&1; then
            zpv_log "missing program $program (package $package)"
            missing=1
        fi
    done <"$ZPV_ROOT/scripts/programs.txt"
    [ "$missing" -eq 0 ] || exit 1
}

# zpv_build [FOLDER [CMAKE OPTIONS...]]: configures the folder (default $ZPV_BUILD_DIR) once,
# with the options, and builds it.
zpv_build() {
    local dir=${1:-$ZPV_BUILD_DIR}
    [ $# -gt 0 ] && shift
    export CCACHE_BASEDIR=$ZPV_ROOT CCACHE_NOHASHDIR=1
    local buildtype=${ZPV_BUILD_TYPE:-RelWithDebInfo}
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$ZPV_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$buildtype" "$@" >/dev/null
    fi
    cmake --build "$dir" -j"${ZPV_JOBS:-$(nproc)}"
}

# zpv_demo_database NAME: creates the demo database when it is missing and brings it up to the
# SQL files. A demo database whose upgrade is refused (made before upgrades were recorded, or
# from files that were changed after it was made) holds only demo rows: it is made again.
zpv_demo_database() {
    local name=$1 zpvdb="$ZPV_BUILD_DIR/bin/zpvdb" rc=0
    "$zpvdb" create --demo --if-missing --name "$name"
    "$zpvdb" upgrade --name "$name" || rc=$?
    if [ "$rc" -ne 0 ]; then
        zpv_log "the upgrade of $name was refused: making the demo database $name again"
        "$zpvdb" create --demo --replace --name "$name"
    fi
}

# The cluster: binaries of the installed server, a data folder outside root's home owned by the
# user that runs it (postgres when we are root), loopback only, password authentication.
zpv_pg_setup_env() {
    local kind=$1 default_port=$2
    ZPV_STATE=${ZPV_STATE:-/var/tmp/zpv-$(id -un)}
    ZPV_PGPORT=${ZPV_PGPORT:-$default_port}
    ZPV_PGDATA=${ZPV_PGDATA:-$ZPV_STATE/pg-$kind-$ZPV_PGPORT}
    export ZPV_PGDATA # a test restarts the server with it
    PG_BIN=$(pg_config --bindir 2>/dev/null || true)
    if [ -z "$PG_BIN" ] || [ ! -x "$PG_BIN/initdb" ]; then
        PG_BIN=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n1)
    fi
    # The server's programs start in a folder every user can enter: run as postgres from root's
    # home, initdb and pg_ctl complain that they cannot change back to it.
    if [ "$(id -u)" -eq 0 ]; then PG_RUN=(env -C / runuser -u postgres --); else PG_RUN=(); fi
    mkdir -p "$ZPV_STATE"
    chmod 0755 "$ZPV_STATE"
    export PGHOST=127.0.0.1 PGPORT=$ZPV_PGPORT PGUSER=postgres PGDATABASE=postgres
    export PGPASSFILE=$ZPV_STATE/pgpass-$ZPV_PGPORT
    export PGCONNECT_TIMEOUT=10
}

zpv_pg_start() {
    local kind=$1 default_port=$2
    zpv_pg_setup_env "$kind" "$default_port"
    if [ ! -f "$ZPV_PGDATA/PG_VERSION" ]; then
        zpv_log "creating the cluster in $ZPV_PGDATA (port $ZPV_PGPORT)"
        rm -rf "$ZPV_PGDATA"
        mkdir -p "$ZPV_PGDATA"
        local pw pwfile
        pw=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
        pwfile=$(mktemp)
        printf '%s\n' "$pw" >"$pwfile"
        if [ "$(id -u)" -eq 0 ]; then
            chown postgres: "$ZPV_PGDATA" "$pwfile"
        fi
        chmod 0700 "$ZPV_PGDATA"
        "${PG_RUN[@]}" "$PG_BIN/initdb" -D "$ZPV_PGDATA" -U postgres -E UTF8 --locale=C \
            --auth=scram-sha-256 --pwfile="$pwfile" >/dev/null
        rm -f "$pwfile"
        umask 077
        printf '127.0.0.1:%s:*:postgres:%s\n' "$ZPV_PGPORT" "$pw" >"$PGPASSFILE"
        umask 022
        {
            echo "listen_addresses = '127.0.0.1'"
            echo "port = $ZPV_PGPORT"
            echo "unix_socket_directories = ''"
            echo "max_connections = 200"
            echo "shared_buffers = 128MB"
            if [ "$kind" = test ]; then
                echo "fsync = off"
                echo "synchronous_commit = off"
                echo "full_page_writes = off"
            fi
        } >>"$ZPV_PGDATA/postgresql.conf"
    fi
    chmod 0600 "$PGPASSFILE"
    if ! "${PG_RUN[@]}" "$PG_BIN/pg_ctl" -D "$ZPV_PGDATA" status >/dev/null 2>&1; then
        "${PG_RUN[@]}" "$PG_BIN/pg_ctl" -D "$ZPV_PGDATA" -l "$ZPV_PGDATA/server.log" -w -t 60 start >/dev/null
    fi
    # A server that pg_ctl reports but that does not answer (one still shutting down, a pid file
    # left behind) is started again before anything connects.
    if ! zpv_pg_ready 20; then
        zpv_log "PostgreSQL on port $ZPV_PGPORT does not answer: starting it again"
        "${PG_RUN[@]}" "$PG_BIN/pg_ctl" -D "$ZPV_PGDATA" -m fast -w -t 60 stop >/dev/null 2>&1 \
            || rm -f "$ZPV_PGDATA/postmaster.pid"
        "${PG_RUN[@]}" "$PG_BIN/pg_ctl" -D "$ZPV_PGDATA" -l "$ZPV_PGDATA/server.log" -w -t 60 start >/dev/null
        zpv_pg_ready 60 || { zpv_log "PostgreSQL on port $ZPV_PGPORT does not answer"; return 1; }
    fi
    # The installations' roles connect to their own databases only (zpvdb grants that).
    "$PG_BIN/psql" -X -q -v ON_ERROR_STOP=1 -d postgres \
        -c "revoke connect, temporary on database postgres, template1 from public;" >/dev/null
    zpv_log "PostgreSQL on 127.0.0.1:$ZPV_PGPORT"
}

# True once the server answers on its port, trying for up to $1 seconds.
zpv_pg_ready() {
    local tries=$(( $1 * 2 ))
    while [ "$tries" -gt 0 ]; do
        "$PG_BIN/pg_isready" -q -h 127.0.0.1 -p "$ZPV_PGPORT" && return 0
        sleep 0.5
        tries=$(( tries - 1 ))
    done
    return 1
}

# Qt wants a private runtime folder; a session without a login manager (a root shell, ssh, CI)
# has none: one of our own, readable by this user only.
zpv_runtime_dir() {
    if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "$XDG_RUNTIME_DIR" ] || [ ! -O "$XDG_RUNTIME_DIR" ]; then
        XDG_RUNTIME_DIR=${TMPDIR:-/tmp}/zpv-runtime-$(id -u)
        mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
        [ -O "$XDG_RUNTIME_DIR" ] || { zpv_log "$XDG_RUNTIME_DIR belongs to another user"; return 1; }
        chmod 0700 "$XDG_RUNTIME_DIR"
        export XDG_RUNTIME_DIR
    fi
}

zpv_pg_stop() {
    if [ -n "${ZPV_PGDATA:-}" ] && [ -f "$ZPV_PGDATA/PG_VERSION" ]; then
        "${PG_RUN[@]}" "$PG_BIN/pg_ctl" -D "$ZPV_PGDATA" -m fast -w stop >/dev/null 2>&1 || true
    fi
}

# The run-time options of the sanitizer build's tests: the first fault stops the program with
# its stack, and memory still unreachable at its end fails it (LeakSanitizer). Leaks inside
# libraries outside the project are listed in scripts/lsan.supp.
zpv_sanitizer_env() {
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1}
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$ZPV_ROOT/scripts/lsan.supp:print_suppressions=0}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
}
