#!/usr/bin/env bash
# Server benchmarks; builds nothing, prints ratios measured in one run.
#
#   bench/server/run.sh BUILD_DIR
#
# For each store (STORES, default "sqlite postgresql") it starts BUILD_DIR/server/velmira-server
# on loopback, fills it through its own requests with LOOKS looks of one player (default 200000),
# all entered in the fashion show, and then measures with wrk:
#   (a) list replies (page 0, 100 looks) against nginx serving a file of the same bytes, once
#       for the same request over and over (the server may answer from its reply cache) and
#       once with every reply from the store (STARTINDEX 0 to 999 in turn);
#   (b) pages from STARTINDEX DEEP (default LOOKS / 2) against pages from 0, 1000 different
#       starts each, so that no reply comes from the cache;
#   (c) the p99 latency of the list replies of (a) against nginx's;
#   (d) logins (full-cost password hashes) with the server on 1, 2 and 4 CPUs (LOGIN_CPUS).
# Once, before the stores: the HTTP layer alone (bench/server/http_probe) and libmicrohttpd
# (mhd_probe, when built) serving the same bytes as nginx.
# The server (with its database) and nginx get the same CPUs (SERVER_CPUS), wrk others
# (LOAD_CPUS). Every measurement runs ROUNDS times, interleaved, so a noisy neighbour shows up
# as rounds that disagree rather than as one wrong figure.
set -euo pipefail

BUILD=${1:?usage: $0 BUILD_DIR}
BUILD=$(cd "$BUILD" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
SERVER_BIN="$BUILD/server/velmira-server"
[ -x "$SERVER_BIN" ] || { echo "run.sh: no $SERVER_BIN; build first" >&2; exit 1; }

STORES=${STORES:-sqlite postgresql}
LOOKS=${LOOKS:-200000}
DEEP=${DEEP:-$((LOOKS / 2))}
DURATION=${DURATION:-8s}
CONNECTIONS=${CONNECTIONS:-32}
WRK_THREADS=${WRK_THREADS:-4}
SERVER_CPUS=${SERVER_CPUS:-0-1}
LOGIN_CPUS=${LOGIN_CPUS:-0 0-1 0-3}
LOAD_CPUS=${LOAD_CPUS:-4-7}
ROUNDS=${ROUNDS:-2}

cpu_count() {
    local n=0 part
    IFS=, read -ra parts <<<"$1"
    for part in "${parts[@]}"; do
        if [[ $part == *-* ]]; then
            n=$((n + ${part#*-} - ${part%-*} + 1))
        else
            n=$((n + 1))
        fi
    done
    echo "$n"
}

WORK=$(mktemp -d /tmp/velmira-bench.XXXXXX)
chmod 755 "$WORK"
PIDS=()
cleanup() {
    local pid
    for pid in "${PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    "$ROOT/scripts/pg-test-cluster.sh" stop "$WORK/pg" >/dev/null 2>&1 || true
    rm -rf "$WORK"
}
trap cleanup EXIT

# Prints the rps figure of one wrk run: TARGET_URL BODY_FILE, then the number of errors (requests
# slower than wrk's timeout count as errors) and the p99 latency in microseconds.
measure() {
    taskset -c "$LOAD_CPUS" wrk -t "$WRK_THREADS" -c "$CONNECTIONS" -d "$DURATION" --timeout 30s \
        -s "$HERE/post.lua" "$1" -- "$2" >"$WORK/wrk.out"
    local line
    line=$(grep '^RESULT' "$WORK/wrk.out")
    sed -E 's/.* rps=([0-9.]+).* p99_us=([0-9]+).* errors=([0-9]+).*/\1 \3 \2/' <<<"$line"
}

# FIGURE ERRORS: the figure, with the errors spelled out when there were any.
shown() { if [ "$2" -eq 0 ]; then printf '%.0f' "$1"; else printf '%.0f (%d errors)' "$1" "$2"; fi; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

start_nginx() {
    mkdir -p "$WORK/nginx/www" "$WORK/nginx/tmp"
    chmod -R a+rX "$WORK/nginx"
    local port
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    sed -e "s#@ROOT@#$WORK/nginx#g" -e "s#@PORT@#$port#g" -e "s#@WORKERS@#$(cpu_count "$SERVER_CPUS")#g" \
        "$HERE/nginx.conf.in" >"$WORK/nginx/nginx.conf"
    taskset -c "$SERVER_CPUS" nginx -c "$WORK/nginx/nginx.conf" -p "$WORK/nginx" >"$WORK/nginx/out" 2>&1 &
    PIDS+=($!)
    NGINX_URL="http://127.0.0.1:$port/list"
    for _ in $(seq 50); do
        curl -s -o /dev/null "$NGINX_URL" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "run.sh: nginx did not start" >&2
    cat "$WORK/nginx/out" "$WORK/nginx/error.log" >&2 || true
    exit 1
}

start_server() {
    local db=$1 cpus=${2:-$SERVER_CPUS}
    # The load comes from one address: the per-address limits of the join check and the login are lifted.
    taskset -c "$cpus" "$SERVER_BIN" --listen 127.0.0.1:0 --db "$db" --mail-outbox "$WORK/outbox" \
        --join-checks-per-minute 1000000 --logins-per-minute 1000000 >"$WORK/server.out" 2>/dev/null &
    SERVER_PID=$!
    PIDS+=("$SERVER_PID")
    for _ in $(seq 100); do
        SERVER_URL=$(sed -n 's/^listening on \(http:[^ ]*\).*/\1/p' "$WORK/server.out")
        [ -n "$SERVER_URL" ] && return 0
        kill -0 "$SERVER_PID" 2>/dev/null || break
        sleep 0.1
    done
    echo "run.sh: velmira-server did not start" >&2
    exit 1
}

stop_server() {
    kill "$SERVER_PID"
    wait "$SERVER_PID" || true
}

# Writes the request body of one list page: NAME ENDPOINT START [DATATYPE]; with SPREAD set,
# SPREAD bodies a line each, from START on, so that no reply comes from a cache.
body() {
    local start n=${SPREAD:-1}
    : >"$WORK/$1.form"
    for ((start = $3; start < $3 + n; start++)); do
        local fields="APPNAME=quorin_velmira&ID=bench001&FASHION_SHOW_INDEX=1&STARTINDEX=$start&LIMITINDEX=100"
        [ -n "${4:-}" ] && fields="$fields&DATATYPE=$4"
        printf '%s\n' "$fields" >>"$WORK/$1.form"
    done
    echo "$2" >"$WORK/$1.path"
}

check_reply() {
    local reply
    reply=$(head -n 1 "$WORK/$1.form" | tr -d '\n' | curl -s --data-binary @- -H 'Content-Type: application/x-www-form-urlencoded' \
        "$SERVER_URL$(cat "$WORK/$1.path")")
    if [[ $reply != result=0* ]] || [[ $reply != *"listTotal=$LOOKS"* ]] || [[ $reply != *quorin_velmiracomplete* ]]; then
        echo "run.sh: unexpected reply to $1: ${reply:0:200}" >&2
        exit 1
    fi
}

bench_store() {
    local store=$1 db
    case "$store" in
    sqlite) db="sqlite:$WORK/bench.db" ;;
    postgresql)
        db=$(taskset -c "$SERVER_CPUS" "$ROOT/scripts/pg-test-cluster.sh" start "$WORK/pg")
        ;;
    *)
        echo "run.sh: unknown store $store" >&2
        exit 1
        ;;
    esac
    VELMIRA_TEST_MIN_PWHASH=1 start_server "$db"
    local started=$SECONDS
    python3 "$HERE/seed.py" "$SERVER_URL" "$LOOKS" --enter >/dev/null
    echo "$store: seeded $LOOKS looks, all in the show, in $((SECONDS - started)) s"

    SPREAD=1000 body mine0 /4_velmira/get_my_image_thumb_list_AIR.php 0
    SPREAD=1000 body mineDeep /4_velmira/get_my_image_thumb_list_AIR.php "$DEEP"
    SPREAD=1000 body newest0 /4_velmira/get_fashionshow_image_thumb_list.php 0 1
    SPREAD=1000 body newestDeep /4_velmira/get_fashionshow_image_thumb_list.php "$DEEP" 1
    SPREAD=1000 body best0 /4_velmira/get_fashionshow_image_thumb_list.php 0 0
    SPREAD=1000 body bestDeep /4_velmira/get_fashionshow_image_thumb_list.php "$DEEP" 0
    body page0 /4_velmira/get_fashionshow_image_thumb_list.php 0 1
    for b in page0 mine0 mineDeep newest0 newestDeep best0 bestDeep; do
        check_reply "$b"
    done
    tr -d '\n' <"$WORK/page0.form" | curl -s --data-binary @- -o "$WORK/nginx/www/list" \
        "$SERVER_URL/4_velmira/get_fashionshow_image_thumb_list.php"
    chmod a+r "$WORK/nginx/www/list"
    echo "$store: list reply of 100 looks is $(wc -c <"$WORK/nginx/www/list") bytes"

    local round nginx server uncached list zero deep
    for round in $(seq "$ROUNDS"); do
        read -r nginx nginxErrors nginxP99 < <(measure "$NGINX_URL" "$WORK/page0.form")
        read -r server serverErrors serverP99 < <(measure "$SERVER_URL$(cat "$WORK/page0.path")" "$WORK/page0.form")
        read -r uncached uncachedErrors uncachedP99 < <(measure "$SERVER_URL$(cat "$WORK/newest0.path")" "$WORK/newest0.form")
        printf '%s round %d  (a) list reply: nginx %s/s; server %s/s, ratio %s (target >= 0.90); every reply from the store %s/s, ratio %s (target >= 0.35)\n' \
            "$store" "$round" "$(shown "$nginx" "$nginxErrors")" "$(shown "$server" "$serverErrors")" \
            "$(ratio "$server" "$nginx")" "$(shown "$uncached" "$uncachedErrors")" "$(ratio "$uncached" "$nginx")"
        printf '%s round %d  (c) p99 at %d connections: nginx %d us; server %d us, %s x; from the store %d us, %s x (target <= 10)\n' \
            "$store" "$round" "$CONNECTIONS" "$nginxP99" "$serverP99" "$(ratio "$serverP99" "$nginxP99")" \
            "$uncachedP99" "$(ratio "$uncachedP99" "$nginxP99")"
        for list in mine newest best; do
            read -r zero zeroErrors _ < <(measure "$SERVER_URL$(cat "$WORK/${list}0.path")" "$WORK/${list}0.form")
            read -r deep deepErrors _ < <(measure "$SERVER_URL$(cat "$WORK/${list}Deep.path")" "$WORK/${list}Deep.form")
            printf '%s round %d  (b) %-6s pages at %d.. cost %s x pages at 0.. (%s/s against %s/s; target <= 2)\n' \
                "$store" "$round" "$list" "$DEEP" "$(ratio "$zero" "$deep")" "$(shown "$deep" "$deepErrors")" \
                "$(shown "$zero" "$zeroErrors")"
        done
    done
    stop_server
    bench_logins "$db" "$store"
    if [ "$store" = postgresql ]; then
        "$ROOT/scripts/pg-test-cluster.sh" stop "$WORK/pg" >/dev/null
    fi
}

# Logins at full hash cost, the server on each mask of LOGIN_CPUS in turn: DB STORE. LOGIN_PLAYERS
# players (default 64), joined at that cost, log in in turn, as many players would.
bench_logins() {
    local db=$1 store=$2 cpus one="" bareOne="" rate errors p99 bare i player
    : >"$WORK/login.form"
    for ((i = 0; i < ${LOGIN_PLAYERS:-64}; i++)); do
        printf 'APPNAME=quorin_velmira&ID=benchp%02d&PASS=benchpw2\n' "$i" >>"$WORK/login.form"
    done
    for cpus in $LOGIN_CPUS; do
        start_server "$db" "$cpus"
        if [ -z "$one" ]; then
            for ((i = 0; i < ${LOGIN_PLAYERS:-64}; i++)); do
                player=$(printf 'benchp%02d' "$i")
                curl -s -o /dev/null --data "APPNAME=quorin_velmira&ID=$player" "$SERVER_URL/4_velmira/compareinfo.php"
                curl -s -o /dev/null --data "APPNAME=quorin_velmira&ID=$player&PASS=benchpw2&FLAG=5&EMAIL=$player%40example.com" \
                    "$SERVER_URL/4_velmira/insertinfo.php"
            done
        fi
        if [[ $(head -n 1 "$WORK/login.form" | tr -d '\n' | curl -s --data-binary @- "$SERVER_URL/4_velmira/login.php") != result=0* ]]; then
            echo "run.sh: the login players cannot log in" >&2
            exit 1
        fi
        read -r rate errors p99 < <(measure "$SERVER_URL/4_velmira/login.php" "$WORK/login.form")
        stop_server
        # The same hashes with nothing around them, on the same CPUs: what the machine allows.
        bare=$(taskset -c "$cpus" "$BUILD/bench/server/hash_probe" "${DURATION%s}" "$(cpu_count "$cpus")")
        one=${one:-$rate}
        bareOne=${bareOne:-$bare}
        printf '%s  (d) logins on CPUs %s (%d): %s/s, %s x one CPU (target at 4: >= 3); bare hashes %.0f/s, %s x one CPU; logins / bare hashes %s\n' \
            "$store" "$cpus" "$(cpu_count "$cpus")" "$(shown "$rate" "$errors")" "$(ratio "$rate" "$one")" "$bare" \
            "$(ratio "$bare" "$bareOne")" "$(ratio "$rate" "$bare")"
    done
}

# The HTTP layer alone and libmicrohttpd, on the bytes nginx serves: NAME BINARY.
bench_probe() {
    local port rate errors p99 nginx nginxErrors nginxP99
    [ -x "$2" ] || return 0
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    taskset -c "$SERVER_CPUS" "$2" "$WORK/nginx/www/list" "$port" "$(cpu_count "$SERVER_CPUS")" >/dev/null 2>&1 &
    local pid=$!
    PIDS+=("$pid")
    for _ in $(seq 50); do
        curl -s -o /dev/null --data x "http://127.0.0.1:$port/list" 2>/dev/null && break
        sleep 0.1
    done
    echo "APPNAME=quorin_velmira" >"$WORK/probe.form"
    for round in $(seq "$ROUNDS"); do
        read -r nginx nginxErrors nginxP99 < <(measure "$NGINX_URL" "$WORK/probe.form")
        read -r rate errors p99 < <(measure "http://127.0.0.1:$port/list" "$WORK/probe.form")
        printf 'round %d  %-10s the same bytes as nginx: %s/s against %s/s, ratio %s; p99 %d us against %d us\n' \
            "$round" "$1" "$(shown "$rate" "$errors")" "$(shown "$nginx" "$nginxErrors")" "$(ratio "$rate" "$nginx")" \
            "$p99" "$nginxP99"
    done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

start_nginx
python3 -c "import sys; sys.stdout.write('result=0&' + 'x' * 22600)" >"$WORK/nginx/www/list"
chmod a+r "$WORK/nginx/www/list"
bench_probe "HTTP layer" "$BUILD/bench/server/http_probe"
bench_probe "libmicrohttpd" "$BUILD/bench/server/mhd_probe"
echo "server and nginx on CPUs $SERVER_CPUS, wrk on $LOAD_CPUS: $WRK_THREADS threads, $CONNECTIONS connections, $DURATION a run"
for store in $STORES; do
    bench_store "$store"
done
