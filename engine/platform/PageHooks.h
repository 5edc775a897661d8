#pragma once

#include <functional>
#include <string>

namespace engine {

// What a test can ask the running game from the web page it runs in: named functions of one text that
// answer with text, called from the page as Module.curbside.NAME(text). Only a web page opened with
// ?hooks in its address gets them; outside a browser Expose does nothing.
class PageHooks {
public:
    using Hook = std::function<std::string(const std::string& argument)>;

    static void Expose(const std::string& name, Hook hook);
};

} // namespace engine
