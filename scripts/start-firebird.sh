#!/usr/bin/env bash
# Starts the local Firebird 3 server when it is not running, waits for its port, and makes
# sure the module's database account exists on it.
set -euo pipefail

if ! pgrep -x firebird >/dev/null; then
  /usr/sbin/fbguard -daemon
fi
for _ in $(seq 1 50); do
  (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null && break
  sleep 0.2
done

# shellcheck disable=SC1091
. /etc/firebird/3.0/SYSDBA.password
work=$(mktemp -d)
chmod 777 "$work"
trap 'rm -rf "$work"' EXIT
# User management needs an attachment; a throw-away database gives one.
isql-fb -q <<SQL
create database 'localhost:$work/users.fdb' user 'SYSDBA' password '$ISC_PASSWORD';
create or alter user QUIRANTE password '4MKTH2Wq' using plugin Srp;
commit;
drop database;
SQL
