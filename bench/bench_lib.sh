# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers of the benchmark scripts (sourced, not run). They expect `runs`
# and `warmup` to be set.

have() { command -v "$1" >/dev/null 2>&1; }

# Installs the Debian packages of the named tools that are missing, when
# running as root with apt-get; otherwise says which ones are missing.
ensure_tools() {
    local missing=()
    for tool in "$@"; do have "$tool" || missing+=("$tool"); done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" = 0 ] && have apt-get; then
        echo "installing ${missing[*]} ..." >&2
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >/dev/null 2>&1 ||
            { apt-get update -q >/dev/null 2>&1 &&
              DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >/dev/null 2>&1; } || true
    fi
    for tool in "${missing[@]}"; do have "$tool" || echo "note: $tool is not available; its column stays empty" >&2; done
}

# Configures (once) and builds the named targets, optimised.
build_targets() {
    local build=$1; shift
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    fi
    cmake --build "$build" -j"$(nproc)" --target "$@" >/dev/null
}

# Median wall time in milliseconds of a shell command run in the current
# folder; the first argument is a command run before each run, untimed.
median_ms() {
    local prepare=$1 command=$2
    local runs=$runs warmup=$warmup
    # A first run, untimed by the median: a slow command is run fewer times.
    [ -n "$prepare" ] && bash -c "$prepare"
    local probe_start probe_end
    probe_start=$(date +%s%N)
    bash -c "$command" >/dev/null 2>&1
    probe_end=$(date +%s%N)
    if (((probe_end - probe_start) / 1000000 > ${SLOW_MS:-3000})); then
        runs=${SLOW_RUNS:-3}
        warmup=0
    fi
    if have hyperfine; then
        local json
        json=$(mktemp)
        local args=(--style none --warmup "$warmup" --runs "$runs" --export-json "$json")
        [ -n "$prepare" ] && args+=(--prepare "$prepare")
        hyperfine "${args[@]}" "$command" >/dev/null 2>&1
        awk '/"median"/ { gsub(/[",]/, "", $2); printf "%.1f\n", $2 * 1000; exit }' "$json"
        rm -f "$json"
        return
    fi
    local times=() i start end
    for ((i = 0; i < warmup + runs; ++i)); do
        [ -n "$prepare" ] && bash -c "$prepare"
        start=$(date +%s%N)
        bash -c "$command" >/dev/null 2>&1
        end=$(date +%s%N)
        ((i >= warmup)) && times+=($(((end - start) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n |
        awk '{ t[NR] = $1 } END { m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2; printf "%.1f\n", m / 1000 }'
}

# a / b with two decimals, "-" when either is missing.
ratio() {
    if [ "$1" = "-" ] || [ "$2" = "-" ]; then echo "-"; return; fi
    awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f\n", a / b; else print "-" }'
}
