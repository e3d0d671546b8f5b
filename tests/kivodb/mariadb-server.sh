#!/usr/bin/env bash
# Starts or stops the MariaDB server that the MySQL back-end tests share.
#   mariadb-server.sh start INFOFILE   -> writes "host port user password datadir" to INFOFILE
#   mariadb-server.sh stop INFOFILE
set -euo pipefail
cmd=$1
info=$2

stop_server() {
  [ -f "$info" ] || return 0
  read -r _ _ _ _ dir < "$info" || true
  if [ -n "${dir:-}" ] && [ -f "$dir/pid" ]; then
    pid=$(cat "$dir/pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  case "${dir:-}" in
    */kivodb-mariadb.*) rm -rf "$dir" ;;
  esac
  rm -f "$info"
}

case "$cmd" in
  start)
    stop_server
    dir=$(mktemp -d "${TMPDIR:-/tmp}/kivodb-mariadb.XXXXXX")
    server=
    # A failed start leaves no server and no directory behind.
    trap '[ -z "$server" ] || kill "$server" 2>/dev/null || true; rm -rf "$dir"' ERR
    # Own temporary directory: concurrent servers (parallel test runs) share /tmp otherwise and
    # trip over each other's temporary tables while the system tables are installed.
    mkdir "$dir/tmp"
    mariadb-install-db --no-defaults --datadir="$dir/data" --tmpdir="$dir/tmp" --user=root \
      --auth-root-authentication-method=normal > "$dir/install.log" 2>&1 ||
      { cat "$dir/install.log" >&2; false; }
    # The free port may be taken between choosing and binding it: try a few.
    up=0
    for attempt in 1 2 3 4 5; do
      port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
      mariadbd --no-defaults --datadir="$dir/data" --tmpdir="$dir/tmp" --socket="$dir/sock" --port="$port" \
        --bind-address=127.0.0.1 --user=root --skip-log-bin --pid-file="$dir/pid" \
        --innodb-buffer-pool-size=32M --max-connections=500 > "$dir/server.log" 2>&1 &
      server=$!
      for _ in $(seq 1 300); do
        if mariadb-admin --no-defaults --socket="$dir/sock" -uroot ping > /dev/null 2>&1; then
          up=1
          break
        fi
        kill -0 "$server" 2>/dev/null || break
        sleep 0.1
      done
      [ "$up" = 1 ] && break
      kill "$server" 2>/dev/null || true
      wait "$server" 2>/dev/null || true
    done
    if [ "$up" != 1 ]; then
      cat "$dir/server.log" >&2
      false
    fi
    # A password-protected user for TCP connections from the tests.
    mariadb --no-defaults --socket="$dir/sock" -uroot -e \
      "CREATE USER 'kivotest'@'127.0.0.1' IDENTIFIED BY 'kivotest'; GRANT ALL ON *.* TO 'kivotest'@'127.0.0.1';"
    echo "127.0.0.1 $port kivotest kivotest $dir" > "$info"
    trap - ERR
    ;;
  stop)
    stop_server
    ;;
  *)
    echo "usage: $0 start|stop INFOFILE" >&2
    exit 2
    ;;
esac
