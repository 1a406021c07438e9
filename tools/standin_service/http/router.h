#pragma once

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "http/request_context.h"

namespace stocura::standin {

using Handler = std::function<Reply(RequestContext&)>;

// The service's route table: method, path pattern (a regular expression
// whose groups are the path's ids), whether a signed-in user is needed.
class Router {
public:
    enum class Access { Public, SignedIn };

    struct Route {
        std::string method;
        std::regex pattern;
        Access access;
        Handler handler;
    };

    void add(std::string method, const std::string& pattern, Access access, Handler handler);

    // The route for the request and its path captures; none when no route
    // has the path with that method.
    const Route* find(const std::string& method, const std::string& path, std::vector<std::string>& captures) const;

private:
    std::vector<Route> routes_;
};

void addAuthRoutes(Router& router);
void addProfileRoutes(Router& router);
void addInvitationAndReaderRoutes(Router& router);
void addHomeRoutes(Router& router);
void addStockTakingRoutes(Router& router);
void addStockRoutes(Router& router);
void addScanRoutes(Router& router);
void addStoredFileRoutes(Router& router);

}  // namespace stocura::standin
