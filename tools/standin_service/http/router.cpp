/*
 * Stores the routes in the order they were added and tries them in that order, so when two
 * patterns could match a path, the earlier one wins.
 */
#include "http/router.h"

namespace stocura::standin {

void Router::add(std::string method, const std::string& pattern, Access access, Handler handler) {
    routes_.push_back({std::move(method), std::regex(pattern), access, std::move(handler)});
}

const Router::Route* Router::find(const std::string& method, const std::string& path,
                                  std::vector<std::string>& captures) const {
    for (const auto& route : routes_) {
        std::smatch match;
        // regex_match requires the pattern to match the whole path, not just part of it.
        if (route.method != method || !std::regex_match(path, match, route.pattern)) continue;
        captures.clear();
        // Group 0 is the whole match and is skipped. captures is overwritten only when a route
        // matches.
        for (size_t i = 1; i < match.size(); ++i) captures.push_back(match[i].str());
        return &route;
    }
    return nullptr;
}

}  // namespace stocura::standin
