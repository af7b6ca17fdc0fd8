// The JSON-lines trace (--trace FILE): one object per line with the frame, the game time, a kind and
// its fields. Kinds: "start" (the run's seed), "scene" (a scene became active), "sound" (a clip
// started), "ad" (an advertising call or event), "pref" (a preference write), "log" (a log line),
// "url" (a link opened), "autoplay" (the automated player's scenes, solved stations and verdict),
// "hint" (an idle hint shown: scene, gesture, world points), "quit", and "exit" (the run's frame
// times as it ends).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace pm {

class Trace {
  public:
    // Starts writing to a file (truncating it); returns false if it cannot be opened.
    static bool open(const std::string& path);
    static void close();
    static bool enabled();
    static void write(std::string_view kind, nlohmann::json fields = nlohmann::json::object());
    // The frame and time stamped on every line (the engine keeps them current).
    static void setClock(long frame, double gameTime);
    // In-memory capture for tests: every written line is also appended here while set.
    static void capture(std::vector<nlohmann::json>* sink);
};

}  // namespace pm
