// A headless frame of 500 sprites from one atlas at 1200 x 800 through the scene graph, against the
// same quads drawn straight through SDL_RenderGeometry in one batch. Each frame is synchronised by a
// one-pixel read-back, so the time includes the GPU (llvmpipe) work.
#include "BenchRuns.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Shares one view, root node, atlas and pair of vertex arrays between two benchmarks, all built
// once before either runs. setUp() opens the view, generates the atlas, fills the tree, then has
// captureRaw() flatten that tree into screen-space vertices and indices. The scene graph benchmark
// walks the tree again each iteration, while the raw one submits the finished arrays. A custom
// reporter keeps each benchmark's median, from which main() prints the ratio before tearing
// everything down.
std::unique_ptr<GLView> gView;
Node* gRoot = nullptr;
std::vector<SDL_Vertex> gRawVertices;
std::vector<int> gRawIndices;
Texture2D* gAtlas = nullptr;

Texture2D* makeAtlas() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 512; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < 512; ++x) {
            row[x * 4 + 0] = static_cast<Uint8>(x);
            row[x * 4 + 1] = static_cast<Uint8>(y);
            row[x * 4 + 2] = static_cast<Uint8>((x ^ y) & 0xff);
            // Cuts transparent diagonal bands of 8-pixel cells: at y = 0, x = 40 gives 5 % 5 == 0
            // and alpha 0, while x = 48 gives 1 and alpha 255.
            row[x * 4 + 3] = ((x / 8 + y / 8) % 5 == 0) ? 0 : 255;
        }
    }
    const std::string path = (std::filesystem::temp_directory_path() / "quelvaro_bench_atlas.png").string();
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    Texture2D* t = TextureCache::getInstance().addImage(path);
    t->setFilter(Texture2D::Filter::Nearest);
    return t;
}

// Captures what the scene graph sends, so the raw path draws exactly the same quads.
void captureRaw() {
    SDL_Renderer* r = static_cast<SDL_Renderer*>(gView->getNativeRenderer());
    (void)r;
    gRawVertices.clear();
    gRawIndices.clear();
    const AffineTransform projection = gView->getRenderer().getProjection();
    for (Node* child : gRoot->getChildren()) {
        // The unchecked cast holds because setUp() adds nothing but sprites to the root. Only
        // direct children are read and the root's own transform is not applied, so nested nodes or
        // a moved root would make the two paths differ.
        auto* s = static_cast<Sprite*>(child);
        const AffineTransform t = projection.concat(s->nodeToParentTransform());
        const Size cs = s->getContentSize();
        const Rect rect = s->getTextureRect();
        // Must match the surface size in makeAtlas(), or the texture coordinates below point at
        // other texels.
        const float tw = 512, th = 512;
        const Vec2 p[4] = {t.apply({0, 0}), t.apply({cs.width, 0}), t.apply({cs.width, cs.height}),
                           t.apply({0, cs.height})};
        Vec2 uv[4];
        // Local y = 0 takes the rect's bottom edge, because v grows downwards in the texture.
        // Rect(0, 0, 64, 64) gives the first corner v = 64 / 512 = 0.125 and the last v = 0.
        if (!s->isTextureRectRotated()) {
            uv[0] = {rect.origin.x / tw, (rect.origin.y + rect.size.height) / th};
            uv[1] = {(rect.origin.x + rect.size.width) / tw, (rect.origin.y + rect.size.height) / th};
            uv[2] = {(rect.origin.x + rect.size.width) / tw, rect.origin.y / th};
            uv[3] = {rect.origin.x / tw, rect.origin.y / th};
        } else {
            // A rotated sprite lies on its side in the atlas, so width runs along v and height
            // along u. Rect(64, 0, 64, 48) covers u from 0.125 to 112 / 512 = 0.21875 and v from 0
            // to 0.125.
            uv[0] = {rect.origin.x / tw, rect.origin.y / th};
            uv[1] = {rect.origin.x / tw, (rect.origin.y + rect.size.width) / th};
            uv[2] = {(rect.origin.x + rect.size.height) / tw, (rect.origin.y + rect.size.width) / th};
            uv[3] = {(rect.origin.x + rect.size.height) / tw, rect.origin.y / th};
        }
        const Uint8 a = static_cast<Uint8>(s->getOpacity());
        const int base = static_cast<int>(gRawVertices.size());
        for (int i = 0; i < 4; ++i) {
            // Opacity scales colour as well as alpha, the premultiplied form: 128 gives {128, 128,
            // 128, 128}.
            gRawVertices.push_back(SDL_Vertex{{p[i].x, p[i].y}, {a, a, a, a}, {uv[i].x, uv[i].y}});
        }
        // Two triangles share the 0-2 diagonal; base shifts them to this sprite's vertices, so the
        // second sprite gets 4, 5, 6, 4, 6, 7.
        for (int i : {0, 1, 2, 0, 2, 3}) {
            gRawIndices.push_back(base + i);
        }
    }
}

void setUp() {
    // Has to be set before the view is created, since SDL reads it when it picks its video driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GLView::Options o;
    o.headless = true;
    o.width = 1200;
    o.height = 800;
    std::string error;
    gView = GLView::create(o, error);
    if (!gView) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    Director::getInstance().setOpenGLView(gView.get());
    gAtlas = makeAtlas();
    gRoot = Node::create();
    // This reference keeps the tree alive across both benchmarks; main() releases it.
    gRoot->retain();
    for (int i = 0; i < 500; ++i) {
        // Fixed arithmetic scatters the sprites identically on every run, with x in 25..1174 and y
        // in 20..779. For i = 100 that is 3700 % 1150 + 25 = 275 and 5300 % 760 + 20 = 760.
        const float x = static_cast<float>((i * 37) % 1150 + 25), y = static_cast<float>((i * 53) % 760 + 20);
        Sprite* s = nullptr;
        switch (i % 4) {
            case 0:
                s = Sprite::createWithTexture(gAtlas, Rect(0, 0, 64, 64), false);
                break;
            case 1:
                s = Sprite::createWithTexture(gAtlas, Rect(64, 0, 64, 48), true);
                break;
            case 2:
                s = Sprite::createWithTexture(gAtlas, Rect(128, 0, 48, 48), false);
                s->setScale(1.5f);
                s->setRotation(static_cast<float>(i % 360));
                break;
            default:
                s = Sprite::createWithTexture(gAtlas, Rect(192, 64, 64, 64), false);
                s->setOpacity(128);
                break;
        }
        s->setPosition(x, y);
        gRoot->addChild(s);
    }
    gView->beginFrame();
    // Runs after the last sprite is placed, because the arrays are a snapshot: later changes to a
    // node would reach only the scene graph path.
    captureRaw();
}

void BM_SceneGraphFrame(benchmark::State& state) {
    for (auto _ : state) {
        gView->beginFrame();
        gRoot->visit(gView->getRenderer(), AffineTransform::identity(), 255);
        // Flushing before the read-back keeps the sprites' drawing inside the measured iteration.
        gView->getRenderer().flush();
        benchmark::DoNotOptimize(gView->readPixel(0, 0));
    }
}

void BM_RawGeometryFrame(benchmark::State& state) {
    SDL_Renderer* r = static_cast<SDL_Renderer*>(gView->getNativeRenderer());
    SDL_Texture* tex = static_cast<SDL_Texture*>(gAtlas->getNativeHandle());
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, tex, gRawVertices.data(), static_cast<int>(gRawVertices.size()),
                           gRawIndices.data(), static_cast<int>(gRawIndices.size()));
        Uint32 pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        // Reading back makes SDL run its queued commands first; without it the loop could time
        // little more than queueing. The pitch of 4 is one RGBA pixel.
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
}

// Keeps the medians so the ratio of the two paths can be printed after the run.
class MedianReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregates exist only from two repetitions upwards, so a single repetition stores
            // nothing here.
            if (run.aggregate_name == "median") {
                // Keyed by the bare function name, without the repetition suffix, which is what
                // main() looks up. The time is in the benchmark's own unit, milliseconds for both.
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

}  // namespace

// Registration happens during static initialisation, before main(), so the function may use the
// globals only once it is run.
BENCHMARK(BM_SceneGraphFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(BenchRuns::repetitions(7))
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RawGeometryFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(BenchRuns::repetitions(7))
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    setUp();
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark left out by a filter has no entry, and operator[] then yields 0, which the check
    // below turns into no ratio line.
    const double graph = reporter.medians["BM_SceneGraphFrame"];
    const double raw = reporter.medians["BM_RawGeometryFrame"];
    if (graph > 0 && raw > 0) {
        std::printf("median frame: scene graph %.3f ms, raw geometry %.3f ms, ratio %.2f\n", graph, raw,
                    graph / raw);
    }
    // Nodes go first and the view last, with the director's pointer to it cleared before the view
    // is destroyed.
    gRoot->release();
    Director::getInstance().purge();
    Director::getInstance().setOpenGLView(nullptr);
    gView.reset();
    benchmark::Shutdown();
    return 0;
}
