// Places small rectangles on square pages, so many small rasters can share one texture and the
// sprites drawn with them batch into one draw call. Each place keeps `padding` pixels free on every
// side (the owner fills them with the picture's edge, so filtering never reads a neighbour). A freed
// place is reused by any later one that fits in it; a page whose last place is freed starts empty
// again. A place goes on the page the last one went on while it has room, so the art a scene makes
// together shares a page. Pure bookkeeping: the textures belong to whoever uses it.
//
//     AtlasPacker packer({.pagePixels = 1024, .maxPages = 4, .padding = 2});
//     if (auto at = packer.place(200, 120)) upload(at->page, at->x, at->y);
//     packer.release(*at);
#pragma once

#include <memory>
#include <optional>
#include <vector>

namespace pm {

class AtlasPacker {
  public:
    struct Options {
        int pagePixels = 1024;
        int maxPages = 4;
        int padding = 2;
    };
    // Where a w × h picture went: its own pixels start at (x, y) on the page; the padding lies around.
    struct Place {
        int page = 0;
        int x = 0, y = 0, w = 0, h = 0;
    };

    explicit AtlasPacker(Options options);
    ~AtlasPacker();
    AtlasPacker(const AtlasPacker&) = delete;
    AtlasPacker& operator=(const AtlasPacker&) = delete;

    // Room for w × h on a page in use, else on a new page; nothing when it is larger than a page
    // can hold or every page is full.
    std::optional<Place> place(int w, int h);
    // Gives a place back. True when that emptied its page (its texture can go).
    bool release(const Place& place);

    // Pages holding at least one place.
    int pagesInUse() const;
    int places(int page) const;
    const Options& options() const { return options_; }

  private:
    struct Page;
    std::optional<Place> reuseFreed(int page, int w, int h);
    std::optional<Place> packOn(int page, int w, int h);

    Options options_;
    std::vector<std::unique_ptr<Page>> pages_;
    int lastPage_ = 0;  // where the last place went: a scene's art comes in a run, and batches there
};

}  // namespace pm
