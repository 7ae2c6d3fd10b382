// What a player waits for: the pack loaded at start, a full frame drawn, and a click
// handled and the frame drawn again, on the shell's screens and on a question screen.

#include "app/Game.h"
#include "bench/Road.h"
#include "display/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <memory>
#include <string_view>
#include <vector>

namespace sullam::bench {
namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// An image surface of the stage's size, as the window draws into.
struct Canvas {
    explicit Canvas(const display::Stage& stage)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(stage.width()),
                                             static_cast<int>(stage.height()))),
          cr(cairo_create(surface.get())) {}
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface;
    std::unique_ptr<cairo_t, ContextDeleter> cr;
};

std::unique_ptr<app::Game> loadGame(benchmark::State& state) {
    auto loaded = app::Game::load(app::findContentDir(), render::resolveFontFamily, nullptr);
    if (!loaded.game) state.SkipWithError(("the pack does not load: " + loaded.report).c_str());
    return std::move(loaded.game);
}

void BM_LoadContent(benchmark::State& state) {
    for (auto _ : state) {
        auto game = loadGame(state);
        if (!game) break;
        benchmark::DoNotOptimize(game.get());
    }
}
BENCHMARK(BM_LoadContent)->Unit(benchmark::kMillisecond);

// The first frame after start, with the renderer's caches cold: part of what the
// player waits for before the window shows the start screen.
void BM_FirstDraw(benchmark::State& state) {
    auto game = loadGame(state);
    if (!game) return;
    game->start();
    Canvas canvas(game->stage());
    for (auto _ : state) {
        render::Renderer renderer(game->content());
        renderer.draw(canvas.cr.get(), game->stage());
        cairo_surface_flush(canvas.surface.get());
    }
}
BENCHMARK(BM_FirstDraw)->Unit(benchmark::kMillisecond);

// The screens with the most text: a topic list (a card per topic), a topic page with
// its quiz (the question, four answers and the prize ladder), and the same page with
// the audience's result panel open, its bars held at their heights: the busiest quiz
// screen. Targets at 1280x720: a full redraw within 5 ms.
const std::vector<std::string_view> toList = {"ebdaaa", "maseqaaaaa", "fsd22"};
const std::vector<std::string_view> toTopicPage = {"ebdaaa", "maseqaaaaa", "fsd22", "alhodawalelm"};
const std::vector<std::string_view> toAudiencePanel = {"ebdaaa", "maseqaaaaa", "fsd22", "alhodawalelm",
                                                       "gomhoor"};

void BM_DrawFullFrame(benchmark::State& state, const std::vector<std::string_view>& road) {
    auto game = loadGame(state);
    if (!game) return;
    game->start();
    if (auto stop = followRoad(*game, road); !stop.empty()) {
        state.SkipWithError(stop.c_str());
        return;
    }
    render::Renderer renderer(game->content());
    Canvas canvas(game->stage());
    renderer.draw(canvas.cr.get(), game->stage());  // lays every text out once
    for (auto _ : state) {
        renderer.draw(canvas.cr.get(), game->stage());
        cairo_surface_flush(canvas.surface.get());
    }
    state.counters["texts"] = shownTexts(game->stage());
}
BENCHMARK_CAPTURE(BM_DrawFullFrame, list, toList)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawFullFrame, topic_page, toTopicPage)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawFullFrame, audience_panel, toAudiencePanel)->Unit(benchmark::kMillisecond);

// A click on an answer of the first question, handled and drawn (target within 8 ms at
// 1280x720). The click locks the answer in, so before each one the page is left and
// entered again, which sets the quiz back to its first question, and drawn once, as a
// player would have seen it; that part is not timed.
void BM_ClickAnswer(benchmark::State& state) {
    auto game = loadGame(state);
    if (!game) return;
    game->start();
    auto& stage = game->stage();
    if (auto stop = followRoad(*game, toTopicPage); !stop.empty()) {
        state.SkipWithError(stop.c_str());
        return;
    }
    render::Renderer renderer(game->content());
    Canvas canvas(stage);
    renderer.draw(canvas.cr.get(), stage);
    int texts = shownTexts(stage);
    for (auto _ : state) {
        state.PauseTiming();
        if (auto stop = followRoad(*game, {"back55", "alhodawalelm"}); !stop.empty()) {
            state.SkipWithError(stop.c_str());
            break;
        }
        const auto answer = controlPoint(stage, "mcbtn1");
        if (!answer) {
            state.SkipWithError("no answer to click on the question screen");
            break;
        }
        renderer.draw(canvas.cr.get(), stage);
        cairo_surface_flush(canvas.surface.get());
        texts = shownTexts(stage);
        state.ResumeTiming();

        if (stage.click(*answer) == nullptr) {
            state.SkipWithError("the click on the answer went through");
            break;
        }
        renderer.draw(canvas.cr.get(), stage);
        cairo_surface_flush(canvas.surface.get());
    }
    state.counters["texts"] = texts;
}
BENCHMARK(BM_ClickAnswer)->Unit(benchmark::kMillisecond);

// From the chooser into a list and back again, one click and one frame at a time.
void BM_ClickAndRedraw(benchmark::State& state) {
    auto game = loadGame(state);
    if (!game) return;
    game->start();
    auto& stage = game->stage();
    if (auto stop = followRoad(*game, {"ebdaaa", "maseqaaaaa"}); !stop.empty()) {
        state.SkipWithError(stop.c_str());
        return;
    }
    const auto into = controlPoint(stage, "fsd22");
    if (!into || stage.click(*into) == nullptr) {
        state.SkipWithError("no list to go into from the chooser");
        return;
    }
    const auto back = controlPoint(stage, "back1");
    if (!back) {
        state.SkipWithError("no way back from the list");
        return;
    }
    render::Renderer renderer(game->content());
    Canvas canvas(stage);
    renderer.draw(canvas.cr.get(), stage);
    stage.click(*back);
    renderer.draw(canvas.cr.get(), stage);

    bool inList = false;
    for (auto _ : state) {
        if (stage.click(inList ? *back : *into) == nullptr) {
            state.SkipWithError("a click went through");
            break;
        }
        inList = !inList;
        renderer.draw(canvas.cr.get(), stage);
        cairo_surface_flush(canvas.surface.get());
    }
}
BENCHMARK(BM_ClickAndRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sullam::bench

BENCHMARK_MAIN();
