#pragma once

// Consistency checks of a window's placement table: what a musician would see as a fault of the
// panel (controls off the window or on top of each other, legends under controls, frames cutting
// through a knob). Each problem comes back as one line of text.

#include "Placement.h"

#include <string>
#include <vector>

namespace q7::placement {

// The title cut into a frame's top edge, left aligned.
constexpr Rect frameTitleRect(const Frame& f) {
    return {f.rect.x + 6, f.rect.y - kLegendHeight / 2, textLength(f.title) * kLegendCharWidth + 6,
            kLegendHeight};
}

namespace detail {

inline std::string describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) +
           " x " + std::to_string(r.h) + ")";
}

inline std::string describe(const Placement& p) {
    std::string s = p.control >= 0 ? "control " + std::to_string(p.control) : std::string("area");
    if (p.image != nullptr) {
        s += std::string(" ") + p.image;
    }
    if (p.legend != nullptr) {
        s += std::string(" \"") + p.legend + "\"";
    }
    return s + " " + describe(p.rect);
}

// Things printed on the background or drawn over it that must not collide.
struct Ink {
    Rect rect;
    std::string what;
    const Placement* owner; // the control it belongs to, if any
};

// A frame edge cuts r when r is neither clear of the frame nor inside its rim.
inline bool cutsThrough(const Frame& f, const Rect& r) {
    return f.rect.intersects(r) && !f.rect.adjusted(1, 1, -1, -1).contains(r);
}

inline bool inside(const WindowPlacement& w, const Rect& r) {
    return r.x >= 0 && r.y >= 0 && r.right() <= w.width && r.bottom() <= w.height;
}

} // namespace detail

inline std::vector<std::string> checkPlacement(const WindowPlacement& w) {
    using namespace detail;
    std::vector<std::string> problems;
    const auto& controls = w.controls;

    // Numbers: each control once; numbers run from 0 without gaps.
    {
        std::vector<int> seen;
        for (const Placement& p : controls) {
            if (p.control < 0) {
                continue;
            }
            if (p.control >= static_cast<int>(seen.size())) {
                seen.resize(p.control + 1, 0);
            }
            ++seen[p.control];
        }
        for (std::size_t i = 0; i < seen.size(); ++i) {
            if (seen[i] != 1) {
                problems.push_back("control " + std::to_string(i) + " listed " +
                                   std::to_string(seen[i]) + " times");
            }
        }
    }

    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Placement& a = controls[i];
        if (!a.visible) {
            continue;
        }
        if (a.kind != Kind::DragHandle && a.kind != Kind::DropArea && !inside(w, a.rect)) {
            problems.push_back(describe(a) + " lies outside the window");
        }
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Placement& b = controls[j];
            if (!b.visible || !a.rect.intersects(b.rect)) {
                continue;
            }
            if (a.stack != 0 && a.stack == b.stack) {
                if (a.stack > 0 && (a.rect.x != b.rect.x || a.rect.y != b.rect.y)) {
                    problems.push_back(describe(a) + " and " + describe(b) +
                                       " share a stack but not a place");
                }
                continue;
            }
            if (isUnderlay(a.kind) || isUnderlay(b.kind)) {
                continue;
            }
            problems.push_back(describe(a) + " overlaps " + describe(b));
        }
    }

    // Everything printed on the background, and the things drawn over it.
    std::vector<Ink> printed;
    for (const Placement& p : controls) {
        if (p.visible && p.legend != nullptr && p.side == Side::Inside &&
            legendColumns(p.legend) * kSqueezedCharWidth > legendRect(p).w) {
            problems.push_back("legend \"" + std::string(p.legend) + "\" does not fit on " +
                               describe(p));
        }
        if (p.visible && p.legend != nullptr && p.side != Side::None) {
            printed.push_back({legendRect(p), std::string("legend \"") + p.legend + "\"", &p});
        }
        if (hasLcdWindow(w, p)) {
            printed.push_back({lcdWindowRect(p.rect), "LCD window of " + describe(p), &p});
        }
    }
    for (const Label& l : w.labels) {
        printed.push_back(
            {legendBox(l.text, l.x, l.y), std::string("label \"") + l.text + "\"", nullptr});
    }
    for (const Frame& f : w.frames) {
        if (f.title != nullptr) {
            printed.push_back(
                {frameTitleRect(f), std::string("frame title \"") + f.title + "\"", nullptr});
        }
    }
    if (w.title != nullptr) {
        printed.push_back({titleRect(w.title), std::string("nameplate ") + w.title, nullptr});
    }
    if (w.logo) {
        printed.push_back({logoRect(w.width), "logo", nullptr});
    }
    const std::size_t firstDisplay = printed.size();
    for (const Rect& d : w.displays) {
        printed.push_back({d, "display " + describe(d), nullptr});
    }

    for (std::size_t i = 0; i < printed.size(); ++i) {
        const Ink& a = printed[i];
        if (!inside(w, a.rect)) {
            problems.push_back(a.what + " " + describe(a.rect) + " lies outside the window");
        }
        for (std::size_t j = i + 1; j < printed.size(); ++j) {
            const Ink& b = printed[j];
            if (a.rect.intersects(b.rect)) {
                problems.push_back(a.what + " " + describe(a.rect) + " overlaps " + b.what + " " +
                                   describe(b.rect));
            }
        }
        for (const Placement& p : controls) {
            if (!p.visible || p.kind == Kind::DropArea || p.kind == Kind::Overlay ||
                &p == a.owner || !a.rect.intersects(p.rect)) {
                continue;
            }
            // A display window is the backdrop of whatever lies wholly inside it.
            const bool held = i >= firstDisplay && a.rect.contains(p.rect);
            if (!held) {
                problems.push_back(a.what + " " + describe(a.rect) + " lies under " + describe(p));
            }
        }
    }

    for (const Frame& f : w.frames) {
        if (!inside(w, f.rect)) {
            problems.push_back("frame " + describe(f.rect) + " lies outside the window");
        }
        for (const Placement& p : controls) {
            if (p.visible && p.kind != Kind::DragHandle && p.kind != Kind::DropArea &&
                p.kind != Kind::Overlay && cutsThrough(f, p.rect)) {
                problems.push_back("frame " + describe(f.rect) + " cuts through " + describe(p));
            }
        }
        for (const Ink& ink : printed) {
            if (ink.what.rfind("frame title", 0) != 0 && ink.what != "logo" &&
                cutsThrough(f, ink.rect)) {
                problems.push_back("frame " + describe(f.rect) + " cuts through " + ink.what + " " +
                                   describe(ink.rect));
            }
        }
    }
    return problems;
}

} // namespace q7::placement
