// The off-screen blend is the inner loop of every repaint: a layer-sized blit of a
// half-transparent image, and a line of bitmap-font text.
#include <benchmark/benchmark.h>
#include <cstring>

#include "CIxoBmp.h"
#include "CIxoOffscreenContext.h"

namespace {

void FillPattern(CIxoBmp* bmp) {
    for (int y = 0; y < bmp->GetHeight(); ++y)
        for (int x = 0; x < bmp->GetWidth(); ++x) {
            uint32_t v = uint32_t(x * 7 + y * 13) * 0x01010101u;
            std::memcpy(bmp->GetPixelPtr() + y * bmp->GetRowBytes() + x * 4, &v, 4);
        }
}

void BM_BlendLayer(benchmark::State& state) {
    CIxoOffscreenContext dst(640, 480);
    CIxoBmp src;
    src.Create(640, 480);
    FillPattern(&src);
    for (auto _ : state) {
        dst.CopyBmp(0, 0, 640, 480, &src, 0, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_BlendLayer);

void BM_BitmapFontLine(benchmark::State& state) {
    CIxoOffscreenContext dst(400, 20);
    CIxoBmp font;
    font.Create(6, 1152);
    FillPattern(&font);
    const char text[] = "Program 001: Vocoder Lead with a long name";
    for (auto _ : state) {
        dst.DrawBmpText(0, 0, text, int(sizeof text - 1), &font, 0, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BitmapFontLine);

} // namespace
