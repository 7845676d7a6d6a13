#!/usr/bin/env bash
# The deployment of docs/deploy/README.md, followed step by step on this machine: `cmake --install` into
# a throw-away prefix, a throw-away PostgreSQL cluster set up as the page says (loopback, TLS, the
# game's role by password over TLS only), the settings file, two instances started by the installed
# unit's ExecStart (systemd is not PID 1 here: tests/deploy/unit_exec.py reads the unit as systemd
# would), and nginx with the page's site file, with only ports and paths changed. A throw-away CA signs
# the certificate of both; the game trusts it through VELMIRA_CA_FILE, the instances through the
# database URL's sslrootcert. Then, over TLS through nginx:
#   - the native game's driver scripts as players: join, log in, save a look, then the fashion show
#     journey; right after one player joins, the instance that made the session is killed with
#     SIGKILL, the rest goes on on the other one, and the killed one is started again as systemd would;
#   - the web game in headless Chromium under the site's content security policy;
#   - health and metrics on the metrics addresses, and not through nginx;
#   - the backup unit as written, its retention, and the restore order of the page;
#   - the site's headers and its per-address request limit.
#
#   deploy_e2e.sh BUILD_DIR GAME_BIN SOURCE_DIR OUTPUT_DIR [WEB_BUILD_DIR]
#
# Without WEB_BUILD_DIR (no web build) the instances serve the page alone and the browser's part is
# left out.
set -euo pipefail

BUILD=$1
GAME_BIN=$2
SOURCE=$3
OUT=$4
WEB_BUILD=${5:-}
SCRIPTS=$SOURCE/tests/e2e
HERE=$SOURCE/tests/deploy

rm -rf "$OUT"
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
PREFIX=$OUT/prefix
STATE=$OUT/var/lib
ENV_FILE=$OUT/etc/velmira/server.env
UNIT_DIR=$PREFIX/lib/systemd/system
NGINX_PID=
DB_NAME="deploy_$$_$RANDOM"
DB_ROLE=$DB_NAME

fail() {
    echo "deploy_e2e: $*" >&2
    for log in "$OUT"/server-*.log "$OUT"/nginx/error.log; do
        [ -f "$log" ] && { echo "--- $log" >&2; tail -n 20 "$log" >&2; }
    done
    exit 1
}

step() { echo "deploy_e2e: $*"; }

cleanup() {
    local pid
    [ -n "$NGINX_PID" ] && kill "$NGINX_PID" 2>/dev/null && wait "$NGINX_PID" 2>/dev/null
    for pid in "${SERVER_PID_A:-}" "${SERVER_PID_B:-}"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    "$SOURCE/scripts/pg-test-cluster.sh" stop "$OUT/pg" >/dev/null 2>&1
    return 0
}
trap cleanup EXIT

# A free loopback port of four digits whose metrics twin (1 before it) is free too: the unit gives the
# instance on port P its metrics on 1P.
free_instance_port() {
    python3 - "$@" <<'PY'
import random, socket, sys
taken = set(sys.argv[1:])
def free(port):
    with socket.socket() as s:
        try:
            s.bind(("127.0.0.1", port))
            return True
        except OSError:
            return False
while True:
    port = random.randrange(2000, 9999)
    if str(port) not in taken and free(port) and free(10000 + port):
        print(port)
        break
PY
}

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# --- 1. Build and install: the page's cmake --install, into the throw-away prefix.
install_everything() {
    cmake --install "$BUILD" --prefix "$PREFIX" >"$OUT/install.log" 2>&1 || fail "install: $(tail -n 5 "$OUT/install.log")"
    if [ -n "$WEB_BUILD" ]; then
        cmake --install "$WEB_BUILD" --prefix "$PREFIX" >>"$OUT/install.log" 2>&1 ||
            fail "web install: $(tail -n 5 "$OUT/install.log")"
    else
        # The page alone, and its hashes as the web build's install would write them.
        install -D -m 0644 "$SOURCE/web/index.html" "$PREFIX/share/velmira/web/index.html"
        python3 "$PREFIX/share/velmira/deploy/csp-hashes.py" "$PREFIX/share/velmira/web/index.html" \
            >"$PREFIX/share/velmira/deploy/page-hashes.conf"
    fi
    for file in bin/velmira-server lib/systemd/system/velmira-server@.service \
        lib/systemd/system/velmira-backup.service lib/systemd/system/velmira-backup.timer \
        share/velmira/deploy/nginx-velmira.conf share/velmira/deploy/page-hashes.conf \
        share/velmira/web/index.html; do
        [ -e "$PREFIX/$file" ] || fail "cmake --install did not put $file in place"
    done
    grep -q "^ExecStart=$PREFIX/bin/velmira-server " "$UNIT_DIR/velmira-server@.service" ||
        fail "the installed unit does not start the installed server"
}

# The units as systemd would load them, and the hardening score the page gives.
check_units() {
    systemd-analyze verify "$UNIT_DIR/velmira-server@.service" "$UNIT_DIR/velmira-backup.service" \
        "$UNIT_DIR/velmira-backup.timer" >"$OUT/verify.log" 2>&1 || fail "systemd-analyze verify: $(cat "$OUT/verify.log")"
    systemd-analyze security --offline=yes --threshold=49 "$UNIT_DIR/velmira-server@.service" \
        >"$OUT/security.log" 2>&1 || fail "the unit is not OK in systemd-analyze security: $(tail -n 1 "$OUT/security.log")"
    step "$(tail -n 1 "$OUT/security.log")"
}

# --- 2. The database, as the page sets it up, on a cluster of the test's own: it listens on loopback
# with TLS, and takes the game's role over TLS and with its password only. The cluster's superuser
# stays on the cluster's private socket (PG_ADMIN).
PG_BIN=/usr/lib/postgresql/15/bin
as_cluster_owner() {
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

set_up_database() {
    local superuser pg port
    superuser=$("$SOURCE/scripts/pg-test-cluster.sh" start "$OUT/pg") || fail "cannot start a PostgreSQL cluster"
    pg=$(readlink "$OUT/pg/cluster")
    port=$(free_port)
    # The socket's name follows the port.
    superuser=${superuser/port=5432/port=$port}
    PG_ADMIN=${superuser/@\/velmira\?/@\/$DB_NAME\?}
    local owner=()
    [ "$(id -u)" -eq 0 ] && owner=(-o postgres -g postgres)
    install -m 0600 "${owner[@]}" "$OUT/tls/server.pem" "$pg/data/db.pem"
    install -m 0600 "${owner[@]}" "$OUT/tls/server.key" "$pg/data/db.key"
    as_cluster_owner tee -a "$pg/data/postgresql.conf" >/dev/null <<CONF
listen_addresses = '127.0.0.1'
port = $port
ssl = on
ssl_cert_file = 'db.pem'
ssl_key_file = 'db.key'
password_encryption = scram-sha-256
CONF
    # The page's line above the other host lines; here the others refuse, so nothing else gets in.
    { echo "hostssl $DB_NAME $DB_ROLE 127.0.0.1/32 scram-sha-256"; sed 's/^host\(.*\) trust$/host\1 reject/' "$pg/data/pg_hba.conf"; } |
        as_cluster_owner tee "$pg/data/pg_hba.conf.new" >/dev/null
    as_cluster_owner mv "$pg/data/pg_hba.conf.new" "$pg/data/pg_hba.conf"
    as_cluster_owner "$PG_BIN/pg_ctl" -D "$pg/data" -w -t 60 restart -m fast >"$OUT/pg-restart.log" 2>&1 ||
        fail "the cluster did not restart: $(cat "$OUT/pg-restart.log")"
    DB_PASSWORD=$(openssl rand -hex 16)
    psql -q -v ON_ERROR_STOP=1 "$superuser" -c "CREATE ROLE $DB_ROLE LOGIN PASSWORD '$DB_PASSWORD'" \
        -c "CREATE DATABASE $DB_NAME OWNER $DB_ROLE" >/dev/null || fail "cannot create the role and database"
    DB_URL="postgresql://$DB_ROLE@127.0.0.1:$port/$DB_NAME?sslmode=verify-full&sslrootcert=$OUT/tls/ca.pem"
    # The role gets in by TLS, a certificate for the name it asked for, and its password; by nothing less.
    PGPASSWORD=$DB_PASSWORD psql -tA "$DB_URL" -c 'SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()' |
        grep -qx t || fail "the game's role does not get in over TLS"
    if PGPASSWORD=$DB_PASSWORD psql -tA "postgresql://$DB_ROLE@127.0.0.1:$port/$DB_NAME?sslmode=disable" \
        -c 'SELECT 1' >/dev/null 2>&1; then
        fail "the game's role gets in without TLS"
    fi
    if PGPASSWORD=wrong psql -tA "$DB_URL" -c 'SELECT 1' >/dev/null 2>&1; then
        fail "the game's role gets in with a wrong password"
    fi
}

# The settings file of the page, mail into the outbox of the unit's default.
write_settings() {
    install -d -m 0750 "$(dirname "$ENV_FILE")"
    install -m 0600 /dev/null "$ENV_FILE"
    cat >"$ENV_FILE" <<ENV
VELMIRA_DB="$DB_URL"
PGPASSWORD="$DB_PASSWORD"
ENV
}

# A copy of the installed server unit for this run: flags this server does not have yet are left out,
# and said so.
UNIT=$OUT/velmira-server@.service
prepare_unit() {
    cp "$UNIT_DIR/velmira-server@.service" "$UNIT"
    HAS_METRICS=1
    if ! "$PREFIX/bin/velmira-server" --help | grep -q -- '--metrics-listen'; then
        HAS_METRICS=0
        sed -i 's# --metrics-listen [^ ]*##' "$UNIT"
        step "this server has no --metrics-listen: the instances run without it, unchecked"
    fi
}

# --- 3. The instances, by the unit's ExecStart.
# Beside the unit's own environment, the test's settings: the cheapest password hashes, and the
# sanitizers' options of a sanitized build.
TEST_SETTINGS=(--setenv VELMIRA_TEST_MIN_PWHASH=1)
for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS TSAN_OPTIONS; do
    if [ -n "${!name:-}" ]; then TEST_SETTINGS+=(--setenv "$name=${!name}"); fi
done
# start_instance NAME: the instance on PORT_<NAME>; its pid in SERVER_PID_<NAME>.
start_instance() {
    local name=$1 port_var=PORT_$1 log=$OUT/server-$1.log
    local port=${!port_var}
    python3 "$HERE/unit_exec.py" "$UNIT" --instance "$port" --state-root "$STATE" \
        --path-map "/etc/velmira/server.env=$ENV_FILE" "${TEST_SETTINGS[@]}" >>"$log" 2>&1 &
    local pid=$!
    printf -v "SERVER_PID_$name" '%s' "$pid"
    for _ in $(seq 300); do
        if curl -s -o /dev/null "http://127.0.0.1:$port/"; then
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || fail "instance $name exited"
        sleep 0.1
    done
    fail "instance $name did not start"
}

stop_instance() {
    local pid_var=SERVER_PID_$1
    kill -TERM "${!pid_var}"
    wait "${!pid_var}" || fail "instance $1 did not stop cleanly"
    printf -v "$pid_var" '%s' ""
}

# --- 4. TLS and nginx: the throw-away CA, and the page's site with ports and paths changed.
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
    SERVER_SPKI=$(openssl x509 -in "$dir/server.pem" -pubkey -noout | openssl pkey -pubin -outform der |
        openssl dgst -sha256 -binary | base64)
}

start_nginx() {
    local dir=$OUT/nginx
    mkdir -p "$dir/tmp"
    sed -e "s#127.0.0.1:8081#127.0.0.1:$PORT_A#" -e "s#127.0.0.1:8082#127.0.0.1:$PORT_B#" \
        -e "s#listen 443 ssl http2;#listen 127.0.0.1:$PORT_TLS ssl http2;#" \
        -e "s#listen 80;#listen 127.0.0.1:$PORT_PLAIN;#" -e '/listen \[::\]/d' \
        -e "s#/etc/velmira/tls/fullchain.pem#$OUT/tls/server.pem#" \
        -e "s#/etc/velmira/tls/privkey.pem#$OUT/tls/server.key#" \
        "$PREFIX/share/velmira/deploy/nginx-velmira.conf" >"$dir/site.conf"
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

HTTPS=
https_head() { curl -s -D - -o /dev/null --cacert "$OUT/tls/ca.pem" "$HTTPS$1"; }

# The site's answer to a browser: the page from the instances, the headers the page names.
check_site_headers() {
    local head
    head=$(https_head /)
    grep -q '^HTTP/[0-9.]* 200' <<<"$head" || fail "/ through nginx: $(head -n 1 <<<"$head")"
    local header
    for header in 'strict-transport-security: max-age=' 'x-content-type-options: nosniff' \
        "content-security-policy: default-src 'none'" 'cache-control: no-cache' 'server: nginx'; do
        grep -qi "^$header" <<<"$head" || fail "the page's answer lacks '$header': $head"
    done
    grep -qi '^server: nginx/' <<<"$head" && fail "nginx names its version: $(grep -i '^server' <<<"$head")"
    if curl -s -o /dev/null --tls-max 1.1 --cacert "$OUT/tls/ca.pem" "$HTTPS/" 2>/dev/null; then
        fail "nginx accepted TLS 1.1"
    fi
    # The policy names the hashes of the installed page's inline code.
    local needed
    for needed in $(python3 "$SOURCE/docs/deploy/csp-hashes.py" "$PREFIX/share/velmira/web/index.html" |
        grep -o "'sha256-[^']*'"); do
        grep -qF "$needed" <<<"$head" || fail "the site's content security policy lacks $needed of the installed page"
    done
}

# An upgrade's install of a page whose inline script changed keeps the installed page's hashes allowed
# too, for instances on machines that do not have the new build yet; the install after that drops them.
check_hashes_across_upgrades() {
    local tool=$PREFIX/share/velmira/deploy/csp-hashes.py build
    local conf=$PREFIX/share/velmira/deploy/page-hashes.conf
    allowed_scripts() { grep '^set $velmira_script_hashes' "$1"; }
    first_script_hash() { grep '^# page script' "$1" | grep -o "'sha256-[^']*'" | head -n 1; }
    for build in 2 3; do
        sed "s#<script>#<script>/* build $build */#" "$PREFIX/share/velmira/web/index.html" >"$OUT/page-$build.html"
        python3 "$tool" "$OUT/page-$build.html" --previous "$conf" >"$OUT/page-hashes-$build.conf"
        allowed_scripts "$OUT/page-hashes-$build.conf" | grep -qF "$(first_script_hash "$conf")" ||
            fail "the hashes of build $build drop the page installed before"
        conf=$OUT/page-hashes-$build.conf
    done
    ! allowed_scripts "$conf" | grep -qF "$(first_script_hash "$PREFIX/share/velmira/deploy/page-hashes.conf")" ||
        fail "the hashes keep a page two installs old"
}

# --- 5. The players.
# play_script NAME SCRIPT: the native game on a driver script (a file, or a named pipe the caller
# feeds), in a folder of its own for its screenshots and standard error.
play_script() {
    local name=$1 script=$2 dir=$OUT/game-$1
    mkdir -p "$dir"
    (cd "$dir" && VELMIRA_CA_FILE="$OUT/tls/ca.pem" SDL_AUDIODRIVER=dummy exec "$GAME_BIN" --headless \
        --server "$HTTPS" --size 480x800 --script "$script" \
        </dev/null >"$dir/stdout.txt" 2>"$dir/stderr.txt")
}

# Requests an instance answered, and of them the joins and logins that made a session.
served() { grep -c 'POST /4_velmira/' "$OUT/server-$1.log" || true; }
sessions_made() { grep -cE 'POST /4_velmira/(insertinfo|login)\.php 200 result=0' "$OUT/server-$1.log" || true; }

# play_killing NAME SCRIPT: the script fed through a pipe, up to and including the answer to its first
# alert (its join or its login), then a screenshot that says the game got there. The instance that made
# the player's session is then killed, and the rest of the script must go through on the other one,
# with that session. The killed instance is started again, as systemd's Restart= would.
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
    local killed_pid_var=SERVER_PID_$KILLED before
    before=$(served "$SURVIVOR")
    kill -KILL "${!killed_pid_var}"
    wait "${!killed_pid_var}" 2>/dev/null || true
    tail -n "+$((split + 1))" "$script" >&3
    exec 3>&-
    wait "$game" || fail "$name after instance $KILLED was killed: $(tail -n 5 "$OUT/game-$name/stderr.txt")"
    [ "$(served "$SURVIVOR")" -gt "$before" ] || fail "instance $SURVIVOR served nothing after the kill"
    start_instance "$KILLED"
}

play_all() {
    local script name
    for script in "$@"; do
        name=$(basename "$script" .vm)
        play_script "$name" "$script" || fail "$name: $(tail -n 5 "$OUT/game-$name/stderr.txt")"
    done
}

play_native() {
    local social=("$SCRIPTS"/social/*.vm)
    [ "${#social[@]}" -ge 2 ] || fail "no fashion show journey in $SCRIPTS/social"
    play_all "$SCRIPTS/accounts/join.vm" "$SCRIPTS/accounts/login.vm" "$SCRIPTS/dressroom/save.vm" "${social[0]}"
    [ "$(served A)" -gt 0 ] && [ "$(served B)" -gt 0 ] ||
        fail "the requests did not reach both instances (A $(served A), B $(served B))"
    play_killing "$(basename "${social[1]}" .vm)" "${social[1]}"
    grep -q 'POST /4_velmira/set_fashionshow_point_add.php 200 result=0' "$OUT/server-$SURVIVOR.log" ||
        fail "instance $SURVIVOR did not take the score"
    play_all "${social[@]:2}"
    step "native journey done; instance $KILLED killed in ${social[1]##*/} and started again"
}

play_web() {
    if [ -z "$WEB_BUILD" ]; then
        step "no web build given: the browser's part is left out"
        return 0
    fi
    local chromium
    chromium=$(command -v "${VELMIRA_CHROMIUM:-chromium}") || fail "no chromium for the web game"
    # Chromium keeps its own certificate store; it is told the proxy's key instead of the CA.
    printf '#!/bin/sh\nexec %s --ignore-certificate-errors-spki-list=%s "$@"\n' "$chromium" "$SERVER_SPKI" \
        >"$OUT/chromium"
    chmod +x "$OUT/chromium"
    VELMIRA_CHROMIUM=$OUT/chromium /usr/bin/python3 "$HERE/web_over_tls.py" "$HTTPS/" \
        "$SOURCE/tests/web/scripts/journey.vm" --size 480x800 --shots "$OUT/web" >"$OUT/web.log" 2>&1 ||
        fail "the web game over TLS: $(tail -n 5 "$OUT/web.log")"
    grep -qE 'GET /velmira[.0-9a-f]*\.wasm' "$OUT/nginx/access.log" || fail "the web game did not come through nginx"
    step "web journey done in headless Chromium under the site's policy"
}

# --- 6. Health and metrics: on the metrics address, never through nginx.
check_metrics() {
    [ "$HAS_METRICS" = 1 ] || return 0
    local name port metrics
    for name in A B; do
        port=PORT_$name
        curl -sf -o /dev/null "http://127.0.0.1:1${!port}/healthz" || fail "instance $name: /healthz"
        curl -sf -o /dev/null "http://127.0.0.1:1${!port}/readyz" || fail "instance $name is not ready"
        metrics=$(curl -sf "http://127.0.0.1:1${!port}/metrics") || fail "instance $name: /metrics"
        grep -q '^velmira_http_requests_total{' <<<"$metrics" || fail "instance $name counts no requests"
    done
    local path status
    for path in /metrics /readyz /healthz; do
        status=$(curl -s -o "$OUT/through-nginx" -w '%{http_code}' --cacert "$OUT/tls/ca.pem" "$HTTPS$path")
        [ "$status" != 200 ] && ! grep -q '^# TYPE ' "$OUT/through-nginx" || fail "$path is reachable through nginx"
    done
    step "health and metrics on the metrics addresses only"
}

# --- 7. Backups: the backup unit as written, retention, and the page's restore order.
check_backup() {
    local dumps=$STATE/velmira-backups
    install -d -m 0700 "$dumps"
    touch -d '30 days ago' "$dumps/velmira-20000101T000000Z.dump"
    python3 "$HERE/unit_exec.py" "$UNIT_DIR/velmira-backup.service" --state-root "$STATE" \
        --path-map "/etc/velmira/server.env=$ENV_FILE" >"$OUT/backup.log" 2>&1 || fail "backup: $(cat "$OUT/backup.log")"
    [ ! -e "$dumps/velmira-20000101T000000Z.dump" ] || fail "the backup kept a dump older than its retention"
    local dump
    dump=$(ls "$dumps"/velmira-*.dump 2>/dev/null | head -n 1)
    [ -n "$dump" ] || fail "the backup wrote no dump"
    local accounts
    accounts=$(psql -tA "$PG_ADMIN" -c 'SELECT count(*) FROM accounts')
    # Stop the instances, restore, start them: as the page says.
    stop_instance A
    stop_instance B
    psql -q "$PG_ADMIN" -c 'SET client_min_messages = warning' -c 'TRUNCATE accounts CASCADE' >/dev/null
    (
        set -a
        . "$ENV_FILE"
        pg_restore --clean --if-exists --no-owner --single-transaction --dbname="$VELMIRA_DB" "$dump"
    ) >"$OUT/restore.log" 2>&1 || fail "restore: $(cat "$OUT/restore.log")"
    [ "$(psql -tA "$PG_ADMIN" -c 'SELECT count(*) FROM accounts')" = "$accounts" ] ||
        fail "the restore did not bring back the $accounts accounts"
    start_instance A
    start_instance B
    play_all "$SCRIPTS/accounts/login.vm"
    step "backup $(basename "$dump") restored ($accounts accounts); a player logs in after it"
}

# Mail without an SMTP setting: the temporary password is a file in the outbox under the state directory.
check_outbox() {
    play_all "$SCRIPTS/accounts/find.vm"
    ls "$STATE"/velmira/outbox/*.eml >/dev/null 2>&1 || fail "no mail in $STATE/velmira/outbox"
}

# --- 8. The per-address request limit: a burst beyond it is refused by nginx, not the instances.
check_request_limit() {
    local burst=() codes
    for _ in $(seq 250); do burst+=(-o /dev/null "$HTTPS/4_velmira/none.php"); done
    codes=$(curl -s --cacert "$OUT/tls/ca.pem" -w '%{http_code}\n' "${burst[@]}")
    grep -q '^429$' <<<"$codes" || fail "250 requests at once from one address were all let through"
}

PORT_A=$(free_instance_port)
PORT_B=$(free_instance_port "$PORT_A")
PORT_TLS=$(free_port)
PORT_PLAIN=$(free_port)
HTTPS=https://127.0.0.1:$PORT_TLS

install_everything
check_units
make_certificates
set_up_database
write_settings
prepare_unit
start_instance A
start_instance B
start_nginx
# The proxy's certificate is trusted through the test CA only.
if curl -s -o /dev/null "$HTTPS/4_velmira/login.php"; then
    fail "the proxy's certificate was accepted without the test CA"
fi
check_site_headers
check_hashes_across_upgrades
play_web
play_native
check_metrics
if grep -q '" 50[0-9] ' "$OUT/nginx/access.log"; then
    fail "nginx answered a player with a server error: $(grep '" 50[0-9] ' "$OUT/nginx/access.log" | head -n 3)"
fi
check_backup
check_outbox
check_request_limit
stop_instance A
stop_instance B
step "requests A $(served A), B $(served B)"
