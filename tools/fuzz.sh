#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/, clang's libFuzzer with ASan and UBSan) and runs each from a seed
# corpus made of content/, for a number of inputs or for a time. Not part of CI: it takes minutes.
#   bash tools/fuzz.sh [-n RUNS | -t SECONDS] [TARGET...]   (-n 20000 by default; all targets)
#   bash tools/fuzz.sh RUNS [TARGET...]                     (the same as -n RUNS)
# FUZZ_PARALLEL=N runs N targets at a time (one core each).
# The JSON readers' targets take their dictionary (fuzz/NAME.dict) and mutate by swapping values
# for other kinds and extreme numbers (fuzz/JsonMutator.h).
# Prints a table, per target: the inputs run, the faults found and how many of the inputs kept in
# fuzz/crashes/ (ones that broke it before) still fail; a new fault's input is kept under
# build/fuzz/findings/TARGET/ (replay it with: build/fuzz/fuzz/TARGET FILE). Exit code 1 when any
# target found a fault or fails an old input.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=20000
seconds=0
case "${1:-}" in
  -n) runs="$2"; shift 2 ;;
  -t) seconds="$2"; runs=0; shift 2 ;;
  [0-9]*) runs="$1"; shift ;;
esac

# Only this script needs clang and its fuzzer runtime; the normal build does not.
packages=(clang-14 libclang-rt-14-dev python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages. Install them as root, then run this command again:" >&2
    echo "  sudo sh -c 'apt-get update && apt-get install -y ${missing[*]}'" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q && apt-get install -y -q "${missing[@]}"
fi
bash scripts/deps.sh

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_JOBS:-6}" --target fuzz_all

out="$root/build/fuzz"
bin="$out/fuzz"
seeds="$out/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"

# Seeds: the shipped files each reader meets, plus the formats' documented examples.
seed() {  # seed TARGET FILE...
  mkdir -p "$seeds/$1"
  local t=$1
  shift
  for f in "$@"; do cp "$f" "$seeds/$t/$(echo "${f#"$root"/}" | tr / _)"; done
}
seed fuzz_scene_file content/scenes/*.json content/prefabs/*.json content/prefabs/*/*.json
# The shipped controllers, their clips under content/; the animator tests' controller (its clips
# beside it) stands in where none ships.
if compgen -G "content/anim/*.controller.json" >/dev/null; then
  seed fuzz_animator_controller content/anim/*.controller.json
  export FUZZ_CONTENT_ROOT="$root/content"
else
  seed fuzz_animator_controller tests/engine/anim/fixtures/*.controller.json
  export FUZZ_CONTENT_ROOT="$root/tests/engine/anim/fixtures"
fi
seed fuzz_image_decoder content/textures/icons/*.png
seed fuzz_remote_config content/settings/*.json content/build.json content/input.json content/layers.json
seed fuzz_data_files content/materials/*.json content/build.json content/input.json content/layers.json content/settings/*.json
# No terrain ships: one of the format's shape.
printf '%s' '{"size": [40, 6, 40], "alphamapWidth": 2, "alphamapHeight": 2, "layers": [{"diffuseTexture": "textures/icons/ammo.png"}, {"diffuseTexture": "textures/icons/ammo.png"}], "weights": [1, 0, 0.5, 0.5, 0, 1, 0.25, 0.75]}' \
  >"$seeds/fuzz_data_files/terrain.json"
python3 - "$seeds" <<'EOF'
import os, re, sqlite3, sys, tempfile
seeds = sys.argv[1]
# Input scripts: the fenced examples of the format's reference and of the README.
os.makedirs(f"{seeds}/fuzz_input_script", exist_ok=True)
n = 0
for doc in ("engine/input/InputScript.md", "README.md"):
    text = open(doc, encoding="utf-8").read()
    for block in re.findall(r"```\n(.*?)```", text, re.S):
        if re.search(r"^\s*[0-9.]+\s+(key|mouse|touch|axis|pointer) ", block, re.M):
            n += 1
            open(f"{seeds}/fuzz_input_script/example_{n}.txt", "w").write(block)
# Preferences: a store file with one value of each kind (first byte 0: the bytes are the file),
# and the shipped settings read as table rows (first byte 1).
os.makedirs(f"{seeds}/fuzz_preferences", exist_ok=True)
with tempfile.TemporaryDirectory() as tmp:
    db = sqlite3.connect(f"{tmp}/p.db")
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID")
    db.executemany("INSERT INTO prefs VALUES(?, ?, ?)",
                   [("Level", 0, 3), ("Volume", 1, 0.75), ("Player", 2, "Ana"), ("Coins", 0, 2**40)])
    db.commit()
    db.close()
    open(f"{seeds}/fuzz_preferences/store.db", "wb").write(b"\0" + open(f"{tmp}/p.db", "rb").read())
open(f"{seeds}/fuzz_preferences/rows.bin", "wb").write(b"\1" + open("content/settings/deployment.json", "rb").read())
EOF

targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_scene_file fuzz_animator_controller fuzz_data_files fuzz_remote_config fuzz_input_script
  fuzz_image_decoder fuzz_preferences)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# One target: its table row and notes go to $out/results/TARGET, and TARGET.failed marks a fault.
run_target() {
  local t=$1
  local corpus="$out/corpus/$t" findings="$out/findings/$t" logs="$out/logs/$t" result="$out/results/$t"
  rm -rf "$corpus" "$findings" "$logs" "$result" "$result.failed"
  mkdir -p "$corpus" "$findings" "$logs"
  # Inputs that once broke this reader (fuzz/crashes/NAME/) must pass before anything new is tried.
  local open=0 notes=() f
  for f in fuzz/crashes/"${t#fuzz_}"/*; do
    [ -f "$f" ] || continue
    if ! "$bin/$t" "$f" >"$logs/replay_$(basename "$f").log" 2>&1; then
      open=$((open + 1))
      notes+=("    still failing: $f")
    fi
  done
  local dict=()
  [ -f "fuzz/${t#fuzz_}.dict" ] && dict=(-dict="fuzz/${t#fuzz_}.dict")
  # libFuzzer stops at the first fault; run again (another seed) until the runs or the time are
  # spent, at most a few times, and count faults by where they happened.
  local done_runs=0 attempt=0 started=$SECONDS signatures=() budget left log rc n sig frame
  while [ "$attempt" -lt 4 ]; do
    if [ "$seconds" -gt 0 ]; then
      left=$((seconds - (SECONDS - started)))
      [ "$left" -gt 0 ] || break
      budget=(-max_total_time="$left")
    else
      [ "$done_runs" -lt "$runs" ] || break
      budget=(-runs=$((runs - done_runs)))
    fi
    attempt=$((attempt + 1))
    log="$logs/run_$attempt.log"
    set +e
    "$bin/$t" "${budget[@]}" "${dict[@]+"${dict[@]}"}" -seed="$attempt" -max_len=65536 -timeout=20 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seeds/$t" >"$log" 2>&1
    rc=$?
    set -e
    n=$(grep -a -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
    done_runs=$((done_runs + ${n:-0}))
    [ "$rc" -eq 0 ] && break
    # Where it broke: the sanitizer's summary, or the first frame of ours in the stack.
    sig=$(grep -a -m1 -E '^SUMMARY: |broken promise: |ERROR: libFuzzer: ' "$log" | sed -E 's/^(broken promise: [^:]*).*/\1/' ||
      true)
    [ -n "$sig" ] || sig="exit code $rc"
    frame=$(grep -a -m1 -E '#[0-9]+ .* in .*(/engine/|/game/|/fuzz/)' "$log" | sed -E 's/.* in //' || true)
    signatures+=("$sig | $frame")
    [ "$n" = "" ] || [ "$n" -eq 0 ] && break  # it broke on a seed: another seed finds the same
  done
  local faults
  faults=$(printf '%s\n' "${signatures[@]+"${signatures[@]}"}" | sed '/^$/d' | sort -u | wc -l)
  { [ "$faults" -gt 0 ] || [ "$open" -gt 0 ]; } && touch "$result.failed"
  {
    printf '%-26s %10s %8s %7s %12s\n' "$t" "$done_runs" "$((SECONDS - started))s" "$faults" "$open"
    for s in "${signatures[@]+"${signatures[@]}"}"; do echo "    $s"; done
    for s in "${notes[@]+"${notes[@]}"}"; do echo "$s"; done
  } >"$result"
}

# FUZZ_PARALLEL targets at a time (1 by default): each fuzzer takes one core.
mkdir -p "$out/results"
parallel="${FUZZ_PARALLEL:-1}"
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  run_target "$t" &
done
wait

echo
printf '%-26s %10s %8s %7s %12s\n' target inputs time faults "old failing"
failed=0
for t in "${targets[@]}"; do
  cat "$out/results/$t"
  [ -e "$out/results/$t.failed" ] && failed=1
done
[ "$failed" -eq 0 ] || echo "Fault inputs and logs: build/fuzz/findings/ and build/fuzz/logs/"
exit "$failed"
