// Look-ups in the carried dictionary and surname indexes: building the
// index at first use, and one look-up of a typed text (GBK conversion
// included). Goals: a dictionary look-up <= 50 us, a surname look-up <= 10 us
// (medians).
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include <cstdio>

#include "median_reporter.h"
#include "reference/dictionary_index.h"
#include "reference/surname_index.h"

namespace {

using lunavex::reference::IndexSearchResult;

// Each iteration builds a complete LineIndex from the dictionary text with an empty second
// argument, so the timing covers the whole build; DoNotOptimize keeps the finished index from
// being discarded.
void BM_DictionaryFirstUse(benchmark::State& state) {
  for (auto _ : state) {
    lunavex::reference::LineIndex index(lunavex::reference::DictionaryIndexText(), {});
    benchmark::DoNotOptimize(index);
  }
}
// Five repetitions with only aggregates reported let the reporter keep one median per benchmark
// name, which main reads back.
BENCHMARK(BM_DictionaryFirstUse)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SurnameFirstUse(benchmark::State& state) {
  for (auto _ : state) {
    lunavex::reference::LineIndex index(lunavex::reference::SurnameIndexText(), "|");
    benchmark::DoNotOptimize(index);
  }
}
BENCHMARK(BM_SurnameFirstUse)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

template <class Find>
void LookUp(benchmark::State& state, const QStringList& texts, Find find) {
  // texts must not be empty, because first() is called on it.
  find(texts.first());  // the index is built before timing
  qsizetype i = 0;
  for (auto _ : state) {
    // The look-ups cycle through the texts: with eight texts, iteration 9 uses texts[0] again.
    const lunavex::reference::IndexSearch found = find(texts[i++ % texts.size()]);
    // An Empty answer only marks the benchmark as failed; the loop keeps running to the end.
    if (found.result == IndexSearchResult::Empty) state.SkipWithError("empty answer");
    benchmark::DoNotOptimize(found);
  }
}

void BM_DictionaryLookUp(benchmark::State& state) {
  // The texts mix single characters, a two-character word and a Latin letter in both cases.
  LookUp(state, {"中", "国", "一", "龙", "鑫", "中国", "Y", "y"}, lunavex::reference::FindDictionaryPage);
}
BENCHMARK(BM_DictionaryLookUp)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SurnameLookUp(benchmark::State& state) {
  LookUp(state, {"赵", "欧阳", "盐氏", "仰", "伊雨根觉罗", "小丽"}, lunavex::reference::FindSurnamePage);
}
BENCHMARK(BM_SurnameLookUp)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // A benchmark without a median, such as one left out by a filter, gives -1, so the checks on 73
  // and 75 report it as missed.
  auto median = [&](const char* name) {
    const auto it = reporter.medians.find(name);
    return it == reporter.medians.end() ? -1.0 : it->second;
  };
  const double dictionary = median("BM_DictionaryLookUp"), surname = median("BM_SurnameLookUp");
  std::printf("\ndictionary index first use %.2f ms, surname index first use %.1f us\n",
              median("BM_DictionaryFirstUse"), median("BM_SurnameFirstUse"));
  std::printf("dictionary look-up median %.2f us (goal <= 50 us): %s\n", dictionary,
              dictionary >= 0 && dictionary <= 50 ? "met" : "missed");
  std::printf("surname look-up median %.2f us (goal <= 10 us): %s\n", surname,
              surname >= 0 && surname <= 10 ? "met" : "missed");
  // The exit status is 0 whether or not the goals are met.
  return 0;
}
