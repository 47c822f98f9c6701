// A canvas-heavy frame: a scaled overlay with a scroll list of 60 rows (icon, name, value under
// groups and fitters), a grid of 40 slots and a HUD of loose texts and bars, under a player
// who moves every frame. Game code writes every text and bar each frame; with Arg(0) the values
// stay the same, with Arg(1) one counter gains a digit every frame, so its canvas needs a pass.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

// Rewrites the HUD every Update, as the game's HUD scripts do.
class BenchHudWriter : public engine::Behaviour {
  ENGINE_COMPONENT(BenchHudWriter, engine::Behaviour)

 public:
  // Borrowed pointers, filled by CanvasHeavyScene. Update uses player and counter without a null
  // check, so both must be set before the first frame runs.
  std::vector<engine::Text*> texts;
  std::vector<engine::Image*> bars;
  engine::Text* counter = nullptr;
  engine::Transform* player = nullptr;
  bool grow = false;
  int frame = 0;
  // Every string is built again even when its value has not changed, so the cost of writing
  // unchanged text is part of the measured frame.
  void Update() override {
    ++frame;
    player->SetPosition({frame * 0.01f, 0, frame * 0.02f});
    for (size_t i = 0; i < texts.size(); ++i) texts[i]->text = "Item " + std::to_string(i);
    for (engine::Image* b : bars) b->SetFillAmount(0.75f);
    // The length runs from 1 to 6 and wraps: frame 1 gives "99", frame 5 gives "999999", frame 6
    // drops back to "9". Neighbouring frames always differ in length, so the badge's preferred
    // width keeps changing, while the fixed "99" leaves it alone.
    counter->text = grow ? std::string(1 + frame % 6, '9') : "99";
  }
};
ENGINE_REGISTER(BenchHudWriter) {}

namespace {

using namespace engine;

RectTransform* Box(const std::string& name, Transform* parent, Vector2 size) {
  auto* r = GameObject::Create(name)->AddComponent<RectTransform>();
  r->SetParent(parent, false);
  r->SetSizeDelta(size);
  return r;
}

Text* Label(const std::string& name, Transform* parent, const std::string& text) {
  auto* t = Box(name, parent, {100, 20})->gameObject()->AddComponent<Text>();
  t->text = text;
  t->fontSize = 18;
  return t;
}

// The runtime is a member, so it is built before the constructor body creates the first object.
struct CanvasHeavyScene {
  Runtime rt;
  BenchHudWriter* writer = nullptr;

  explicit CanvasHeavyScene(bool grow) {
    Screen::SetResolution(1280, 720, false);
    auto* player = GameObject::Create("Player");
    auto* canvasGo = GameObject::Create("HUD");
    canvasGo->AddComponent<Canvas>();
    canvasGo->transform()->SetParent(player->transform(), false);
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    // The screen is 1280 x 720 against a reference of 800 x 600, ratios of 1.6 across and 1.2
    // down, so the canvas is not laid out at a trivial scale of 1.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800, 600};
    Transform* root = canvasGo->transform();
    writer = GameObject::Create("Writer")->AddComponent<BenchHudWriter>();
    writer->player = player->transform();
    writer->grow = grow;

    // The height of 10 is only a starting value: the vertical fitter below replaces it with the
    // preferred height of the column.
    RectTransform* list = Box("List", root, {300, 10});
    auto* column = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 2;
    column->childForceExpandHeight = false;
    list->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 60; ++i) {
      RectTransform* row = Box("Row", list, {300, 24});
      auto* line = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
      line->spacing = 4;
      line->childForceExpandWidth = false;
      row->gameObject()->AddComponent<Image>();
      RectTransform* icon = Box("Icon", row, {20, 20});
      icon->gameObject()->AddComponent<Image>();
      auto* e = icon->gameObject()->AddComponent<LayoutElement>();
      // The layout element states the icon's preferred size, because the row's layout group
      // decides the widths of its children.
      e->preferredWidth = e->preferredHeight = 20;
      writer->texts.push_back(Label("Name", row, "Item"));
      writer->texts.push_back(Label("Value", row, "0"));
    }

    RectTransform* slots = Box("Slots", root, {400, 10});
    auto* grid = slots->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {48, 48};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Forty slots in 8 columns make 5 rows, and 8 cells of 48 take 384 of the 400 width.
    grid->constraintCount = 8;
    for (int i = 0; i < 40; ++i) {
      RectTransform* slot = Box("Slot", slots, {48, 48});
      slot->gameObject()->AddComponent<Image>();
      writer->texts.push_back(Label("Count", slot, "1"));
    }

    // Bars and captions hang directly from the canvas root with no layout group above them, unlike
    // the rows and slots.
    for (int i = 0; i < 10; ++i) {
      auto* bar = Box("Bar", root, {200, 12})->gameObject()->AddComponent<Image>();
      bar->type = Image::Type::Filled;
      writer->bars.push_back(bar);
      writer->texts.push_back(Label("Caption", root, "Health"));
    }
    RectTransform* badge = Box("Badge", root, {10, 10});
    // Fitter and text share one object, so the badge's width follows the counter's own text. This
    // is the one fitted element whose content changes in length when grow is set.
    badge->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    writer->counter = badge->gameObject()->AddComponent<Text>();
    // Runs after every writer field is set. The first Update replaces the placeholder texts
    // ("Item", "0", "1", "Health") with "Item 0" to "Item 169", and these frames keep that change
    // out of the timing.
    rt.RunFrames(3);
  }
};

void BM_CanvasHeavyFrame(benchmark::State& state) {
  Log::SetMemoryLimit(1000);
  CanvasHeavyScene scene(state.range(0) != 0);
  // The pass counter is cumulative, so its value after the warm-up is the baseline. With 1000
  // iterations and 1000 further passes the reported figure is 1.0.
  const size_t passes = UISystem::Get().layoutPasses();
  for (auto _ : state) scene.rt.Tick();
  state.counters["passesPerFrame"] = benchmark::Counter(
      static_cast<double>(UISystem::Get().layoutPasses() - passes) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CanvasHeavyFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
