#!/usr/bin/env bash
# The game through the deployment of docs/deploy: nginx with TLS (a throw-away CA that the game
# trusts through VELMIRA_CA_FILE) in front of two velmira-server instances on one PostgreSQL
# database. The account and dress room driver scripts run one after another as a player would;
# in the middle of the last one, once its join has gone through, one instance is killed with
# SIGKILL, and the rest of the journey (log out, log in, save) must still succeed.
#
#   deploy_e2e.sh SERVER_BIN GAME_BIN SOURCE_DIR OUTPUT_DIR
#
# VELMIRA_TEST_PG_URL names the test cluster; the run makes a database of its own on it.
set -euo pipefail

SERVER_BIN=$1
GAME_BIN=$2
SOURCE=$3
OUT=$4
PG_URL=${VELMIRA_TEST_PG_URL:?the test cluster URL}
SCRIPTS=$SOURCE/tests/e2e

rm -rf "$OUT"
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
PIDS=()
NGINX_PID=

fail() {
    echo "deploy_e2e: $*" >&2
    for log in "$OUT"/server-*.log "$OUT"/nginx/error.log; do
        [ -f "$log" ] && { echo "--- $log" >&2; tail -n 20 "$log" >&2; }
    done
    exit 1
}

cleanup() {
    local pid
    [ -n "$NGINX_PID" ] && kill "$NGINX_PID" 2>/dev/null && wait "$NGINX_PID" 2>/dev/null
    for pid in "${PIDS[@]}"; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    return 0
}
trap cleanup EXIT

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# A database of this run's own on the test cluster.
DB_NAME="deploy_$$_$RANDOM"
psql -q "$PG_URL" -c "CREATE DATABASE $DB_NAME" >/dev/null || fail "cannot create the database"
DB_URL=${PG_URL/@\/velmira\?/@\/$DB_NAME\?}

# The throw-away certificate authority and the proxy's certificate for 127.0.0.1 and localhost.
make_certificates() {
    local dir=$OUT/tls
    mkdir -p "$dir"
    cat >"$dir/tls.cnf" <<CNF
[req]
distinguished_name = dn
prompt = no
[dn]
CN = Velmira deployment test CA
[ca]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign
[server]
basicConstraints = CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1, DNS:localhost
CNF
    (
        cd "$dir"
        openssl req -x509 -config tls.cnf -extensions ca -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes \
            -keyout ca.key -out ca.pem -days 2
        openssl req -new -config tls.cnf -subj /CN=localhost -newkey ec -pkeyopt ec_paramgen_curve:P-256 \
            -nodes -keyout server.key -out server.csr
        openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -set_serial 2 -days 2 -extfile tls.cnf \
            -extensions server -out server.pem
    ) >"$dir/openssl.log" 2>&1 || fail "openssl: $(cat "$dir/openssl.log")"
}

# start_server NAME: an instance on the shared database, on a port it picks; its pid and port in
# SERVER_PID_<NAME> and PORT_<NAME>.
start_server() {
    local name=$1 log=$OUT/server-$1.log port
    # The log exists before the instance starts, so the wait below never reads a file not yet made.
    : >"$log"
    VELMIRA_TEST_MIN_PWHASH=1 "$SERVER_BIN" --listen 127.0.0.1:0 --db "$DB_URL" \
        --mail-outbox "$OUT/outbox" "${TRUST_PROXY[@]}" >"$log" 2>&1 &
    local pid=$!
    PIDS+=("$pid")
    printf -v "SERVER_PID_$name" '%s' "$pid"
    for _ in $(seq 100); do
        port=$(sed -n 's#^listening on http://127.0.0.1:\([0-9]*\).*#\1#p' "$log")
        if [ -n "$port" ]; then
            printf -v "PORT_$name" '%s' "$port"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || fail "instance $name exited"
        sleep 0.1
    done
    fail "instance $name did not start"
}

# nginx with the documented site configuration; only addresses, ports and paths are changed.
start_nginx() {
    local dir=$OUT/nginx
    mkdir -p "$dir/tmp"
    sed -e "s#127.0.0.1:8081#127.0.0.1:$PORT_A#" -e "s#127.0.0.1:8082#127.0.0.1:$PORT_B#" \
        -e "s#listen 443 ssl http2;#listen 127.0.0.1:$PORT_TLS ssl http2;#" \
        -e "s#listen 80;#listen 127.0.0.1:$PORT_PLAIN;#" -e '/listen \[::\]/d' \
        -e "s#/etc/velmira/tls/fullchain.pem#$OUT/tls/server.pem#" \
        -e "s#/etc/velmira/tls/privkey.pem#$OUT/tls/server.key#" \
        "$SOURCE/docs/deploy/nginx-velmira.conf" >"$dir/site.conf"
    cat >"$dir/nginx.conf" <<CONF
daemon off;
worker_processes 2;
pid $dir/nginx.pid;
error_log $dir/error.log info;
events { worker_connections 256; }
http {
    access_log $dir/access.log;
    client_body_temp_path $dir/tmp/body;
    proxy_temp_path $dir/tmp/proxy;
    fastcgi_temp_path $dir/tmp/fastcgi;
    uwsgi_temp_path $dir/tmp/uwsgi;
    scgi_temp_path $dir/tmp/scgi;
    include $dir/site.conf;
}
CONF
    nginx -t -q -c "$dir/nginx.conf" -p "$dir" 2>"$dir/check.log" || fail "nginx -t: $(cat "$dir/check.log")"
    nginx -c "$dir/nginx.conf" -p "$dir" >"$dir/out.log" 2>&1 &
    NGINX_PID=$!
    for _ in $(seq 100); do
        if curl -s -o /dev/null --cacert "$OUT/tls/ca.pem" "https://127.0.0.1:$PORT_TLS/"; then
            return 0
        fi
        kill -0 "$NGINX_PID" 2>/dev/null || fail "nginx exited"
        sleep 0.1
    done
    fail "nginx did not start"
}

# play_script NAME SCRIPT: the game on a driver script (a file, or a named pipe the caller feeds), in
# a folder of its own for its screenshots and standard error.
play_script() {
    local name=$1 script=$2 dir=$OUT/game-$1
    mkdir -p "$dir"
    (cd "$dir" && VELMIRA_CA_FILE="$OUT/tls/ca.pem" SDL_AUDIODRIVER=dummy exec "$GAME_BIN" --headless \
        --server "https://127.0.0.1:$PORT_TLS" --size 480x800 --script "$script" \
        </dev/null >"$dir/stdout.txt" 2>"$dir/stderr.txt")
}

# Requests an instance answered, and of them the joins and logins that made a session.
served() { grep -c 'POST /4_velmira/' "$OUT/server-$1.log" || true; }
sessions_made() { grep -cE 'POST /4_velmira/(insertinfo|login)\.php 200 result=0' "$OUT/server-$1.log" || true; }

# As the systemd unit runs them: believing the proxy's forwarded address, on a server that has the flag.
TRUST_PROXY=()
if "$SERVER_BIN" --help | grep -q -- '--trust-proxy'; then
    TRUST_PROXY=(--trust-proxy 127.0.0.1)
fi

make_certificates
PORT_TLS=$(free_port)
PORT_PLAIN=$(free_port)
start_server A
start_server B
start_nginx

# The proxy's certificate is trusted through the test CA only.
if curl -s -o /dev/null "https://127.0.0.1:$PORT_TLS/4_velmira/login.php"; then
    fail "the proxy's certificate was accepted without the test CA"
fi

# play_killing NAME SCRIPT: the script fed through a pipe, up to and including the answer to its first
# alert (its join or its login), then a screenshot that says the game got there. The instance that made
# the player's session is then killed, and the rest of the script must go through on the other one,
# with that session.
play_killing() {
    local name=$1 script=$2 split made_a
    split=$(grep -n -m 1 '^tap //PopupSuperSpClass//bt_0' "$script" | cut -d: -f1)
    [ -n "$split" ] || fail "$name has no alert to split at"
    made_a=$(sessions_made A)
    mkfifo "$OUT/$name.pipe"
    play_script "$name" "$OUT/$name.pipe" &
    local game=$!
    exec 3>"$OUT/$name.pipe"
    { head -n "$split" "$script"; echo "shot session-made.png"; } >&3
    for _ in $(seq 300); do
        [ -s "$OUT/game-$name/session-made.png" ] && break
        kill -0 "$game" 2>/dev/null || fail "$name ended before its first alert: $(tail -n 5 "$OUT/game-$name/stderr.txt")"
        sleep 0.1
    done
    [ -s "$OUT/game-$name/session-made.png" ] || fail "$name did not get through its first alert"
    if [ "$(sessions_made A)" -gt "$made_a" ]; then
        KILLED=A SURVIVOR=B
    else
        KILLED=B SURVIVOR=A
    fi
    KILLED_PID_VAR=SERVER_PID_$KILLED
    SURVIVOR_PID_VAR=SERVER_PID_$SURVIVOR
    local before
    before=$(served "$SURVIVOR")
    kill -KILL "${!KILLED_PID_VAR}"
    wait "${!KILLED_PID_VAR}" 2>/dev/null || true
    tail -n "+$((split + 1))" "$script" >&3
    exec 3>&-
    wait "$game" || fail "$name after instance $KILLED was killed: $(tail -n 5 "$OUT/game-$name/stderr.txt")"
    [ "$(served "$SURVIVOR")" -gt "$before" ] || fail "instance $SURVIVOR served nothing after the kill"
}

play_all() {
    local script name
    for script in "$@"; do
        name=$(basename "$script" .vm)
        play_script "$name" "$script" || fail "$name: $(tail -n 5 "$OUT/game-$name/stderr.txt")"
    done
}

# The journey: join, log in and save a look; then the players of the fashion show journey in turn.
# The second of them (who joins, then scores the first one's look in the show) loses the instance
# that made their session right after joining; everyone after plays on the one left.
SOCIAL=("$SCRIPTS"/social/*.vm)
[ "${#SOCIAL[@]}" -ge 2 ] || fail "no fashion show journey in $SCRIPTS/social"
play_all "$SCRIPTS/accounts/join.vm" "$SCRIPTS/accounts/login.vm" "$SCRIPTS/dressroom/save.vm" "${SOCIAL[0]}"
[ "$(served A)" -gt 0 ] && [ "$(served B)" -gt 0 ] ||
    fail "the requests did not reach both instances (A $(served A), B $(served B))"
play_killing "$(basename "${SOCIAL[1]}" .vm)" "${SOCIAL[1]}"
grep -q 'POST /4_velmira/set_fashionshow_point_add.php 200 result=0' "$OUT/server-$SURVIVOR.log" ||
    fail "instance $SURVIVOR did not take the score"
play_all "${SOCIAL[@]:2}"
if grep -q '" 50[0-9] ' "$OUT/nginx/access.log"; then
    fail "nginx answered a player with a server error: $(grep '" 50[0-9] ' "$OUT/nginx/access.log" | head -n 3)"
fi

kill -TERM "${!SURVIVOR_PID_VAR}"
wait "${!SURVIVOR_PID_VAR}" || fail "instance $SURVIVOR did not stop cleanly"
psql -q "$PG_URL" -c "DROP DATABASE $DB_NAME" >/dev/null 2>&1 || true
echo "deploy_e2e: journey through nginx and TLS completed; instance $KILLED killed in ${SOCIAL[1]##*/};" \
    "requests A $(served A), B $(served B)"
