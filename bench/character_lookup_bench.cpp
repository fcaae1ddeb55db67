// The character look-ups on the built-in tables, one character a call, and
// the look-up window answering a 200-byte input on each tab.
// Goals: each look-up <= 5 us median per character; the window <= 20 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include <vector>

#include "app/reference/character_lookup_window.h"
#include "platform/gbk.h"
#include "reference/character_attributes.h"
#include "reference/character_lookup.h"

namespace {

using namespace lunavex;
using namespace lunavex::reference;

// Every GB2312 hanzi plus a few characters outside the block.
const std::vector<GbkChar>& Characters() {
  // Built once on the first call: lead bytes B0 to F7 and trail bytes A1 to FE give 72 x 94 = 6768
  // codes, plus the five extra characters.
  static const std::vector<GbkChar> characters = [] {
    std::vector<GbkChar> all;
    for (int lead = 0xB0; lead <= 0xF7; ++lead) {
      for (int trail = 0xA1; trail <= 0xFE; ++trail) all.push_back({std::uint8_t(lead), std::uint8_t(trail)});
    }
    for (const char* outside : {"珺", "琤", "亖", "龍", "，"}) {
      // Keeps only the first two bytes of each encoded character.
      const QByteArray bytes = gbk::Encode(QString::fromUtf8(outside));
      all.push_back({std::uint8_t(bytes[0]), std::uint8_t(bytes[1])});
    }
    return all;
  }();
  return characters;
}

template <class Lookup>
void RunLookup(benchmark::State& state, Lookup lookup) {
  const std::vector<GbkChar>& characters = Characters();
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lookup(characters[next]));
    // Walks the table in a cycle, so successive calls look up different characters.
    if (++next == characters.size()) next = 0;
  }
}

void BM_GetFiveElement(benchmark::State& s) { RunLookup(s, GetFiveElement); }
void BM_GetSimplifiedStrokeCount(benchmark::State& s) { RunLookup(s, GetSimplifiedStrokeCount); }
void BM_GetKangxiStrokeCount(benchmark::State& s) { RunLookup(s, GetKangxiStrokeCount); }
void BM_GetTraditionalForm(benchmark::State& s) { RunLookup(s, GetTraditionalForm); }
BENCHMARK(BM_GetFiveElement)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetSimplifiedStrokeCount)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetKangxiStrokeCount)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetTraditionalForm)->Unit(benchmark::kMicrosecond);

// A hundred different characters with spaces between some: 200 bytes.
QString HundredCharacters() {
  QString text;
  const std::vector<GbkChar>& characters = Characters();
  for (int i = 0; i < 100; ++i) {
    // Steps of 67 spread the picks over the table; the last index, 99 x 67 = 6633, stays inside
    // the 6768 built codes.
    const GbkChar c = characters[std::size_t(i) * 67];
    text += gbk::Decode(QByteArray(c.Bytes().data(), 2));
  }
  return text;
}

// Opened in main before the benchmarks run and deleted after shutdown.
CharacterLookupWindow* window = nullptr;

void BM_WindowQuery(benchmark::State& state) {
  const int tab = int(state.range(0));
  // The two arrays are parallel: the range argument 0 to 3 picks an input box and its query button
  // by index.
  const char* inputs[] = {"编辑框1", "编辑框3", "编辑框7", "编辑框5"};
  const char* buttons[] = {"按钮2", "按钮3", "按钮7", "按钮5"};
  auto* input = window->findChild<QPlainTextEdit*>(QString::fromUtf8(inputs[tab]));
  auto* query = window->findChild<QPushButton*>(QString::fromUtf8(buttons[tab]));
  // The text is set once outside the loop, so each iteration times one click only.
  input->setPlainText(HundredCharacters());
  for (auto _ : state) query->click();
}
BENCHMARK(BM_WindowQuery)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  window = OpenCharacterLookupWindow(nullptr, 0);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete window;
  return 0;
}
