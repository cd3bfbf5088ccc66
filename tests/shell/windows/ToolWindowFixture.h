#pragma once
// The tool windows' tests: the shell window tests' world, and the close box and pixel helpers.
#include "CIxoBmp.h"
#include "CIxoOffscreenContext.h"
#include "CIxoWindowLayer.h"
#include "ShellWindowFixture.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QWidget>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class ToolWindowFixture : public ShellWindowTest {
protected:
    /// The close box of the frame's child window with that title.
    static void CloseBox(const char* title) {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w); sub && sub->windowTitle() == title) {
                sub->close();
                return;
            }
        ADD_FAILURE() << "no window " << title;
    }

    static uint32_t LayerPixel(CIxoWindowLayer* layer, int x, int y) {
        CIxoBmp* bmp = layer->GetOffscreenContext()->GetBmp();
        uint32_t p;
        std::memcpy(&p, bmp->GetPixelPtr() + y * bmp->GetRowBytes() + x * 4, 4);
        return p;
    }
    /// The w x h area at (x, y) of the layer's bitmap.
    static std::vector<uint32_t> Area(CIxoWindowLayer* layer, int x, int y, int w, int h) {
        std::vector<uint32_t> out;
        for (int row = y; row < y + h; ++row)
            for (int col = x; col < x + w; ++col)
                out.push_back(LayerPixel(layer, col, row));
        return out;
    }
    /// True when the w x h area at (x, y) of the layer equals the same area of bmp.
    static bool SameAs(CIxoWindowLayer* layer, CIxoBmp* bmp, int x, int y, int w, int h) {
        for (int row = y; row < y + h; ++row)
            for (int col = x; col < x + w; ++col) {
                uint32_t p;
                std::memcpy(&p, bmp->GetPixelPtr() + row * bmp->GetRowBytes() + col * 4, 4);
                if (p != LayerPixel(layer, col, row))
                    return false;
            }
        return true;
    }
};
