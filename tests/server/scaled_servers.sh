#!/usr/bin/env bash
# A PostgreSQL and a Redis server of a test's own, in the test's folder, on loopback ports the
# test picked. PostgreSQL refuses to run as root: as root, it runs as nobody.
# Usage: scaled_servers.sh pg-init|pg-start PORT|pg-stop|redis-start PORT|redis-stop|stop-all DIR
set -euo pipefail
command="$1"
dir="$2"
port="${3:-}"
pg_bin=/usr/lib/postgresql/15/bin
as_postgres() {
  if [[ "$(id -u)" == 0 ]]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  else
    "$@"
  fi
}
case "$command" in
  pg-init)
    mkdir -p "$dir/pg"
    [[ "$(id -u)" == 0 ]] && chown nobody:nogroup "$dir/pg"
    as_postgres "$pg_bin/initdb" -D "$dir/pg" -U board --auth=trust -E UTF8 >/dev/null
    ;;
  pg-start)
    as_postgres "$pg_bin/pg_ctl" -D "$dir/pg" -l "$dir/pg/server.log" -w -t 30 \
      -o "-p $port -c unix_socket_directories='' -c listen_addresses=127.0.0.1" start >/dev/null
    ;;
  pg-stop)
    # As a crash would: no checkpoint, the next start replays the log.
    as_postgres "$pg_bin/pg_ctl" -D "$dir/pg" -m immediate -w stop >/dev/null
    ;;
  redis-start)
    redis-server --port "$port" --bind 127.0.0.1 --save '' --appendonly no --daemonize yes \
      --pidfile "$dir/redis.pid" --logfile "$dir/redis.log" --dir "$dir"
    for _ in $(seq 100); do
      redis-cli -p "$port" ping >/dev/null 2>&1 && exit 0
      sleep 0.05
    done
    echo "redis did not start" >&2
    exit 1
    ;;
  redis-stop)
    pid="$(cat "$dir/redis.pid")"
    kill -9 "$pid"
    while kill -0 "$pid" 2>/dev/null; do sleep 0.02; done
    ;;
  stop-all)
    [[ -f "$dir/pg/postmaster.pid" ]] && as_postgres "$pg_bin/pg_ctl" -D "$dir/pg" -m immediate stop >/dev/null 2>&1
    [[ -f "$dir/redis.pid" ]] && kill -9 "$(cat "$dir/redis.pid")" 2>/dev/null
    true
    ;;
esac
