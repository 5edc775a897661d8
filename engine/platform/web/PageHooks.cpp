#include "engine/platform/PageHooks.h"

#include <emscripten.h>

#include <map>

namespace {

std::map<std::string, engine::PageHooks::Hook>& Hooks() {
    static std::map<std::string, engine::PageHooks::Hook> hooks;
    return hooks;
}

// Only a page that asks for them (Module.pageHooks, set by the page's address) gets them.
// clang-format off
EM_JS(void, ExposeHookToPage, (const char* name), {
    if (!Module.pageHooks) {
        return;
    }
    const hook = UTF8ToString(name);
    Module.curbside = Module.curbside || {};
    Module.curbside[hook] = function(argument) {
        return ccall("curbside_page_hook", "string", [ "string", "string" ],
                     [ hook, String(argument || "") ]);
    };
});
// clang-format on

} // namespace

namespace engine {

void PageHooks::Expose(const std::string& name, Hook hook) {
    Hooks()[name] = std::move(hook);
    ExposeHookToPage(name.c_str());
}

} // namespace engine

// The page calls a hook; the answer stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* curbside_page_hook(const char* name, const char* argument) {
    static std::string answer;
    const auto found = Hooks().find(name);
    answer = found == Hooks().end() ? std::string() : found->second(argument);
    return answer.c_str();
}
