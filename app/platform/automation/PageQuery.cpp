// What the browser tests ask of the running page: the objects a path names, as the driver's dump shows
// them, with the view that maps stage units to canvas pixels.
#include "platform/automation/PathQuery.h"
#include "platform/automation/TreeDump.h"
#include "platform/backend/WebBackend.h"
#include "platform/render/Renderer.h"

#include <emscripten.h>

#include <string>

extern "C" EMSCRIPTEN_KEEPALIVE const char* velmira_query(const char* path) {
    static std::string answer;
    velmira::WebBackend* game = velmira::WebBackend::page();
    velmira::PathQuery query;
    std::string error;
    if (!game || !velmira::PathQuery::parse(path ? path : "", query, error)) {
        answer = "{\"error\":\"bad path\"}";
        return answer.c_str();
    }
    const velmira::Renderer& view = game->renderer();
    answer = "{\"scale\":" + std::to_string(view.viewScale()) +
             ",\"offsetX\":" + std::to_string(view.viewOffsetX()) +
             ",\"offsetY\":" + std::to_string(view.viewOffsetY()) +
             ",\"inFlight\":" + std::to_string(game->http().inFlight()) + ",\"found\":[";
    bool first = true;
    for (velmira::DisplayObject* object : query.find(game->stage())) {
        if (!first)
            answer += ",";
        first = false;
        answer += velmira::TreeDump::json(*object);
    }
    answer += "]}";
    return answer.c_str();
}

// Milliseconds that n full redraws of what the page shows take, for the benchmark against the desktop.
extern "C" EMSCRIPTEN_KEEPALIVE double velmira_bench_frames(int n) {
    velmira::WebBackend* game = velmira::WebBackend::page();
    if (!game || n <= 0)
        return -1;
    double start = emscripten_get_now();
    for (int i = 0; i < n; ++i) {
        game->renderer().invalidate();
        game->renderer().renderIfChanged(game->stage());
    }
    return (emscripten_get_now() - start) / n;
}
