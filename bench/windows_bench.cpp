// Opening the phone's apps on a long play-through: the gallery with 500 received photos,
// and the storage window with 20 manual slots each holding a 10,000-key record (its rows
// read each slot's date and the two ends of its text, never the record itself; the parse
// they avoid is measured beside them).
#include <benchmark/benchmark.h>

#include <string>

#include "phone_bench.h"
#include "progress/save_load_service.h"

namespace pl {
namespace {

struct AppsFixture : PhoneBench {
  explicit AppsFixture(int photos) : PhoneBench("tests/fixtures/tiny") {
    Story& story = *loaded.story;
    const std::string preview = story.photos.front().Preview;
    for (int i = 0; i < photos; ++i) {
      Photo& photo = story.photos.emplace_back();
      photo.assetName = "received" + std::to_string(i);
      photo.Id = "photo.received." + std::to_string(i);
      photo.Image = photo.Preview = preview;
      story.photoLibrary.Photos.push_back(&photo);
    }
    BuildScene();
    for (int i = 0; i < photos; ++i) scene->Session().state.SavePhoto(story.photos[story.photos.size() - photos + i]);
  }
};

// One opening and closing: every tile made and laid out, the previous tiles freed.
void BM_OpenGallery(benchmark::State& state) {
  AppsFixture f(static_cast<int>(state.range(0)));
  GalleryWindow& gallery = f.scene->Gallery();
  for (auto _ : state) {
    gallery.Show();
    f.scene->GetScreen().Layout();
    gallery.Hide();
    f.loop.Tick(1.0 / 60);
  }
  gallery.Show();
  state.counters["tiles"] = static_cast<double>(gallery.spawned.size());
}
BENCHMARK(BM_OpenGallery)->Arg(500)->ArgName("photos")->Unit(benchmark::kMicrosecond);

// 20 manual slots, each the saved text of a record with `keys` history keys.
struct StorageFixture : AppsFixture {
  StorageFixture(int slots, int keys) : AppsFixture(0) {
    GameStateData record;
    record.NodeHistory.emplace();
    for (int i = 0; i < keys; ++i) record.NodeHistory->Add("graph_" + std::to_string(i / 100) + "_node " + std::to_string(i));
    for (int slot = 1; slot <= slots; ++slot) scene->Session().Slots().Save(slot, record);
    window = &scene->GetScreen().Root().Add<StorageWindow>(scene->Look(), scene->Session().services, scene->Confirmation(), slots);
  }
  StorageWindow* window;
};

void BM_OpenStorage(benchmark::State& state) {
  StorageFixture f(20, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    f.window->Show();
    f.scene->GetScreen().Layout();
    f.window->Hide();
    f.loop.Tick(1.0 / 60);
  }
  state.counters["slots"] = static_cast<double>(f.window->ManualSlots.size());
}
BENCHMARK(BM_OpenStorage)->Arg(10'000)->ArgName("keys")->Unit(benchmark::kMicrosecond);

// What showing the rows would cost if each read its record: the 20 records parsed.
void BM_ParseEverySlotRecord(benchmark::State& state) {
  StorageFixture f(20, static_cast<int>(state.range(0)));
  for (auto _ : state)
    for (int slot = 1; slot <= 20; ++slot) benchmark::DoNotOptimize(f.scene->Session().Slots().TryLoad(slot));
}
BENCHMARK(BM_ParseEverySlotRecord)->Arg(10'000)->ArgName("keys")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pl
