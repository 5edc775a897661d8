// A run-script script of pointer actions, or a recording: read, and every recorded frame, written back as
// the recorder writes it, reads again as the same frame (a replay steps exactly as the run did).
#include "content/PlayScript.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> errors;
    std::optional<PlayScript> script = PlayScript::Parse(fuzz::Text(data, size), "fuzz.txt", errors);
    fuzz::Expect(script.has_value() == errors.empty(), "a refused script says why, a read one has no error");
    if (!script) {
        return 0;
    }
    script->Seed();
    script->StartScreen();
    for (const PlayAction& frame : script->actions()) {
        if (frame.kind != PlayAction::Kind::Frame) {
            continue;
        }
        const std::string line = FrameLine(frame.seconds, frame.pointer, frame.focus);
        std::optional<PlayScript> again = PlayScript::Parse(line, "again.txt", errors);
        fuzz::Expect(again && again->actions().size() == 1, "a recorded frame, written back, reads again");
        const PlayAction& read = again->actions().front();
        fuzz::Expect(read.kind == PlayAction::Kind::Frame && read.seconds == frame.seconds &&
                         read.pointer == frame.pointer && read.focus == frame.focus,
                     "and reads the same");
    }
    return 0;
}
