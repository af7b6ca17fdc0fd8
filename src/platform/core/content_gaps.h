// Where a component reports what its scene lacks, once the scene is built and every reference set:
// a missing child, a jaw, an animation state. The loader adds the file and the component's place in
// it; the load logs each gap (the station plays around it) and `playmill --check` counts it.
//
//     void ScrewFittingScene::checkContent(ContentGaps& gaps) const {
//         if (pickingMachine->childCount() < 2) gaps.problem("pickingMachine", "needs its two jaws");
//     }
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pm {

class ContentGaps {
  public:
    virtual ~ContentGaps() = default;
    // A problem with what the component's setting `key` refers to.
    virtual void problem(std::string_view key, std::string message) = 0;
    // The same for one entry of a list setting.
    virtual void problem(std::string_view key, std::size_t index, std::string message) = 0;
};

}  // namespace pm
