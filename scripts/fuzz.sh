#!/usr/bin/env bash
# Coverage-guided fuzzing of the inputs the unit reads from outside, from the repository root:
#
#   bash scripts/fuzz.sh [--no-build | --build-only | --list | --coverage] [TARGET] [SECONDS]
#
# Builds the fuzz targets (every tests/<folder>/fuzz_<name>.cpp that defines LLVMFuzzerTestOneInput) with
# clang 14 and libFuzzer, under AddressSanitizer and UndefinedBehaviorSanitizer, in build-fuzz/, then runs
# TARGET (for example fuzz_seriallines), or each target in turn, for SECONDS seconds each (60 by default).
# A run starts from the target's kept corpus (tests/<folder>/fuzz_<name>/corpus/) and its earlier finds
# (build-fuzz/corpus/fuzz_<name>/, where the inputs that raise coverage go), one process, at most 4096 MB and
# 10 s an input, with the values of compared operands counted as coverage (-use_value_profile=1, so that a
# comparison with a constant of several bytes is solved a byte at a time), each input's share of the mutations
# scaled by how fast it runs (-entropic_scale_per_exec_time=1: a complete setup of 150 datagrams takes 30 ms where
# most inputs take less than one, and without it such inputs took most of the time) and the target's dictionary
# when it has one (tests/<folder>/fuzz_<name>.dict: the words of its input, libFuzzer's -dict=). An input that fails
# (a crash, a sanitizer report, a leak, a timeout, memory beyond the limit) goes to
# tests/<folder>/fuzz_<name>/crashes/, where the test run replays it; the script then ends with 1.
# Each run's output, its final figures last, is in build-fuzz/logs/fuzz_<name>.log.
# --build-only builds and runs nothing, --no-build runs what build-fuzz/ holds (several runs at once, as a
# campaign makes them, build once and then run with it), --list names the targets. --coverage counts what
# the inputs reach of the library echocore, with clang's source-based coverage (a build of its own in
# build-fuzz-coverage/): every target replays its kept corpus, its crashes and its finds in build-fuzz/corpus/;
# for the targets together, the regions (the edges of the source), functions and lines of the library reached,
# and how often the entries of the outside inputs ran (build-fuzz-coverage/profiles/ keeps the line data, as
# an lcov file).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/packages.sh
PACKAGES+=(clang-14 libclang-rt-14-dev)

build=1
run=1
list=0
coverage=0
case "${1:-}" in
    --coverage) build=0; run=0; coverage=1; shift ;;
    --no-build) build=0; shift ;;
    --build-only) run=0; shift ;;
    --list) build=0; run=0; list=1; shift ;;
esac
only="${1:-}"
seconds="${2:-60}"

# Every target, as "<folder>/fuzz_<name>".
targets=()
while IFS= read -r source; do
    grep -q 'LLVMFuzzerTestOneInput' "$source" || continue
    targets+=("$(dirname "${source#tests/}")/$(basename "$source" .cpp)")
done < <(find tests -name 'fuzz_*.cpp' | sort)
if [ -n "$only" ]; then
    chosen=()
    for t in "${targets[@]}"; do
        [ "$(basename "$t")" = "$only" ] && chosen+=("$t")
    done
    if [ ${#chosen[@]} -eq 0 ]; then
        echo "fuzz.sh: no fuzz target $only; the targets: $(for t in "${targets[@]}"; do basename "$t"; done | tr '\n' ' ')" >&2
        exit 2
    fi
    targets=("${chosen[@]}")
fi

if [ "$list" -eq 1 ]; then
    for t in "${targets[@]}"; do basename "$t"; done
    exit 0
fi

if [ "$build" -eq 1 ]; then
    install_missing_packages
    # A debug build, so that Qt's assertions (an index out of range) are checked as in the test build, made
    # faster by the optimizer's first level.
    CC=clang-14 CXX=clang++-14 configure_build build-fuzz . -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" \
        -DECHO_LIBFUZZER=ON -DBUILD_TESTING=ON
    names=()
    for t in "${targets[@]}"; do names+=("$(basename "$t")"); done
    cmake --build build-fuzz --target "${names[@]}"
fi

if [ "$coverage" -eq 1 ]; then
    install_missing_packages
    cov=build-fuzz-coverage
    CC=clang-14 CXX=clang++-14 configure_build "$cov" . -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" "-DCMAKE_CXX_FLAGS=-fprofile-instr-generate -fcoverage-mapping" \
        -DCMAKE_EXE_LINKER_FLAGS=-fprofile-instr-generate -DCMAKE_SHARED_LINKER_FLAGS=-fprofile-instr-generate \
        -DBUILD_TESTING=ON
    names=()
    for t in "${targets[@]}"; do names+=("$(basename "$t")"); done
    cmake --build "$cov" --target "${names[@]}"
    rm -rf "$cov/profiles"
    mkdir -p "$cov/profiles"
    for t in "${targets[@]}"; do
        name="$(basename "$t")"
        (cd "$cov" && QT_QPA_PLATFORM=offscreen LLVM_PROFILE_FILE="$PWD/profiles/targets-$name-%p.profraw" \
            "./tests/$name" "$PWD/../tests/$t/corpus" "$PWD/../tests/$t/crashes" "$PWD/../build-fuzz/corpus/$name" \
            >/dev/null 2>&1)
    done
    llvm-profdata-14 merge -sparse -o "$cov/profiles/targets.profdata" "$cov/profiles/targets"-*.profraw
    echo "The library's regions, functions and lines reached (covered = total - missed):"
    llvm-cov-14 report "$cov/libechocore.so" -instr-profile="$cov/profiles/targets.profdata" | tail -n 1 |
        awk '{ printf "regions %d of %d, functions %d of %d, lines %d of %d\n", $2-$3, $2, $5-$6, $5, $8-$9, $8 }'
    llvm-cov-14 export -format=lcov "$cov/libechocore.so" -instr-profile="$cov/profiles/targets.profdata" \
        >"$cov/profiles/targets.lcov"
    grep '^FNDA:' "$cov/profiles/targets.lcov" | sed 's/^FNDA:\([0-9]*\),\(.*\)/\2 \1/' | c++filt |
        grep -E '^(socketInterface::examineSentenceDatagram|HistoryLogger::readFromFile|SerialReader::takeLines)\(' |
        sed 's/^\(.*\) \([0-9]*\)$/  \1: run \2 times/'
    exit 0
fi
[ "$run" -eq 1 ] || exit 0

mkdir -p build-fuzz/logs
found=0
for t in "${targets[@]}"; do
    name="$(basename "$t")"
    kept="tests/$t/corpus"
    crashes="tests/$t/crashes"
    scratch="build-fuzz/corpus/$name"
    mkdir -p "$scratch" "$crashes"
    log="build-fuzz/logs/$name.log"
    dictionary=()
    [ -f "tests/$t.dict" ] && dictionary=("-dict=$PWD/tests/$t.dict")
    echo "fuzz.sh: $name for $seconds s (output in $log)"
    before=$(find "$crashes" -type f | wc -l)
    status=0
    (cd build-fuzz && QT_QPA_PLATFORM=offscreen \
        LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp:print_suppressions=0" \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$PWD/tests/$name" -max_total_time="$seconds" -rss_limit_mb=4096 -timeout=10 -print_final_stats=1 \
            -use_value_profile=1 -entropic_scale_per_exec_time=1 "${dictionary[@]}" -artifact_prefix="$PWD/../$crashes/" "$PWD/corpus/$name" "$PWD/../$kept") >"$log" 2>&1 || status=$?
    # Slow inputs are only reported: they are no failure and are not kept.
    find "$crashes" -name 'slow-unit-*' -delete
    after=$(find "$crashes" -type f | wc -l)
    if [ "$status" -ne 0 ] || [ "$after" -gt "$before" ]; then
        echo "fuzz.sh: $name found a failing input (exit status $status), kept in $crashes/:" >&2
        grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error|artifact_prefix|Test unit written)' "$log" | head -n 5 >&2 || true
        found=1
    fi
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)|^#[0-9]+.*DONE' "$log" || true
done
exit "$found"
