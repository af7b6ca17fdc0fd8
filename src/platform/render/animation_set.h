// The named states an animator plays: the data of assets/animations/NAME.json. Each state has a
// length, loops or plays once, and holds keyframed tracks on child paths of the animated object
// (the format is described in docs/effects-and-animations.md).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/sprite.h"
#include "platform/core/math.h"

namespace pm {

class GameObject;

struct AnimationTrack {
    enum class Property {
        Position,  // local x, y (and z when a key gives three values)
        PositionX,
        PositionY,
        PositionZ,
        Rotation,  // local z, degrees; no wrapping, so 0 → -360 is one full turn
        Scale,     // local x and y (one value: both)
        ScaleX,
        ScaleY,
        Color,   // of the child's sprite renderer
        Alpha,   // of the child's sprite renderer's colour only
        Sprite,  // swaps the child's sprite renderer's sprite (steps)
        Active,  // the child's own active flag (steps)
    };

    struct Key {
        float time = 0;
        float v[4] = {0, 0, 0, 0};  // numbers and colours (r, g, b, a); `active` as 0 or 1
        int count = 1;              // how many of v a vector key gave (position: 2 or 3)
        std::shared_ptr<const Sprite> sprite;
    };

    std::string path;  // "" for the animated object itself, "Body/WheelFront" for a descendant
    Property property = Property::Position;
    std::vector<Key> keys;  // in time order

    // Linear between keys (steps for sprite and active), holding the first and last key outside them.
    // Returns the index of the key in force (for stepped properties) and fills `out` for numbers.
    std::size_t sample(float time, float out[4]) const;
    bool stepped() const { return property == Property::Sprite || property == Property::Active; }
};

struct AnimationState {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

struct AnimationSet {
    std::string name;
    std::string file;
    std::vector<AnimationState> states;

    // The state with exactly this name, or null.
    const AnimationState* find(std::string_view stateName) const;
    // "state 'Drive': no object 'Body/Wheel'" for every track path that `root` does not have.
    std::vector<std::string> missingPaths(const GameObject& root) const;

    // Reads assets/animations/NAME.json. Errors name the file and the path inside it.
    static std::shared_ptr<const AnimationSet> load(const std::string& name, std::string& error);
    // Parses the text of an animation file; `file` only names it in errors.
    static std::shared_ptr<const AnimationSet> fromText(std::string_view text, const std::string& file,
                                                        std::string& error);
};

}  // namespace pm
