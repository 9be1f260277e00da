// Measures the shipped library: its load time (the first load in a fresh
// process and reloads in this one) and memory, encode against a bare
// std::map doing the same work (key from degrees, find, apply the offset)
// and against the map's find alone, on random positions and along a vehicle
// track, in a throughput and a latency mode, and encode on eight threads
// against one.
//
// The cases run in rounds, interleaved, in an order that turns from round to
// round; every figure printed is the median over the rounds, and every ratio
// the median of the ratios taken within each round, so that a change of the
// machine's load between rounds moves both sides of a ratio alike. Each
// round loads the library and fills the bare map anew (see main).
//
// Usage: kandrel_bench [ROUNDS]
#include <dlfcn.h>
#include <malloc.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "CellKey.h"
#include "CellOffset.h"
#include "GridGeometry.h"

namespace {

using Conversion = bool (*)(double, double, double*, double*);
using Clock = std::chrono::steady_clock;

constexpr int kPositions = 1 << 16;  // positions per workload
// A case runs at least this long in each round.
constexpr double kMinCaseSeconds = 0.02;
constexpr int kDefaultRounds = 21;  // rounds of the interleaved cases
constexpr int kFreshProcesses = 7;  // processes that each time one first load
constexpr int kThreads = 8;         // threads of the scaling case
// The child mode: time one load, then exit.
constexpr const char* kFirstLoadFlag = "--first-load";

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? NAN
                : (n % 2 == 1 ? values[n / 2]
                              : (values[n / 2 - 1] + values[n / 2]) / 2.0);
}

// Keeps the compiler from seeing through a value: a function pointer so
// passed is called, not inlined.
template <typename T>
T Opaque(T value) {
  asm volatile("" : "+r"(value));
  return value;
}

struct Position {
  double lon;
  double lat;
};

// Uniformly over the grid's rectangle, away from its absent corners.
std::vector<Position> RandomPositions() {
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> lon(
      LatticeLongitude(kFirstLonIndex), LatticeLongitude(kLastLonIndex - 1));
  std::uniform_real_distribution<double> lat(
      LatticeLatitude(kFirstLatIndex + 1), LatticeLatitude(kLastLatIndex - 1));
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

// ---- the library ---------------------------------------------------------

double ElapsedMs(Clock::time_point start) {
  return Seconds(Clock::now() - start) * 1e3;
}

// The library loaded with dlopen, unloaded when this object ends.
class LoadedLibrary {
 public:
  LoadedLibrary() : handle_(dlopen(KANDREL_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {
    encode = handle_ != nullptr
                 ? reinterpret_cast<Conversion>(dlsym(handle_, "encode"))
                 : nullptr;
  }
  ~LoadedLibrary() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  // The library's encode, or null when it did not load.
  Conversion encode = nullptr;

 private:
  void* handle_;  // from dlopen
};

// True when `library` loaded; otherwise says why on standard error.
bool Loaded(const LoadedLibrary& library) {
  if (library.encode != nullptr) return true;
  std::fprintf(stderr, "cannot load %s: %s\n", KANDREL_LIBRARY, dlerror());
  return false;
}

// Child mode: times one load of the library in this fresh process.
int TimeFirstLoad() {
  const Clock::time_point start = Clock::now();
  LoadedLibrary library;
  const double ms = ElapsedMs(start);
  if (!Loaded(library)) return 1;
  std::printf("%.3f\n", ms);
  return 0;
}

// Runs this program again in child mode, once per fresh process, and
// returns the load times that the children report.
std::vector<double> FirstLoadTimes() {
  std::vector<double> times;
  for (int i = 0; i < kFreshProcesses; ++i) {
    int fds[2];
    if (pipe(fds) != 0) break;
    const pid_t child = fork();
    if (child == 0) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      char name[] = "kandrel_bench";
      char flag[] = "--first-load";
      char* const args[] = {name, flag, nullptr};
      execv("/proc/self/exe", args);
      _exit(127);
    }
    close(fds[1]);
    char text[64] = {};
    const ssize_t got = child > 0 ? read(fds[0], text, sizeof text - 1) : 0;
    close(fds[0]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && got > 0 &&
        WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      times.push_back(std::atof(text));
    }
  }
  return times;
}

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// ---- the bare map --------------------------------------------------------

// The grid's entries in ascending key order, read back from the library.
std::vector<std::pair<CellKey, CellOffset>> ReadGrid(Conversion encode) {
  std::vector<std::pair<CellKey, CellOffset>> entries;
  for (int lonIndex = kFirstLonIndex; lonIndex <= kLastLonIndex; ++lonIndex) {
    for (int latIndex = kFirstLatIndex; latIndex <= kLastLatIndex; ++latIndex) {
      const double lon = LatticeLongitude(lonIndex),
                   lat = LatticeLatitude(latIndex);
      double outLon = 0, outLat = 0;
      if (encode(lon, lat, &outLon, &outLat)) {
        entries.emplace_back(
            PackCellKey(lonIndex, latIndex),
            CellOffset{static_cast<std::int32_t>(
                           std::lround((outLon - lon) / kDegreesPerUnit)),
                       static_cast<std::int32_t>(
                           std::lround((outLat - lat) / kDegreesPerUnit))});
      }
    }
  }
  return entries;
}

// The same grid in a bare map, filled in ascending key order as the library
// fills its table.
std::map<CellKey, CellOffset> g_bareMap;

void FillBareMap(const std::vector<std::pair<CellKey, CellOffset>>& entries) {
  for (const auto& entry : entries)
    g_bareMap.emplace_hint(g_bareMap.end(), entry);
}

// What encode does, written over the bare map: key from degrees, find,
// apply the offset. Called through a pointer like the library's encode, so
// both sides pay one call.
__attribute__((noinline)) bool BareMapEncode(double lon, double lat,
                                             double* outLon, double* outLat) {
  CellKey key = 0;
  if (!MakeCellKey(lon, lat, key)) return false;
  const auto entry = g_bareMap.find(key);
  if (entry == g_bareMap.end()) return false;
  *outLon = lon + static_cast<double>(entry->second.dx) * kDegreesPerUnit;
  *outLat = lat + static_cast<double>(entry->second.dy) * kDegreesPerUnit;
  return true;
}

// ---- the cases -----------------------------------------------------------

// Converts every position `passes` times and returns a checksum. In the
// latency mode each input depends on the previous result (adding
// result - result, which is 0 but cannot be folded away), so the calls
// cannot overlap.
template <bool kLatency>
double Convert(Conversion convert, const std::vector<Position>& positions,
               int passes) {
  convert = Opaque(convert);
  double sum = 0.0;
  double chain = 0.0;
  for (int pass = 0; pass < passes; ++pass) {
    for (const Position& p : positions) {
      double lon = 0.0, lat = 0.0;
      const bool converted =
          convert(kLatency ? p.lon + chain : p.lon, p.lat, &lon, &lat);
      sum += converted ? lon : 0.0;
      if (kLatency) chain = lon - lon;
    }
  }
  return sum;
}

// The map's find alone, on keys computed beforehand.
double FindOnly(const std::vector<CellKey>& keys, int passes) {
  std::int64_t sum = 0;
  for (int pass = 0; pass < passes; ++pass) {
    for (CellKey key : keys) {
      const auto entry = g_bareMap.find(Opaque(key));
      sum += entry != g_bareMap.end() ? entry->second.dx : 0;
    }
  }
  return static_cast<double>(sum);
}

// One measured case: runs `work` and gives nanoseconds per conversion.
struct Case {
  const char* name;                        // as printed
  std::function<double(int passes)> work;  // returns a checksum
  int passes;                              // passes over the workload per round
  std::vector<double> nsPerCall;           // one figure per round
};

volatile double g_sink;  // checksums end here, so the work cannot be dropped

// One untimed pass first brings the case's own table into the caches, so
// that no case pays for the one run before it.
double TimeCase(Case& c) {
  g_sink = c.work(1);
  const Clock::time_point start = Clock::now();
  g_sink = c.work(c.passes);
  return Seconds(Clock::now() - start) * 1e9 /
         (static_cast<double>(c.passes) * kPositions);
}

// Picks the number of passes that makes the case run kMinCaseSeconds.
void Calibrate(Case& c) {
  c.passes = 1;
  const double ns = TimeCase(c);
  c.passes = std::max(1, static_cast<int>(std::ceil(kMinCaseSeconds * 1e9 /
                                                    (ns * kPositions))));
}

// ---- threads -------------------------------------------------------------

// Seconds that `threads` threads take to make `calls` encodes each on
// `positions`, all started together.
double EncodeOnThreads(Conversion encode, int threads,
                       const std::vector<Position>& positions, int calls) {
  std::atomic<bool> go{false};
  std::atomic<int> ready{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      ready.fetch_add(1);
      while (!go.load(std::memory_order_acquire)) {
      }
      size_t i = static_cast<size_t>(t) * 4099;  // each thread starts elsewhere
      double sum = 0;
      for (int n = 0; n < calls; ++n) {
        const Position& p = positions[i++ & (kPositions - 1)];
        double lon = 0, lat = 0;
        sum += encode(p.lon, p.lat, &lon, &lat) ? lon : 0.0;
      }
      g_sink = sum;
    });
  }
  while (ready.load() < threads) {
  }
  const Clock::time_point start = Clock::now();
  go.store(true, std::memory_order_release);
  for (std::thread& worker : workers) worker.join();
  return Seconds(Clock::now() - start);
}

double LoadAverage() {
  std::ifstream in("/proc/loadavg");
  double one = NAN;
  in >> one;
  return one;
}

// Keeps the calling thread on the processor that it runs on now, until the
// object ends: the single-thread cases of a round then all run on one
// processor, whose speed may differ from the others' on a shared host.
class PinnedToThisProcessor {
 public:
  PinnedToThisProcessor()
      : pinned_(sched_getaffinity(0, sizeof all_, &all_) == 0) {
    const int cpu = sched_getcpu();
    cpu_set_t one;
    CPU_ZERO(&one);
    if (pinned_ && cpu >= 0) {
      CPU_SET(cpu, &one);
      pinned_ = sched_setaffinity(0, sizeof one, &one) == 0;
    }
  }
  ~PinnedToThisProcessor() {
    if (pinned_) sched_setaffinity(0, sizeof all_, &all_);
  }
  PinnedToThisProcessor(const PinnedToThisProcessor&) = delete;
  PinnedToThisProcessor& operator=(const PinnedToThisProcessor&) = delete;

 private:
  cpu_set_t all_;  // the processors allowed before
  bool pinned_;    // whether the affinity was changed
};

// The median of a[r] / b[r] over the rounds r.
double MedianRatio(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> ratios;
  for (size_t r = 0; r < a.size() && r < b.size(); ++r)
    ratios.push_back(a[r] / b[r]);
  return Median(ratios);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == kFirstLoadFlag) {
    return TimeFirstLoad();
  }
  const int rounds =
      argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRounds;
  std::printf(
      "Kandrel benchmark: %d rounds, load average %.2f at the start, %u "
      "hardware threads\n",
      rounds, LoadAverage(), std::thread::hardware_concurrency());

  // The first loads, each in a fresh process; then one here, whose table
  // is measured and whose grid the bare map copies.
  const std::vector<double> firstLoads = FirstLoadTimes();
  const long residentBefore = ResidentKiB();
  const size_t heapBefore = mallinfo2().uordblks;
  std::vector<std::pair<CellKey, CellOffset>> grid;
  double tableMiB = 0, residentMiB = 0;
  {
    LoadedLibrary library;
    if (!Loaded(library)) return 1;
    tableMiB = static_cast<double>(mallinfo2().uordblks - heapBefore) /
               (1024.0 * 1024.0);
    residentMiB = static_cast<double>(ResidentKiB() - residentBefore) / 1024.0;
    grid = ReadGrid(library.encode);
  }

  const std::vector<Position> workloads[2] = {RandomPositions(),
                                              TrackPositions()};
  std::vector<CellKey> keys[2];
  for (int w = 0; w < 2; ++w) {
    for (const Position& p : workloads[w]) {
      CellKey key = -1;
      MakeCellKey(p.lon, p.lat, key);
      keys[w].push_back(key);
    }
  }

  // Every round loads the library again and fills a new bare map, one of
  // the two first, the other first in the next round: where in memory a
  // table lands changes the time of a lookup by up to a fifth, and so every
  // ratio takes that change from both sides alike.
  Conversion encode = nullptr;  // the encode of the round's load
  std::vector<Case> cases[2];
  for (int w = 0; w < 2; ++w) {
    const std::vector<Position>& positions = workloads[w];
    const std::vector<CellKey>& wkeys = keys[w];
    cases[w] = {
        {"encode",
         [&](int n) { return Convert<false>(encode, positions, n); },
         1,
         {}},
        {"bare map, same work",
         [&](int n) { return Convert<false>(&BareMapEncode, positions, n); },
         1,
         {}},
        {"map find alone", [&](int n) { return FindOnly(wkeys, n); }, 1, {}},
        {"encode, latency",
         [&](int n) { return Convert<true>(encode, positions, n); },
         1,
         {}},
        {"bare map, latency",
         [&](int n) { return Convert<true>(&BareMapEncode, positions, n); },
         1,
         {}},
    };
  }
  const size_t caseCount = cases[0].size();
  std::vector<double> reloads;
  std::vector<double> scaling;
  for (int round = 0; round <= rounds; ++round) {
    const bool mapFirst = round % 2 == 1;
    if (mapFirst) FillBareMap(grid);
    const Clock::time_point start = Clock::now();
    LoadedLibrary library;
    const double loadMs = ElapsedMs(start);
    if (!Loaded(library)) return 1;
    encode = library.encode;
    if (!mapFirst) FillBareMap(grid);

    if (round == 0) {
      // Round 0 only sizes the cases: each then runs kMinCaseSeconds.
      for (std::vector<Case>& workload : cases) {
        for (Case& c : workload) Calibrate(c);
      }
    } else {
      reloads.push_back(loadMs);
      {
        const PinnedToThisProcessor pinned;
        for (std::vector<Case>& workload : cases) {
          for (size_t i = 0; i < caseCount; ++i) {
            Case& c = workload[(i + static_cast<size_t>(round)) % caseCount];
            c.nsPerCall.push_back(TimeCase(c));
          }
        }
      }
      // Threads on random positions, as many calls each as the encode
      // case makes in a round; which of the two goes first alternates.
      const int calls = cases[0][0].passes * kPositions;
      double one = 0, eight = 0;
      if (mapFirst)
        eight = EncodeOnThreads(encode, kThreads, workloads[0], calls);
      one = EncodeOnThreads(encode, 1, workloads[0], calls);
      if (!mapFirst)
        eight = EncodeOnThreads(encode, kThreads, workloads[0], calls);
      scaling.push_back(kThreads * one / eight);
    }
    g_bareMap.clear();
  }

  std::printf("\nload of the library, which builds the table\n");
  std::printf(
      "  first load in a fresh process  %7.2f ms   (median of %zu processes)\n",
      Median(firstLoads), firstLoads.size());
  std::printf("  reload in this process         %7.2f ms   (median of %zu)\n",
              Median(reloads), reloads.size());
  std::printf("  heap taken by the table        %7.1f MiB\n", tableMiB);
  std::printf("  resident memory of the load    %7.1f MiB  (code included)\n",
              residentMiB);

  std::printf("\nnanoseconds per conversion, median        random     track\n");
  for (size_t k = 0; k < caseCount; ++k) {
    std::printf("  %-38s %9.1f %9.1f\n", cases[0][k].name,
                Median(cases[0][k].nsPerCall), Median(cases[1][k].nsPerCall));
  }
  auto ratio = [&](int w, size_t a, size_t b) {
    return MedianRatio(cases[w][a].nsPerCall, cases[w][b].nsPerCall);
  };
  std::printf(
      "\nratios, median of the rounds' ratios       random     track    "
      "target\n");
  std::printf(
      "  encode / bare map, same work           %9.3f %9.3f   <= 1.05\n",
      ratio(0, 0, 1), ratio(1, 0, 1));
  std::printf("  encode / map find alone                %9.3f %9.3f\n",
              ratio(0, 0, 2), ratio(1, 0, 2));
  std::printf(
      "  encode / bare map, latency             %9.3f %9.3f   <= 1.05\n",
      ratio(0, 3, 4), ratio(1, 3, 4));
  std::printf(
      "  %d threads / 1 thread, encode rate      %9.2f             >= 6.5\n",
      kThreads, Median(scaling));
  std::printf("\nload average %.2f at the end\n", LoadAverage());
  return 0;
}
