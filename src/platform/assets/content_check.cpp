/*
 * Runs four checks over the game's content and gathers what they find into one list.
 * checkAllContent and runContentCheck both go through checkContent, which looks at the build
 * order, then scenes and prefabs, then sprites, then fonts. The checks feed a single
 * loader::Problems, so the report keeps that order and a line that two checks produce appears
 * once.
 */
#include "platform/assets/content_check.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/assets/asset_paths.h"
#include "platform/assets/json_source.h"
#include "platform/assets/scene_loader.h"
#include "platform/assets/sprite_check.h"

namespace pm {

namespace {

struct ContentReport {
    std::size_t scenes = 0, prefabs = 0;
    std::vector<std::string> problems;
};

void checkBuildOrder(const ContentCheckOptions& options, loader::Problems& problems) {
    for (const std::string& name : options.buildOrder) {
        // A scene named in notBuiltYet is skipped before its file is looked for, so it is not
        // reported whether the file exists or not.
        if (std::find(options.notBuiltYet.begin(), options.notBuiltYet.end(), name) !=
            options.notBuiltYet.end())
            continue;
        const std::string path = AssetPaths::scene(name);
        // With an error_code the query does not throw; a file system error counts as a missing
        // file.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
            problems.addLine(loader::displayPath(path) + ": no such scene file (the build order names '" +
                             name + "')");
    }
}

void checkFonts(const std::vector<std::string>& fonts, loader::Problems& problems) {
    if (fonts.empty()) return;
    // TTF_WasInit returns 0 when nothing has started the library. Then it is started here and
    // stopped at the end; a library that the caller already uses keeps running.
    const bool mine = TTF_WasInit() == 0;
    const bool started = !mine || TTF_Init() == 0;
    for (const std::string& file : fonts) {
        const std::string path = AssetPaths::font(file);
        // If the library did not start, no font is opened and each one is reported with the
        // library's error.
        TTF_Font* font = started ? TTF_OpenFont(path.c_str(), 16) : nullptr;
        if (font) {
            TTF_CloseFont(font);
            continue;
        }
        problems.addLine(loader::displayPath(path) + ": cannot open the font (" + TTF_GetError() + ")");
    }
    if (mine && started) TTF_Quit();
}

ContentReport checkContent(const ContentCheckOptions& options) {
    ContentReport report;
    loader::Problems all;
    checkBuildOrder(options, all);
    for (auto& line : checkScenesAndPrefabs(report.scenes, report.prefabs)) all.addLine(line);
    for (auto& line : checkSprites()) all.addLine(line);
    checkFonts(options.fonts, all);
    report.problems = all.lines();
    return report;
}

}  // namespace

std::vector<std::string> checkAllContent(const ContentCheckOptions& options) {
    return checkContent(options).problems;
}

int runContentCheck(const ContentCheckOptions& options) {
    ContentReport report = checkContent(options);
    for (auto& line : report.problems) std::printf("%s\n", line.c_str());
    std::printf("content check: %zu scene%s and %zu prefab%s, %zu problem%s\n", report.scenes,
                report.scenes == 1 ? "" : "s", report.prefabs, report.prefabs == 1 ? "" : "s",
                report.problems.size(), report.problems.size() == 1 ? "" : "s");
    std::fflush(stdout);
    return report.problems.empty() ? 0 : 1;
}

}  // namespace pm
