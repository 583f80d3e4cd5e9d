// The core toolkit's hot paths: one engine frame over many idle components (what every component costs the
// frame loop), a registered singleton's Instance(), and a priority event's Invoke. Each also reports the heap
// allocations it makes per operation, counted by the replacement operator new below.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <snoot/engine.h>

#include "game/core/priority_event.h"
#include "game/core/singleton.h"

// Counting allocator. Weak, so that another benchmark file may bring its own replacement without a clash;
// CountingWorks() then notices that the counter is not fed and the figures say so instead of claiming zero.
namespace {
std::atomic<long> gAllocations{0};
}
__attribute__((weak)) void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((weak)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((weak)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

bool CountingWorks() {
    const long before = gAllocations.load();
    auto* probe = new int(1);
    benchmark::DoNotOptimize(probe);
    delete probe;
    return gAllocations.load() != before;
}

// Reports allocations per operation, or -1 when the counter is not the program's operator new.
void ReportAllocations(benchmark::State& state, const char* name, long allocations, double operations) {
    state.counters[name] = CountingWorks() ? static_cast<double>(allocations) / operations : -1.0;
}

class Idle final : public snoot::Component {
    SNOOT_COMPONENT("Bench.Idle")
  protected:
    void Update() override {}
    void FixedUpdate() override {}
};

// (a) One Engine::Frame(0.02) — exactly one fixed step — over 10 000 objects with two idle components each.
void BM_FrameOfIdleComponents(benchmark::State& state) {
    constexpr int kObjects = 10000;
    constexpr int kComponents = 2 * kObjects;
    snoot::Engine engine;
    engine.GetLog().SetConsole(false);
    for (int i = 0; i < kObjects; ++i) {
        snoot::GameObject* o = engine.GetScene().CreateObject("Idle");
        o->AddComponent<Idle>();
        o->AddComponent<Idle>();
    }
    engine.Frame(0.02);  // the Start calls happen once, outside the measurement
    const long before = gAllocations.load();
    for (auto _ : state) engine.Frame(0.02);
    const long allocations = gAllocations.load() - before;
    const auto frames = static_cast<double>(state.iterations());
    // Seconds per component per frame (printed with an SI prefix: "n" is nanoseconds).
    state.counters["per_component"] =
        benchmark::Counter(frames * kComponents, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    ReportAllocations(state, "allocs_per_frame", allocations, frames);
}
BENCHMARK(BM_FrameOfIdleComponents)->Unit(benchmark::kMicrosecond);

class Registered final : public Core::Singleton<Registered> {
    SNOOT_COMPONENT("Bench.Registered")
  public:
    int value = 1;
};

// (b) Instance() of a registered live singleton: a read of the static Ref<T> and its liveness test (a load of
// the shared life token and of the object pointer it holds). No search and no allocation: nothing is copied —
// the registry slot is returned by reference — so no shared count is touched either.
void BM_SingletonInstance(benchmark::State& state) {
    snoot::Engine engine;
    engine.GetScene().CreateObject("Controller")->AddComponent<Registered>();
    const long before = gAllocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(Registered::Instance().Get());
    const long allocations = gAllocations.load() - before;
    if (!Registered::InstanceIsNotNull()) state.SkipWithError("the singleton is not registered");
    state.counters["per_lookup"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    ReportAllocations(state, "allocs_per_lookup", allocations, static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SingletonInstance);

// A priority event with eight subscribers: the indexed walk copies no list and allocates nothing.
void BM_PriorityEventInvoke(benchmark::State& state) {
    Core::PriorityEvent<int> event;
    int sum = 0;
    for (int i = 0; i < 8; ++i) event.Subscribe([&sum](int v) { sum += v; }, i % 3);
    const long before = gAllocations.load();
    for (auto _ : state) event.Invoke(1);
    const long allocations = gAllocations.load() - before;
    benchmark::DoNotOptimize(sum);
    ReportAllocations(state, "allocs_per_invoke", allocations, static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PriorityEventInvoke);

}  // namespace
