/*
 * Each page pairs a stb_rect_pack context, which hands out fresh space, with a list of freed
 * boxes, since the context cannot take a single rectangle back. place() tries the last used page,
 * then freed boxes on the pages, then fresh space on pages in use, then emptied pages, and only
 * then adds one. release() turns a place back into a box, or resets the page when its last place
 * goes. The live count of a page steers both.
 */
#include "platform/render/atlas_packer.h"

#include <algorithm>
#include <limits>

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>

namespace pm {

struct AtlasPacker::Page {
    stbrp_context context{};
    std::vector<stbrp_node> nodes;
    std::vector<Place> freed;  // padded boxes given back, each reusable whole
    int live = 0;

    // stb_rect_pack needs as many nodes as the page is wide to pack at full precision. The context
    // points into `nodes` and into itself, so a Page must stay where it was built; pages_ holds
    // pointers for that reason.
    explicit Page(int pixels) : nodes(static_cast<std::size_t>(pixels)) { reset(pixels); }
    void reset(int pixels) {
        stbrp_init_target(&context, pixels, pixels, nodes.data(), static_cast<int>(nodes.size()));
        // Boxes of the old packing must go with it: kept, they would overlap places the fresh
        // context gives out.
        freed.clear();
        live = 0;
    }
};

AtlasPacker::AtlasPacker(Options options) : options_(options) {
    options_.pagePixels = std::max(1, options_.pagePixels);
    options_.maxPages = std::max(0, options_.maxPages);
    options_.padding = std::max(0, options_.padding);
}

AtlasPacker::~AtlasPacker() = default;

std::optional<AtlasPacker::Place> AtlasPacker::place(int w, int h) {
    const int pad = options_.padding;
    // With 1024 pixel pages and padding 2, a side of 1020 just fits (1020 + 4 = 1024) and 1021 is
    // refused.
    if (w <= 0 || h <= 0 || w + 2 * pad > options_.pagePixels || h + 2 * pad > options_.pagePixels)
        return std::nullopt;
    auto placed = [this](std::optional<Place> at) {
        if (at) lastPage_ = at->page;
        return at;
    };
    const int count = static_cast<int>(pages_.size());
    if (lastPage_ < count && pages_[static_cast<std::size_t>(lastPage_)]->live > 0) {
        if (auto at = reuseFreed(lastPage_, w, h)) return placed(at);
        if (auto at = packOn(lastPage_, w, h)) return placed(at);
    }
    // Then pages already holding something: fewer pages, more sprites sharing a texture.
    for (int p = 0; p < count; ++p)
        if (auto at = reuseFreed(p, w, h)) return placed(at);
    for (int p = 0; p < count; ++p)
        if (pages_[static_cast<std::size_t>(p)]->live > 0)
            if (auto at = packOn(p, w, h)) return placed(at);
    for (int p = 0; p < count; ++p)
        if (pages_[static_cast<std::size_t>(p)]->live == 0)
            if (auto at = packOn(p, w, h)) return placed(at);
    // Emptied pages stay in pages_ and count here, so page numbers never shift.
    if (count >= options_.maxPages) return std::nullopt;
    pages_.push_back(std::make_unique<Page>(options_.pagePixels));
    return placed(packOn(count, w, h));
}

std::optional<AtlasPacker::Place> AtlasPacker::reuseFreed(int p, int w, int h) {
    const int pad = options_.padding;
    Page& page = *pages_[static_cast<std::size_t>(p)];
    if (page.live == 0) return std::nullopt;
    // The smallest freed box it fits in, so large boxes stay for large pictures.
    std::optional<std::size_t> best;
    long bestArea = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < page.freed.size(); ++i) {
        const Place& box = page.freed[i];
        long area = static_cast<long>(box.w) * box.h;
        if (box.w >= w + 2 * pad && box.h >= h + 2 * pad && area < bestArea) {
            best = i;
            bestArea = area;
        }
    }
    if (!best) return std::nullopt;
    // The place returned can be larger than asked for: with padding 2, a freed 204 × 124 box
    // reused for 100 × 50 comes back as 200 × 120.
    Place box = page.freed[*best];
    page.freed.erase(page.freed.begin() + static_cast<std::ptrdiff_t>(*best));
    ++page.live;
    // The place keeps the whole box, so giving it back returns the whole box.
    return Place{p, box.x + pad, box.y + pad, box.w - 2 * pad, box.h - 2 * pad};
}

std::optional<AtlasPacker::Place> AtlasPacker::packOn(int p, int w, int h) {
    const int pad = options_.padding;
    Page& page = *pages_[static_cast<std::size_t>(p)];
    stbrp_rect r{};
    r.w = w + 2 * pad;
    r.h = h + 2 * pad;
    if (stbrp_pack_rects(&page.context, &r, 1) == 0 || !r.was_packed) return std::nullopt;
    ++page.live;
    return Place{p, r.x + pad, r.y + pad, w, h};
}

// Expects a place exactly as place() returned it, given back once: the box is rebuilt from its
// numbers.
bool AtlasPacker::release(const Place& at) {
    if (at.page < 0 || at.page >= static_cast<int>(pages_.size())) return false;
    Page& page = *pages_[static_cast<std::size_t>(at.page)];
    if (page.live <= 0) return false;
    const int pad = options_.padding;
    if (--page.live == 0) {
        page.reset(options_.pagePixels);
        return true;
    }
    page.freed.push_back({at.page, at.x - pad, at.y - pad, at.w + 2 * pad, at.h + 2 * pad});
    return false;
}

int AtlasPacker::pagesInUse() const {
    return static_cast<int>(
        std::count_if(pages_.begin(), pages_.end(), [](const auto& p) { return p->live > 0; }));
}

int AtlasPacker::places(int page) const {
    if (page < 0 || page >= static_cast<int>(pages_.size())) return 0;
    return pages_[static_cast<std::size_t>(page)]->live;
}

}  // namespace pm
