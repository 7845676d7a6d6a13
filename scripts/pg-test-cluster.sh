#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for tests and benchmarks.
#
#   pg-test-cluster.sh start DIR   creates DIR, starts a fresh cluster with a database "velmira"
#                                  and prints its postgresql:// URL (also written to DIR/url)
#   pg-test-cluster.sh stop DIR    shuts the cluster down and removes it and DIR
#   pg-test-cluster.sh url DIR     prints the URL that start prints, without starting anything
#   pg-test-cluster.sh restart DIR restarts the running cluster, as an operator's restart would
#   pg-test-cluster.sh halt DIR    shuts the cluster down and keeps its data, as an outage would
#   pg-test-cluster.sh resume DIR  starts a halted cluster again on the same data and URL
#
# The cluster listens on a Unix socket only, inside a private folder under /tmp, so parallel runs
# never fight over a port and no other user of the machine can reach it. DIR/cluster is a symbolic
# link to that folder; the URL goes through the link, so it is known before the cluster starts.
# initdb and postgres refuse to run as root: as root the cluster runs as the "postgres" system
# user that the Debian package creates, otherwise as the calling user.
set -euo pipefail

PG_BIN=${PG_BIN:-/usr/lib/postgresql/15/bin}
DB_NAME=velmira
DB_USER=velmira
PORT=5432

die() {
    echo "pg-test-cluster: $*" >&2
    exit 1
}

usage() {
    echo "usage: $0 start|stop|url|restart|halt|resume DIR" >&2
    exit 2
}

as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

url_for() {
    local dir
    dir=$(cd "$1" && pwd)
    echo "postgresql://${DB_USER}@/${DB_NAME}?host=${dir}/cluster&port=${PORT}"
}

# The private folder behind DIR/cluster, if it is one of ours.
cluster_of() {
    local target
    [ -L "$1/cluster" ] || return 1
    target=$(readlink "$1/cluster")
    case "$target" in
    /tmp/velmira-pg.*) echo "$target" ;;
    *) return 1 ;;
    esac
}

stop_cluster() {
    local dir=$1 pg
    if pg=$(cluster_of "$dir"); then
        if [ -f "$pg/data/postmaster.pid" ]; then
            as_owner "$PG_BIN/pg_ctl" -D "$pg/data" -m immediate -w stop >/dev/null 2>&1 || true
        fi
        rm -rf -- "$pg"
    fi
    rm -f -- "$dir/cluster" "$dir/url"
}

start() {
    local dir=$1 pg sock
    mkdir -p -- "$dir"
    # A cluster left behind by an interrupted run is replaced, not reused.
    stop_cluster "$dir"

    pg=$(mktemp -d /tmp/velmira-pg.XXXXXXXX)
    if [ "$(id -u)" -eq 0 ]; then
        getent passwd postgres >/dev/null || die "no 'postgres' user: install the postgresql package"
        chown postgres: "$pg"
    fi
    chmod 700 "$pg"
    ln -s "$pg" "$dir/cluster"

    sock="$(cd "$dir" && pwd)/cluster/.s.PGSQL.${PORT}"
    if [ ${#sock} -ge 107 ]; then
        stop_cluster "$dir"
        die "socket path too long for a Unix socket: $sock"
    fi

    if ! as_owner "$PG_BIN/initdb" -D "$pg/data" -U "$DB_USER" --auth=trust -E UTF8 --no-locale \
        --no-sync >"$pg/initdb.log" 2>&1; then
        cat "$pg/initdb.log" >&2
        stop_cluster "$dir"
        die "initdb failed"
    fi
    # Throw-away data: durability is not what these runs test, speed is welcome.
    as_owner tee -a "$pg/data/postgresql.conf" >/dev/null <<EOF
listen_addresses = ''
unix_socket_directories = '$pg'
port = $PORT
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 300
shared_buffers = 128MB
EOF
    if ! as_owner "$PG_BIN/pg_ctl" -D "$pg/data" -l "$pg/server.log" -w -t 60 start >/dev/null; then
        cat "$pg/server.log" >&2 || true
        stop_cluster "$dir"
        die "postgres did not start"
    fi
    if ! as_owner "$PG_BIN/createdb" -h "$pg" -p "$PORT" -U "$DB_USER" "$DB_NAME"; then
        stop_cluster "$dir"
        die "createdb failed"
    fi
    url_for "$dir" | tee "$dir/url"
}

# restart, halt and resume shut down in the fast mode: every session is ended, but what was
# committed is written out first, so a commit acknowledged before survives (synchronous_commit is off).
restart() {
    local pg
    pg=$(cluster_of "$1") || die "no cluster in $1"
    as_owner "$PG_BIN/pg_ctl" -D "$pg/data" -l "$pg/server.log" -m fast -w -t 60 restart >/dev/null ||
        die "postgres did not restart"
}

halt() {
    local pg
    pg=$(cluster_of "$1") || die "no cluster in $1"
    as_owner "$PG_BIN/pg_ctl" -D "$pg/data" -m fast -w -t 60 stop >/dev/null || die "postgres did not stop"
}

resume() {
    local pg
    pg=$(cluster_of "$1") || die "no cluster in $1"
    as_owner "$PG_BIN/pg_ctl" -D "$pg/data" -l "$pg/server.log" -w -t 60 start >/dev/null ||
        die "postgres did not start again"
}

stop() {
    local dir=$1
    [ -d "$dir" ] || return 0
    stop_cluster "$dir"
    rmdir -- "$dir" 2>/dev/null || true
}

[ $# -eq 2 ] || usage
case "$1" in
start) start "$2" ;;
stop) stop "$2" ;;
restart) restart "$2" ;;
halt) halt "$2" ;;
resume) resume "$2" ;;
url)
    [ -d "$2" ] || die "no such folder: $2"
    url_for "$2"
    ;;
*) usage ;;
esac
