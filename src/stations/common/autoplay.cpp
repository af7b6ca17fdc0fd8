/*
 * Keeps one map from scene name to solver factory, built at first use; registering a name again
 * replaces its factory, and an unknown name gives a null solver.
 */
#include "stations/common/autoplay.h"

#include <map>

namespace pm {

namespace {
std::map<std::string, SolverFactory>& solvers() {
    static std::map<std::string, SolverFactory> all;
    return all;
}
}  // namespace

void registerSolver(const std::string& sceneName, SolverFactory factory) {
    solvers()[sceneName] = std::move(factory);
}

std::unique_ptr<StationSolver> makeSolver(const std::string& sceneName) {
    auto it = solvers().find(sceneName);
    return it == solvers().end() ? nullptr : it->second();
}

}  // namespace pm
