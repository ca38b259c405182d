#!/bin/bash
# Tables read from real databases: an SQLite file made by the sqlite3 shell,
# and a PostgreSQL server started here (initdb and pg_ctl in a temporary
# folder, on a free local port, as an unprivileged account when run as
# root) and stopped at the end. Each case checks what the report says.
set -u
program=$1
work=$(mktemp -d)
failures=0
server_up=""
cleanup() {
  [ -n "$server_up" ] && as_owner pg_ctl -D "$work/data" -m immediate stop >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

expect() {  # name, what the output must hold, command...
  local name=$1 wanted=$2
  shift 2
  local output
  output=$("$@" 2>&1 </dev/null)
  if ! grep -qF -- "$wanted" <<<"$output"; then
    echo "FAIL $name: wanted '$wanted' in:"
    echo "$output" | sed 's/^/  /'
    failures=$((failures + 1))
  fi
}
refuse() {  # name, what must not appear, command...
  local name=$1 unwanted=$2
  shift 2
  if "$@" </dev/null 2>&1 | grep -qF -- "$unwanted"; then
    echo "FAIL $name: '$unwanted' shown"
    failures=$((failures + 1))
  fi
}
status() {  # name, wanted exit status, command...
  local name=$1 wanted=$2
  shift 2
  "$@" </dev/null >/dev/null 2>&1
  local got=$?
  if [ "$got" != "$wanted" ]; then
    echo "FAIL $name: exit status $got, wanted $wanted"
    failures=$((failures + 1))
  fi
}

printf 'name,dept,boss\n\ndept->boss\nname->dept\nboss->>dept\n' >"$work/problem.txt"
rows="('Anna','IT','Bea'),('Bela','IT','Bea'),('Cili','HR','Dori'),('Dani','HR','Eva'),('Eszter',NULL,'Eva')"

# SQLite
if command -v sqlite3 >/dev/null; then
  sqlite3 "$work/emp.db" "CREATE TABLE emp(name TEXT, dept TEXT, boss TEXT); INSERT INTO emp VALUES $rows;
                          CREATE TABLE \"odd \"\"name\"(x INTEGER);"
  run() { "$program" --lang en "$@"; }
  expect sqlite.check "dept->boss: fails: for 1 value(s)" run --table "$work/emp.db" --table-name emp --check "$work/problem.txt" -
  expect sqlite.mvd "rows 4 and 5 require this row:" run --table "$work/emp.db" --table-name emp --check "$work/problem.txt" -
  expect sqlite.in_database "checked by SQL in: SQLite" run --table "$work/emp.db" --table-name emp --in-database --check "$work/problem.txt" -
  expect sqlite.in_database_example "  dept=HR" run --table "$work/emp.db" --table-name emp --in-database --check "$work/problem.txt" -
  expect sqlite.discover "name->dept" run --table "$work/emp.db" --table-name emp --discover
  expect sqlite.quoted_name "Table: $work/emp.db: odd \"name: 0 rows" run --table "$work/emp.db" --table-name 'odd "name' --discover
  expect sqlite.several_tables "it holds several tables, --table-name picks one: emp, odd \"name" run --table "$work/emp.db" --discover
  expect sqlite.no_such_table "there is no such table: nope" run --table "$work/emp.db" --table-name nope --discover
  status sqlite.no_such_table_status 1 run --table "$work/emp.db" --table-name nope --discover
  # Hostile names (a keyword, an accent, quotes of both kinds) come through
  # a design's script quoted and intact.
  printf 'select,N\xc3\xa9v\nN\xc3\xa9v,a"b,o'"'"'k\n\nselect->N\xc3\xa9v\nN\xc3\xa9v->a"b,o'"'"'k\n' >"$work/hostile.txt"
  printf 'select,N\xc3\xa9v,a"b,o'"'"'k\n1,x,q,r\n2,x,q,r\n' >"$work/hostile.csv"
  run --table "$work/hostile.csv" --ddl "$work/hostile.sql" "$work/hostile.txt" "$work/hostile-report.txt" >/dev/null 2>&1
  expect sqlite.hostile_names "2|2|0|0" sqlite3 :memory: ".read $work/hostile.sql"
  # The catalogue: SQLite keeps each CREATE statement as written.
  sqlite3 "$work/shop.db" "CREATE TABLE c (id INTEGER PRIMARY KEY, zip TEXT, city TEXT);
                           CREATE TABLE o (id INTEGER PRIMARY KEY, c_id INTEGER REFERENCES c(id), total REAL CHECK (total > 0));
                           CREATE UNIQUE INDEX o_one ON o (c_id, total);"
  expect sqlite.schema_components "o.id,c.id,o.total" run --schema "$work/shop.db" -
  expect sqlite.schema_keys "c.id,o.total->o.id" run --schema "$work/shop.db" -
  expect sqlite.schema_check_named "Not read: o.total: CHECK not read" run --schema "$work/shop.db" -
  # Faults of the file: no database under a database's name, a damaged
  # one, one locked by another program past the wait. Each ends with what
  # SQLite said, status 1 and the old report kept.
  echo "name,dept" >"$work/text.db"
  sqlite3 "$work/big.db" "CREATE TABLE t(a, b); INSERT INTO t SELECT value, value % 7 FROM generate_series(1, 20000);"
  cp "$work/big.db" "$work/damaged.db"
  head -c 8192 /dev/zero | tr '\0' x | dd of="$work/damaged.db" bs=1024 seek=2 conv=notrunc 2>/dev/null
  expect sqlite.not_a_database "text.db: file is not a database" run --table "$work/text.db" --discover -
  expect sqlite.damaged "damaged.db: database disk image is malformed" run --table "$work/damaged.db" --discover -
  sqlite3 "$work/big.db" "BEGIN EXCLUSIVE; UPDATE t SET b = b;" ".shell sleep 8" "COMMIT;" &
  sleep 1
  echo old >"$work/report.txt"
  expect sqlite.locked "big.db: database is locked" run --table "$work/big.db" --discover "$work/report.txt"
  status sqlite.damaged_status 1 run --table "$work/damaged.db" --discover "$work/report.txt"
  [ "$(cat "$work/report.txt")" = old ] || { echo "FAIL sqlite.report_kept"; failures=$((failures + 1)); }
  wait
  # A lock held for a moment is waited for.
  sqlite3 "$work/big.db" "BEGIN EXCLUSIVE; UPDATE t SET b = b;" ".shell sleep 1" "COMMIT;" &
  sleep 0.3
  expect sqlite.lock_waited_for "20000 rows, 2 columns" run --table "$work/big.db" --discover -
  wait
else
  echo "sqlite3 shell missing: SQLite cases skipped"
fi

# PostgreSQL
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [ -z "$bin" ]; then
  echo "PostgreSQL server missing (Debian: postgresql): PostgreSQL cases skipped"
  exit $((failures > 0))
fi
export PATH="$bin:$PATH"
if [ "$(id -u)" = 0 ]; then
  chown nobody "$work" 2>/dev/null || chmod 777 "$work"
  chmod 755 "$work"
  as_owner() { runuser -u nobody -- "$@"; }
else
  as_owner() { "$@"; }
fi
echo secret >"$work/password"
chmod 644 "$work/password"
as_owner initdb -D "$work/data" -U morvelin --pwfile="$work/password" -A scram-sha-256 >"$work/initdb.log" 2>&1 ||
  { cat "$work/initdb.log"; exit 1; }
for port in $(shuf -i 20000-60000 -n 20); do
  if as_owner pg_ctl -D "$work/data" -w -l "$work/server.log" \
      -o "-p $port -k $work -c listen_addresses=127.0.0.1" start >/dev/null 2>&1; then
    server_up=$port
    break
  fi
done
[ -n "$server_up" ] || { echo "no PostgreSQL server could start"; cat "$work/server.log"; exit 1; }
url="postgresql://morvelin:secret@127.0.0.1:$server_up/postgres"
PGPASSWORD=secret psql -q -h 127.0.0.1 -p "$server_up" -U morvelin -d postgres -c \
  "CREATE TABLE emp(name text, dept text, boss text); INSERT INTO emp VALUES $rows;
   CREATE TABLE wide(a int, b int); INSERT INTO wide SELECT g, g % 7 FROM generate_series(1, 25000) g;" >/dev/null

run() { "$program" --lang en "$@"; }
expect pg.check "dept->boss: fails: for 1 value(s)" run --table "$url" --table-name emp --check "$work/problem.txt" -
expect pg.in_database "checked by SQL in: PostgreSQL 15" run --table "$url" --table-name emp --in-database --check "$work/problem.txt" -
expect pg.cursor "25000 rows, 2 columns" run --table "$url" --table-name wide --discover
expect pg.discover "a->b" run --table "$url" --table-name wide --discover
refuse pg.no_password_shown "secret" run --table "$url" --table-name emp --discover
expect pg.wrong_password "password authentication failed" run --table "postgresql://morvelin:wrong@127.0.0.1:$server_up/postgres" --table-name emp --discover
status pg.wrong_password_status 1 run --table "postgresql://morvelin:wrong@127.0.0.1:$server_up/postgres" --table-name emp --discover
status pg.refused_status 1 run --table "postgresql://morvelin:secret@127.0.0.1:1/postgres" --table-name emp --discover
expect pg.missing_table "there is no such table: nope" run --table "$url" --table-name nope --discover
# A design as PostgreSQL SQL: run by psql as it stands, its proof counts
# equal, its trigger refusing a row that breaks the lost dependency.
printf 'A,B,C\n1,x,p\n2,x,p\n3,y,q\n' >"$work/d.csv"
printf 'A,B\nA,C\n\nA->B\nB->C\n' >"$work/lost.txt"
run --table "$work/d.csv" --ddl "$work/lost.sql" --dialect postgresql "$work/lost.txt" "$work/lost-report.txt" >/dev/null 2>&1
PGPASSWORD=secret psql -q -h 127.0.0.1 -p "$server_up" -U morvelin -d postgres -c "CREATE DATABASE design" >/dev/null
psql_in() {  # database, psql's arguments...
  local database=$1
  shift
  PGPASSWORD=secret psql -X -A -t -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$server_up" -U morvelin -d "$database" "$@"
}
psql_design() { psql_in design "$@"; }
proof=$(psql_design -f "$work/lost.sql" 2>&1 | tail -1)
[ "$proof" = "3|3|0|0" ] || { echo "FAIL pg.ddl_proof: $proof"; failures=$((failures + 1)); }
psql_design -c "INSERT INTO \"R1\" VALUES ('4', 'x'); INSERT INTO \"R2\" VALUES ('4', 'p');" >/dev/null 2>&1 ||
  { echo "FAIL pg.ddl_accepts"; failures=$((failures + 1)); }
if psql_design -c "INSERT INTO \"R1\" VALUES ('5', 'x'); INSERT INTO \"R2\" VALUES ('5', 'zz');" >"$work/refused" 2>&1; then
  echo "FAIL pg.ddl_trigger_refuses"; failures=$((failures + 1))
fi
grep -q "B->C would be broken" "$work/refused" || { echo "FAIL pg.ddl_trigger_message"; cat "$work/refused"; failures=$((failures + 1)); }
run --table "$work/hostile.csv" --ddl "$work/hostile-pg.sql" --dialect postgresql "$work/hostile.txt" "$work/hostile-report.txt" </dev/null >"$work/hostile.out" 2>&1 || cat "$work/hostile.out"
PGPASSWORD=secret psql -q -h 127.0.0.1 -p "$server_up" -U morvelin -d postgres -c "CREATE DATABASE hostile" >/dev/null
proof=$(PGPASSWORD=secret psql -X -A -t -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$server_up" -U morvelin -d hostile -f "$work/hostile-pg.sql" 2>&1 | tail -1)
[ "$proof" = "2|2|0|0" ] || { echo "FAIL pg.hostile_names: $proof"; failures=$((failures + 1)); }
# From a database's own table: the migration reads it where it is.
run --table "$url" --table-name emp --ddl "$work/emp.sql" --dialect postgresql "$work/problem.txt" "$work/emp-report.txt" >/dev/null 2>&1
expect pg.ddl_from_table "INSERT INTO \"R1\"" cat "$work/emp.sql"

# Random designs, each migrated by PostgreSQL: a problem of 3 to 6 names
# and random dependencies, its Armstrong table (exactly the dependencies
# that follow hold in it), the 3NF and BCNF designs of the problem with
# that table's rows; every script runs as it stands in a schema of its own
# and its proof finds the join equal to the table (original|joined|0|0).
PGPASSWORD=secret psql -q -h 127.0.0.1 -p "$server_up" -U morvelin -d postgres -c "CREATE DATABASE designs" >/dev/null
names=(A B C D E F)
designs=0
for round in $(seq 1 100); do
  n=$((3 + round % 4))
  line=$(IFS=,; echo "${names[*]:0:$n}")
  deps=""
  for _ in $(seq 0 $((round % 4))); do
    lhs="" rhs=""
    for name in "${names[@]:0:$n}"; do
      if ((RANDOM % 3 == 0)); then lhs+="${lhs:+,}$name"; elif ((RANDOM % 3 == 0)); then rhs+="${rhs:+,}$name"; fi
    done
    [ -n "$lhs" ] && [ -n "$rhs" ] && deps+="$lhs->$rhs"$'\n'
  done
  printf '%s\n\n%s' "$line" "$deps" >"$work/random.txt"
  run --armstrong "$work/random.csv" "$work/random.txt" - >/dev/null 2>&1 || { echo "FAIL pg.random_armstrong: $(cat "$work/random.txt")"; failures=$((failures + 1)); continue; }
  rows=$(($(grep -c '' "$work/random.csv") - 1))
  for form in 3nf bcnf; do
    run "--$form" "$work/design.txt" "$work/random.txt" - >/dev/null 2>&1
    run --table "$work/random.csv" --ddl "$work/design.sql" --dialect postgresql "$work/design.txt" - >/dev/null 2>&1
    proof=$(psql_in designs -c "DROP SCHEMA IF EXISTS d CASCADE; CREATE SCHEMA d; SET search_path TO d;" \
      -f "$work/design.sql" 2>&1 | tail -1)
    if [ "$proof" != "$rows|$rows|0|0" ]; then
      echo "FAIL pg.random_design ($form): $proof"; cat "$work/random.txt"; failures=$((failures + 1))
    fi
    designs=$((designs + 1))
  done
done
[ "$designs" = 200 ] || { echo "FAIL pg.random_designs: $designs run"; failures=$((failures + 1)); }

# The catalogue of a PostgreSQL database: keys, a foreign key, a unique
# index; a CHECK named as not read.
PGPASSWORD=secret psql -q -h 127.0.0.1 -p "$server_up" -U morvelin -d postgres -c \
  "CREATE TABLE c (id int PRIMARY KEY, email text UNIQUE, city text);
   CREATE TABLE o (id int PRIMARY KEY, c_id int REFERENCES c, total numeric CHECK (total > 0));
   CREATE UNIQUE INDEX o_one ON o (c_id, total);" >/dev/null
expect pg.schema_components "o.id,c.id,o.total" run --schema "$url" -n -
expect pg.schema_keys "c.email->c.id,c.city" run --schema "$url" -n -
expect pg.schema_unique_index "c.id,o.total->o.id" run --schema "$url" -n -
expect pg.schema_check_named "o: CHECK not read" run --schema "$url" -n -
refuse pg.schema_no_password_shown "secret" run --schema "$url" -n -

# A report that names the table's written form is never left half: a
# refused connection writes nothing.
echo old >"$work/report.txt"
run --table "postgresql://morvelin:secret@127.0.0.1:1/postgres" --table-name emp --discover "$work/report.txt" </dev/null >/dev/null 2>&1
[ "$(cat "$work/report.txt")" = old ] || { echo "FAIL pg.report_kept"; failures=$((failures + 1)); }

# A statement timeout, while the rows are read and while a check runs in
# the database: what the server said, status 1, never "holds".
PGPASSWORD=secret psql -q -h 127.0.0.1 -p "$server_up" -U morvelin -d postgres -c \
  "CREATE VIEW slow AS SELECT w.a, w.b FROM (SELECT pg_sleep(2)) AS z, wide AS w;" >/dev/null
printf 'a,b\n\na->b\n' >"$work/ab.txt"
timeout_url="$url?options=-c%20statement_timeout%3D300"
expect pg.timeout_reading "canceling statement due to statement timeout" run --table "$timeout_url" --table-name slow --discover -
expect pg.timeout_checking "canceling statement due to statement timeout" run --table "$timeout_url" --table-name slow --in-database --check "$work/ab.txt" "$work/report.txt"
refuse pg.timeout_not_holds "holds" run --table "$timeout_url" --table-name slow --in-database --check "$work/ab.txt" -
status pg.timeout_status 1 run --table "$timeout_url" --table-name slow --in-database --check "$work/ab.txt" "$work/report.txt"
[ "$(cat "$work/report.txt")" = old ] || { echo "FAIL pg.timeout_report_kept"; failures=$((failures + 1)); }

# The server stopped in the middle of a read: the run ends with what
# libpq said, status 1 and the old report kept. (Last: the server is gone.)
run --table "$url" --table-name slow --discover "$work/report.txt" >"$work/stopped.out" 2>&1 &
reader=$!
sleep 0.7
as_owner pg_ctl -D "$work/data" -m immediate stop >/dev/null 2>&1
server_up=""
wait "$reader"
got=$?
[ "$got" = 1 ] || { echo "FAIL pg.server_stopped_status: $got"; cat "$work/stopped.out"; failures=$((failures + 1)); }
grep -q "The table cannot be read" "$work/stopped.out" || { echo "FAIL pg.server_stopped_message"; cat "$work/stopped.out"; failures=$((failures + 1)); }
[ "$(cat "$work/report.txt")" = old ] || { echo "FAIL pg.server_stopped_report_kept"; failures=$((failures + 1)); }

[ "$failures" = 0 ] && echo "all database cases passed"
exit $((failures > 0))
