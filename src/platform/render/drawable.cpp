/*
 * Turns a drawable's layer name and order into its sort key, and reads both settings from the
 * wiring.
 */
#include "platform/render/drawable.h"

#include "platform/core/wiring.h"
#include "platform/render/sorting_layers.h"

namespace pm {

int Drawable::sortingLayerIndex() const {
    // An unregistered layer name still sorts, at index 1.
    return SortingLayers::index(sortingLayer).value_or(1);
}

bool Drawable::sortKey(SortKey& out) const {
    out = {sortingLayerIndex(), sortingOrder};
    return true;
}

void Drawable::wireSorting(Wiring& w) {
    w.text("sortingLayer", sortingLayer);
    if (!SortingLayers::index(sortingLayer))
        w.error("sortingLayer", "unknown sorting layer '" + sortingLayer + "'");
    w.number("sortingOrder", sortingOrder);
}

}  // namespace pm
