// Measures the library's load time and resident memory, encode on random
// positions and along a vehicle track against a bare std::map find and a flat
// array on the same keys, and encode on one thread against eight. Prints the
// ratios that matter at the end.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "CellKey.h"
#include "GridGeometry.h"

namespace {

using EncodeFn = bool (*)(double, double, double*, double*);

constexpr int kPositions = 1 << 16;               // positions per workload

struct Position {
    double lon;
    double lat;
};

// The library stays loaded for the conversion benchmarks.
struct Library {
    void* handle = dlopen(KANDREL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    EncodeFn encode = handle ? reinterpret_cast<EncodeFn>(dlsym(handle, "encode")) : nullptr;
};

Library& TheLibrary() {
    static Library library;
    return library;
}

std::vector<Position> RandomPositions() {
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> lon(72.5, 134.8), lat(18.1, 53.5);
    std::vector<Position> positions(kPositions);
    for (Position& p : positions) p = {lon(rng), lat(rng)};
    return positions;
}

// A vehicle driving at about 60 km/h with one fix a second, turning slowly:
// consecutive fixes mostly fall in the same or a neighbouring grid cell.
std::vector<Position> TrackPositions() {
    std::mt19937_64 rng(7);
    std::normal_distribution<double> turn(0.0, 0.05);
    std::vector<Position> positions(kPositions);
    double lon = 116.3, lat = 39.9, heading = 0.3;
    const double step = 0.00015;  // degrees a second
    for (Position& p : positions) {
        heading += turn(rng);
        lon += step * std::cos(heading);
        lat += step * std::sin(heading);
        p = {lon, lat};
    }
    return positions;
}

std::int32_t KeyOf(const Position& p) {
    CellKey key = -1;
    MakeCellKey(p.lon, p.lat, key);
    return key;
}

struct Offset {
    std::int32_t dx, dy;
};

// The same grid keys in a bare map and in a flat array, read from the library.
struct Baselines {
    std::map<std::int32_t, Offset> map;
    std::vector<Offset> flat;  // indexed by (lonIndex - first) * rows + (latIndex - first)
    Baselines() {
        const int rows = kGridRows;
        flat.resize(static_cast<size_t>(kGridColumns) * rows);
        for (int lonIndex = kFirstLonIndex; lonIndex <= kLastLonIndex; ++lonIndex) {
            for (int latIndex = kFirstLatIndex; latIndex <= kLastLatIndex; ++latIndex) {
                const double lon = LatticeLongitude(lonIndex), lat = LatticeLatitude(latIndex);
                double outLon = 0, outLat = 0;
                if (!TheLibrary().encode(lon, lat, &outLon, &outLat)) continue;
                const Offset offset{static_cast<std::int32_t>(std::lround((outLon - lon) * 1e6)),
                                    static_cast<std::int32_t>(std::lround((outLat - lat) * 1e6))};
                map.emplace(PackCellKey(lonIndex, latIndex), offset);
                flat[static_cast<size_t>(lonIndex - kFirstLonIndex) * rows + (latIndex - kFirstLatIndex)] = offset;
            }
        }
    }
};

Baselines& TheBaselines() {
    static Baselines baselines;
    return baselines;
}

const std::vector<Position>& Workload(int which) {
    static const std::vector<Position> random = RandomPositions();
    static const std::vector<Position> track = TrackPositions();
    return which == 0 ? random : track;
}

void BM_Encode(benchmark::State& state) {
    const auto& positions = Workload(static_cast<int>(state.range(0)));
    const EncodeFn encode = TheLibrary().encode;
    size_t i = 0;
    for (auto _ : state) {
        double lon, lat;
        const Position& p = positions[i++ & (kPositions - 1)];
        benchmark::DoNotOptimize(encode(p.lon, p.lat, &lon, &lat));
        benchmark::DoNotOptimize(lon);
    }
}

void BM_MapFind(benchmark::State& state) {
    const auto& positions = Workload(static_cast<int>(state.range(0)));
    std::vector<std::int32_t> keys;
    for (const Position& p : positions) keys.push_back(KeyOf(p));
    const auto& map = TheBaselines().map;
    size_t i = 0;
    for (auto _ : state) {
        auto it = map.find(keys[i++ & (kPositions - 1)]);
        benchmark::DoNotOptimize(it);
    }
}

void BM_FlatArray(benchmark::State& state) {
    const auto& positions = Workload(static_cast<int>(state.range(0)));
    std::vector<size_t> slots;
    const int rows = kGridRows;
    for (const Position& p : positions) {
        const std::int32_t key = KeyOf(p);
        slots.push_back(static_cast<size_t>((key >> 16) - kFirstLonIndex) * rows + ((key & 0xFFFF) - kFirstLatIndex));
    }
    const auto& flat = TheBaselines().flat;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(flat[slots[i++ & (kPositions - 1)]]);
    }
}

void BM_EncodeThreads(benchmark::State& state) {
    const auto& positions = Workload(0);
    const EncodeFn encode = TheLibrary().encode;
    size_t i = static_cast<size_t>(state.thread_index()) * 4099;
    for (auto _ : state) {
        double lon, lat;
        const Position& p = positions[i++ & (kPositions - 1)];
        benchmark::DoNotOptimize(encode(p.lon, p.lat, &lon, &lat));
    }
    state.SetItemsProcessed(state.iterations());
}

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A copy of the library under another name, so that loading it really loads
// (and builds the table) although the original stays loaded.
const std::string& LibraryCopy() {
    static const std::string path = [] {
        const std::string copy = "/tmp/kandrel_bench_" + std::to_string(getpid()) + ".so";
        std::ifstream in(KANDREL_LIBRARY, std::ios::binary);
        std::ofstream out(copy, std::ios::binary);
        out << in.rdbuf();
        return copy;
    }();
    return path;
}

// Loads and unloads the copy; only the load, which builds the table, is timed.
void BM_LoadLibrary(benchmark::State& state) {
    for (auto _ : state) {
        void* handle = dlopen(LibraryCopy().c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            state.SkipWithError("cannot load the library copy");
            break;
        }
        benchmark::DoNotOptimize(handle);
        state.PauseTiming();
        dlclose(handle);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_LoadLibrary)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Encode)->Arg(0)->Arg(1);
BENCHMARK(BM_MapFind)->Arg(0)->Arg(1);
BENCHMARK(BM_FlatArray)->Arg(0)->Arg(1);
BENCHMARK(BM_EncodeThreads)->Threads(1)->Threads(8)->UseRealTime();

// Keeps the results so the ratios can be printed after the run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            results_[run.benchmark_name()] = run;
        }
    }
    double Time(const std::string& name) const {
        auto it = results_.find(name);
        return it == results_.end() ? NAN : it->second.GetAdjustedRealTime();
    }
    double Rate(const std::string& name) const {
        auto it = results_.find(name);
        if (it == results_.end()) return NAN;
        auto counter = it->second.counters.find("items_per_second");
        return counter == it->second.counters.end() ? NAN : static_cast<double>(counter->second);
    }

private:
    std::map<std::string, Run> results_;
};

}  // namespace

int main(int argc, char** argv) {
    const long before = ResidentKiB();
    const size_t heapBefore = mallinfo2().uordblks;
    if (TheLibrary().encode == nullptr) {
        std::fprintf(stderr, "cannot load %s: %s\n", KANDREL_LIBRARY, dlerror());
        return 1;
    }
    const long added = ResidentKiB() - before;
    const double tableMiB = static_cast<double>(mallinfo2().uordblks - heapBefore) / (1024.0 * 1024.0);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nheap taken by the table: %.1f MiB (target at most 12 MB)\n", tableMiB);
    std::printf("resident memory added by loading the library, code included: %.1f MiB\n", added / 1024.0);
    std::printf("load time: %.2f ms (target at most 25 ms)\n", reporter.Time("BM_LoadLibrary/iterations:10"));
    for (const char* workload : {"0", "1"}) {
        const double encode = reporter.Time(std::string("BM_Encode/") + workload);
        std::printf("%s: encode / map find = %.2f (target at most 1.1), encode / flat array = %.2f\n",
                    *workload == '0' ? "random positions" : "vehicle track",
                    encode / reporter.Time(std::string("BM_MapFind/") + workload),
                    encode / reporter.Time(std::string("BM_FlatArray/") + workload));
    }
    std::printf("eight threads / one thread = %.2f (target at least 6.5)\n",
                reporter.Rate("BM_EncodeThreads/real_time/threads:8") /
                    reporter.Rate("BM_EncodeThreads/real_time/threads:1"));
    benchmark::Shutdown();
    std::remove(LibraryCopy().c_str());
    return 0;
}
