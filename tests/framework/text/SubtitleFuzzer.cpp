// Any subtitle text either parses or fails with the engine's own error kinds.
#include "framework/text/AssDocument.h"

#include "engine/core/Errors.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        auto document = Tech::ASS::AssDocument::Parse(text);
        for (const auto& event : document.Events) {
            (void)Tech::ASS::AssDocument::CreateTextAndTimeList(event);
            (void)event.ToString();
        }
    } catch (const Engine::Error&) {
    }
    return 0;
}
